#pragma once
// The transition soak: every road between the scenes, walked again and again as a user would
// (taps on the buttons, the picker dragged to each song, the back key), on one runner that is
// started afresh only when the exit dialog's Later ends the app. Each time the road comes back
// to the main menu, and the menu has run the same number of frames since it came in, the live
// counts (nodes, references, actions, timers, pictures in use, sounds, touch and back-key handlers)
// must equal those of the first such visit after the warm-up round, which plays every song to its
// end screen, and the unused pictures the texture cache keeps must be within its budget. Resident
// memory, the heap in use and the cache's pictures are printed per round, resident memory and
// the heap with their growth per transition.
#include <string>

namespace headless {

struct SoakOptions {
    long rounds = 5;  // after the warm-up round
    bool render = false;
    bool echo = false;  // each route on stderr
    std::string trace = "/dev/null";  // the runner's trace
    std::string assets;  // empty: the runner's default
    bool keepHostCalls = false;  // the recording host keeps every call, as it once did
    bool plantLeak = false;  // one node kept alive from round 1 on: the checks must catch it
};

// Parses argv; returns 0 to go on, otherwise the exit status (help: 0 with `done` set).
int parseSoakOptions(int argc, char** argv, SoakOptions& out, bool& done);
// 0 when every count came back to its baseline, 1 at the first that did not (on stderr).
int runSoak(const SoakOptions& options);

}  // namespace headless
