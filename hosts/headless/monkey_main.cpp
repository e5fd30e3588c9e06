// singalong-monkey: random events over every scene, checked after each one.
#include "hosts/headless/monkey.hpp"
#include "hosts/headless/stop_signal.hpp"

int main(int argc, char** argv) {
    headless::MonkeyOptions options;
    bool done = false;
    if (int status = headless::parseMonkeyOptions(argc, argv, options, done); status != 0 || done) return status;
    headless::catchStopSignals();
    int status = headless::runMonkey(options);
    headless::endByStopSignal();  // cleaned up: the trace has its exit line, the private folder is gone
    return status;
}
