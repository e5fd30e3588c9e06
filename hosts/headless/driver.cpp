/*
 * Starts the app in a new Runner after resetting GlobalVar, then puts the caller's callback ahead
 * of the director's own onReplace handler.
 */
#include "hosts/headless/driver.hpp"

#include "core/global_var.hpp"
#include "engine/director/director.hpp"

namespace headless {

std::unique_ptr<Runner> launchApp(const Options& options,
                                  std::function<void(eng::Scene*, eng::TransitionKind, float)> onReplace) {
    GlobalVar::resetForTest();
    auto runner = std::make_unique<Runner>(options);
    if (!runner->start()) return nullptr;
    auto& director = eng::Director::instance();
    // Copied after start(), so it holds the handler in place by then; the new one calls it second.
    auto traced = director.onReplace;
    director.onReplace = [onReplace = std::move(onReplace), traced](eng::Scene* s, eng::TransitionKind k, float d) {
        if (onReplace) onReplace(s, k, d);
        if (traced) traced(s, k, d);
    };
    return runner;
}

}  // namespace headless
