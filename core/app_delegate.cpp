/*
 * Drives the engine's director, view and sound player from the host's lifecycle events. Launch
 * hands the view to the director before the splash scene runs. Backgrounding stops animation first
 * and then sound, and returning restarts them in the same order, with musicPaused_ carrying the
 * music's state between the two.
 */
#include "core/app_delegate.hpp"

#include "engine/base/design_space.hpp"
#include "engine/director/director.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/services/sound_player.hpp"
#include "core/scene_table.hpp"

namespace {
int created = 0;
}

// Counts constructions only; destroying a delegate does not lower it.
AppDelegate::AppDelegate() { ++created; }

AppDelegate::~AppDelegate() = default;

int AppDelegate::createdCount() { return created; }

bool AppDelegate::applicationDidFinishLaunching() {
    musicPaused_ = false;
    eng::Director& director = eng::Director::instance();
    eng::GLView& view = eng::GLView::sharedOpenGLView();
    director.setOpenGLView(&view);
    director.setDisplayStats(false);
    // The 1.0 matters: 1 / 60 in integers would be 0.
    director.setAnimationInterval(1.0 / 60);
    view.setDesignResolutionSize(eng::kDesignSize.width, eng::kDesignSize.height, eng::ResolutionPolicy::ExactFit);
    director.runWithScene(splashScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::SoundPlayer& sound = eng::SoundPlayer::shared();
    sound.pauseAllEffects();
    if (sound.isBackgroundMusicPlaying()) {
        musicPaused_ = true;
        sound.pauseBackgroundMusic();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::SoundPlayer& sound = eng::SoundPlayer::shared();
    sound.resumeAllEffects();
    // While the flag is false, no background pause since launch has stopped any music.
    if (musicPaused_) sound.resumeBackgroundMusic();
}
