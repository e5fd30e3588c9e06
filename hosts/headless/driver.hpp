#pragma once
// What the programs that drive the headless runner share: reading their command lines, and
// starting the app afresh in a runner, as a new process would.
#include <functional>
#include <memory>
#include <string>

#include "engine/director/director.hpp"
#include "hosts/headless/runner.hpp"

namespace headless {

// A whole decimal integer.
bool parseInteger(const char* s, long& out);

// Reads a driver's command line, one option at a time; each failure is one line,
// `PROGRAM: OPTION: WHY; see --help`, and the status 2.
class OptionReader {
public:
    OptionReader(const char* program, int argc, char** argv) : program_(program), argc_(argc), argv_(argv) {}
    // The next option, or null at the end.
    const char* next() { return (option_ = ++i_) < argc_ ? argv_[i_] : nullptr; }
    // The current option's value (not empty), stepping over it; false, having said so, when there is none.
    bool value(const char*& out);
    // The value as a whole number of at least `min`; false, having said so, when it is not.
    bool integer(long min, long& out);
    // Says the current option is unknown.
    void unknown();
    int status() const { return status_; }

private:
    bool bad(const std::string& why);
    const char* program_;
    int argc_;
    char** argv_;
    int i_ = 0, option_ = 0;
    int status_ = 0;
};

// A fresh app in a new runner (GlobalVar back at its process-start state), with `onReplace`
// called before the runner's own trace on every scene replacement asked for. Null when the app
// cannot start.
std::unique_ptr<Runner> launchApp(const Options& options,
                                  std::function<void(eng::Scene*, eng::TransitionKind, float)> onReplace);

}  // namespace headless
