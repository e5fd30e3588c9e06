#include "scenes/navigation_scene.hpp"

#include "core/scene_table.hpp"
#include "engine/services/sound_player.hpp"

bool NavigationLayer::leaveFor(eng::Scene* (*next)(), eng::TransitionKind kind, float seconds) {
    if (exit_.leaving()) return false;
    return exit_.replaceWith(next(), kind, seconds);
}

bool NavigationLayer::leaveTo(eng::Scene* next, eng::TransitionKind kind, float seconds) {
    return exit_.replaceWith(next, kind, seconds);
}

void NavigationLayer::closeIntoMenu(int exitCode) {
    if (exit_.leaving()) return;
    stopAllActions();
    eng::SoundPlayer::shared().stopAllEffects();
    if (exitCode == 0) leaveFor(&menuScene, eng::TransitionKind::Fade, 0.35f);
}
