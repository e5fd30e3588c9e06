/*
 * Walks argv with two indexes: one moves on over values, the other stays on the option so that an
 * error names it.
 */
#include "engine/base/option_reader.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/base/terminal_text.hpp"

namespace eng {
namespace {

bool parseInteger(const char* s, long& out) {
    char* end = nullptr;
    // strtol reports overflow only through errno, so it is cleared first; the end check refuses
    // trailing text such as "12x".
    errno = 0;
    out = std::strtol(s, &end, 10);
    return *s && end && *end == '\0' && errno != ERANGE;
}

}  // namespace

bool OptionReader::bad(const std::string& why) {
    std::fprintf(stderr, "%s: %s: %s; see --help\n", program_, forTerminal(argv_[option_]).c_str(), why.c_str());
    status_ = 2;
    return false;
}

bool OptionReader::value(const char*& out) {
    if (i_ + 1 >= argc_) return bad("needs a value");
    if (!*argv_[i_ + 1]) return bad("the value is empty");
    out = argv_[++i_];
    return true;
}

bool OptionReader::integer(long min, long& out) {
    const char* v = nullptr;
    if (!value(v)) return false;
    // out may already be overwritten when this fails, so use it only on true.
    if (!parseInteger(v, out) || out < min)
        return bad("\"" + excerpt(v) + "\" is not a whole number" + (min == 0 ? " from 0 up" : ""));
    return true;
}

void OptionReader::unknown() { bad("unknown option"); }

}  // namespace eng
