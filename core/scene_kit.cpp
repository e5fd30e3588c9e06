/*
 * Lets a layer hand the running scene over at most once; a null scene leaves the flag clear, so a
 * later call can still succeed.
 */
#include "core/scene_kit.hpp"

#include "engine/base/log.hpp"

bool SceneExit::replaceWith(eng::Scene* next, eng::TransitionKind kind, float seconds) {
    if (leaving_) return false;
    if (!next) {
        eng::log("scene exit: no scene to go to, staying");
        return false;
    }
    leaving_ = true;
    eng::Director::instance().replaceScene(next, kind, seconds);
    return true;
}
