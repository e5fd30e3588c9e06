#include "engine/director/frame_pacer.hpp"

#include <algorithm>

namespace eng {

FramePacer::Clock::time_point FramePacer::afterFrame(Clock::time_point started, Clock::time_point now,
                                                     double interval) {
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    if (!running_) deadline_ = started;
    running_ = true;
    deadline_ += step;
    // Held by the swap or slow of itself: no wait, and the next deadline counts from here.
    const bool heldAlready = now - started >= step * 9 / 10;
    // Far behind (a stall that the check above did not see, such as a wait outside the frame).
    const bool farBehind = now > deadline_ + step * 2;
    if (heldAlready || farBehind) {
        deadline_ = now;
        return now;
    }
    return std::max(now, deadline_);
}

}  // namespace eng
