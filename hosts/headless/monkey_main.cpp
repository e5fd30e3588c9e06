// singalong-monkey: random events over every scene, checked after each one.
#include "hosts/headless/monkey.hpp"

int main(int argc, char** argv) {
    headless::MonkeyOptions options;
    bool done = false;
    if (int status = headless::parseMonkeyOptions(argc, argv, options, done); status != 0 || done) return status;
    return headless::runMonkey(options);
}
