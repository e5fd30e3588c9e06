#pragma once
// The monkey: a child let loose on the app. Seeded random taps (mostly on buttons), drags,
// back keys, pauses, context losses, scene jumps and waits, over every scene, with banner
// callbacks arriving from another thread. After every event it checks that the app is still
// sound: one running scene, no action, timer or touch handler left on a node that has left the
// tree, and nothing a closed song started still sounding. The seed is printed first, so a
// failure replays with the same --seed (with --no-thread for an exact replay).
#include <string>

namespace headless {

struct MonkeyOptions {
    long seed = 1;
    long events = 20000;
    bool hostThread = true;  // banner callbacks from a second thread
    bool render = false;
    bool echo = false;  // each event on stderr
    long plantOrphanAt = -1;  // the event that plants an orphaned action instead of its own
    std::string trace = "/dev/null";
    std::string assets;  // empty: the runner's default
};

// Parses argv; returns 0 to go on, otherwise the exit status (help: 0 with `done` set).
int parseMonkeyOptions(int argc, char** argv, MonkeyOptions& out, bool& done);
// 0 when every event passed its checks, 1 at the first broken one (described on stderr).
int runMonkey(const MonkeyOptions& options);

}  // namespace headless
