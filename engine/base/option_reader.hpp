#pragma once
// Reads a program's command line, one option at a time. Every program of the house says a bad
// command line the same way: one line, `PROGRAM: OPTION: WHY; see --help`, and the status 2,
// with the option and any value quoted in it shown terminal-safe.
#include <string>

namespace eng {

class OptionReader {
public:
    OptionReader(const char* program, int argc, char** argv) : program_(program), argc_(argc), argv_(argv) {}
    // The next option, or null at the end.
    const char* next() { return (option_ = ++i_) < argc_ ? argv_[i_] : nullptr; }
    // The current option's value (not empty: an unset variable is no value), stepping over it;
    // false, having said so, when there is none.
    bool value(const char*& out);
    // The value as a whole decimal number of at least `min`; false, having said so, when it is not.
    bool integer(long min, long& out);
    // Says the current option is unknown.
    void unknown();
    // Says what is wrong with the current option (`why` is shown as given); always false.
    bool bad(const std::string& why);
    // 0, or 2 once something was said.
    int status() const { return status_; }

private:
    const char* program_;
    int argc_;
    char** argv_;
    int i_ = 0, option_ = 0;
    int status_ = 0;
};

}  // namespace eng
