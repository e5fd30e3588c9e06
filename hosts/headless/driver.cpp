#include "hosts/headless/driver.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/global_var.hpp"
#include "engine/base/terminal_text.hpp"
#include "engine/director/director.hpp"

namespace headless {
using eng::excerpt;
using eng::forTerminal;

bool parseInteger(const char* s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s, &end, 10);
    return *s && end && *end == '\0' && errno != ERANGE;
}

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
    if (!parseInteger(v, out) || out < min)
        return bad("\"" + excerpt(v) + "\" is not a whole number" + (min == 0 ? " from 0 up" : ""));
    return true;
}

void OptionReader::unknown() { bad("unknown option"); }

std::unique_ptr<Runner> launchApp(const Options& options,
                                  std::function<void(eng::Scene*, eng::TransitionKind, float)> onReplace) {
    GlobalVar::resetForTest();
    auto runner = std::make_unique<Runner>(options);
    if (!runner->start()) return nullptr;
    auto& director = eng::Director::instance();
    auto traced = director.onReplace;
    director.onReplace = [onReplace = std::move(onReplace), traced](eng::Scene* s, eng::TransitionKind k, float d) {
        if (onReplace) onReplace(s, k, d);
        if (traced) traced(s, k, d);
    };
    return runner;
}

}  // namespace headless
