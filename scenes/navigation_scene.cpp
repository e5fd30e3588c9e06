#include "scenes/navigation_scene.hpp"

#include "engine/services/sound_player.hpp"
#include "scenes/scene_menu.hpp"

bool NavigationLayer::leaveFor(eng::Scene* (*next)(), eng::TransitionKind kind, float seconds) {
    if (leaving_) return false;
    leaving_ = true;
    eng::Director::instance().replaceScene(next(), kind, seconds);
    return true;
}

void NavigationLayer::closeIntoMenu(int exitCode) {
    if (leaving_) return;
    stopAllActions();
    eng::SoundPlayer::shared().stopAllEffects();
    if (exitCode == 0) leaveFor(&SceneMenu::scene, eng::TransitionKind::Fade, 0.35f);
}
