// singalong-soak: every road between the scenes, again and again, with the live counts checked.
#include "hosts/headless/soak.hpp"

int main(int argc, char** argv) {
    headless::SoakOptions options;
    bool done = false;
    if (int status = headless::parseSoakOptions(argc, argv, options, done); status != 0 || done) return status;
    return headless::runSoak(options);
}
