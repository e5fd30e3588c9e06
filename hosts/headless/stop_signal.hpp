#pragma once
// Ctrl-C and SIGTERM end a run cleanly: the handler only notes the signal; the runner and the
// drivers stop at their next frame or event, write the trace's exit line and let their private
// folder go, and the process then ends by the same signal (a shell sees status 130 or 143).
namespace headless {

// From here on SIGINT and SIGTERM are noted instead of ending the process at once.
void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();
// The exit status a shell gives for the signal: 128 + its number.
inline int statusForSignal(int signal) { return 128 + signal; }
// Ends the process by the signal noted, as its default action would have, once everything is
// cleaned up; returns when none was noted.
void endByStopSignal();

}  // namespace headless
