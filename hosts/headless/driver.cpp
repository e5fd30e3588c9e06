#include "hosts/headless/driver.hpp"

#include <cstdlib>

#include "core/global_var.hpp"
#include "engine/director/director.hpp"

namespace headless {

bool parseInteger(const char* s, long& out) {
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return *s && end && *end == '\0';
}

bool optionValue(int argc, char** argv, int& i, const char*& out) {
    if (i + 1 >= argc) return false;
    out = argv[++i];
    return true;
}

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
