#pragma once
// Keeps a window's main loop to the director's frame interval where nothing else does: with no
// vsync holding the swap (a virtual or remote display, a driver that ignores the swap interval)
// a loop would draw as fast as it can and keep the cores busy. A frame that ends early waits for
// its deadline; the deadlines step by the interval from the first frame on, so the waits' own
// lateness never adds up. A frame that took most of the interval by itself (the swap waited on
// the display, or the frame was slow) is not waited on, and the deadlines start again from its
// end: where vsync paces the loop nothing changes, and a stall is not made up by a burst of frames.
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // After a frame has been drawn and shown: `started` is when the frame began (after the last
    // wait), `now` is now. Returns when the next frame should begin: `now` for no wait.
    Clock::time_point afterFrame(Clock::time_point started, Clock::time_point now, double interval);
    // Forgets the deadlines (the loop stopped pacing, say in the background).
    void restart() { running_ = false; }

private:
    Clock::time_point deadline_{};
    bool running_ = false;
};

}  // namespace eng
