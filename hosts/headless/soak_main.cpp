// singalong-soak: every road between the scenes, again and again, with the live counts checked.
#include "hosts/headless/soak.hpp"
#include "hosts/headless/stop_signal.hpp"

int main(int argc, char** argv) {
    headless::SoakOptions options;
    bool done = false;
    if (int status = headless::parseSoakOptions(argc, argv, options, done); status != 0 || done) return status;
    headless::catchStopSignals();
    int status = headless::runSoak(options);
    headless::endByStopSignal();  // cleaned up: the trace has its exit line, the private folder is gone
    return status;
}
