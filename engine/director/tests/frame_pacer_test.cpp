// The window's frame pacing on a made-up clock: frames that end early keep to the interval with
// no drift, frames the swap already holds are never waited on, and a stall is not made up.
#include <gtest/gtest.h>

#include "engine/director/frame_pacer.hpp"

namespace eng {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr double kInterval = 1.0 / 60;

// Runs `frames` frames that each take `work` (drawing and the swap) and wake `lateness` after
// the time they were told to wait until; returns the time the loop took.
Clock::duration loop(FramePacer& pacer, int frames, Clock::duration work, Clock::duration lateness,
                     long* waits = nullptr) {
    const Clock::time_point start{};
    Clock::time_point t = start;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point began = t, ended = t + work;
        const Clock::time_point until = pacer.afterFrame(began, ended, kInterval);
        if (until > ended && waits) ++*waits;
        t = until > ended ? until + lateness : ended;
    }
    return t - start;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(FramePacer, FastFramesKeepToTheIntervalWithoutDrift) {
    for (auto lateness : {microseconds(0), microseconds(300), microseconds(2000)}) {
        FramePacer pacer;
        // Ten seconds of frames that take 3 ms, each wait ending late by as much as a sleep may.
        const double took = seconds(loop(pacer, 600, milliseconds(3), lateness));
        EXPECT_NEAR(took, 10.0, 0.003) << "late by " << lateness.count() << " us a wait";
    }
}

TEST(FramePacer, FramesTheSwapAlreadyHoldsAreNeverWaitedOn) {
    for (auto work : {microseconds(16667), microseconds(16600), microseconds(16000), microseconds(25000)}) {
        FramePacer pacer;
        long waits = 0;
        const double took = seconds(loop(pacer, 600, work, microseconds(0), &waits));
        EXPECT_EQ(waits, 0) << work.count() << " us a frame";
        EXPECT_NEAR(took, 600 * seconds(work), 1e-6);
    }
}

TEST(FramePacer, AStallIsNotMadeUpByABurstOfFrames) {
    FramePacer pacer;
    loop(pacer, 60, milliseconds(3), microseconds(0));
    Clock::time_point t = Clock::time_point{} + std::chrono::seconds(1);
    const Clock::time_point stalled = t + std::chrono::seconds(2);  // a frame that took two seconds
    t = pacer.afterFrame(t, stalled, kInterval);
    EXPECT_EQ(t, stalled);
    // The next fast frame waits for a whole interval after the stall, as the ones before it did.
    const Clock::time_point until = pacer.afterFrame(t, t + milliseconds(3), kInterval);
    EXPECT_NEAR(seconds(until - t), kInterval, 1e-6);
}

}  // namespace
}  // namespace eng
