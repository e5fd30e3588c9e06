#include "scenes/scene_loading.hpp"

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"

using namespace eng::act;
using eng::Point;

bool SceneLoading::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneLoading");
    GlobalVar::jniLoadAds();

    // All at z 0 in this order; the bar lies over the panel.
    const CastRow<SceneLoading> under[] = {
        {&SceneLoading::background, "gfx/Background.png", {512, 384}},
        {&SceneLoading::sky, "gfx/Langit.png", {512, 580}},
        {&SceneLoading::balloon, "gfx/BalonUdara.png", {194, 678}},
        {&SceneLoading::cloud1, "gfx/Awan.png", {423, 713}},
        {&SceneLoading::cloud2, "gfx/Awan.png", {672, 670}},
        {&SceneLoading::cloud3, "gfx/Awan.png", {930, 491}},
        {&SceneLoading::cloud4, "gfx/Awan.png", {83, 502}},
        {&SceneLoading::panel, "gfx/PanelLoading.png", {512, 175}},
    };
    addCast<SceneLoading>(this, under);

    loadingBar = eng::ProgressBar::createLeftToRight(eng::Sprite::create("gfx/BarLoading.png"));
    loadingBar->setPercentage(0);
    loadingBar->setPosition(512, 175);
    addChild(loadingBar, 0);

    const Point centre = {0.5f, 0.5f};
    const CastRow<SceneLoading> over[] = {
        {&SceneLoading::foreground, "gfx/Foreground.png", {512, 50}},
        {&SceneLoading::logoMaker, "gfx/LogoMorva.png", {975, 715}, centre, 0, 0.7f},
        {&SceneLoading::logoProduct, "gfx/LogoTupit.png", {45, 715}, centre, 0, 0.8f},
        {&SceneLoading::sunRays, "gfx/MatahariPutar.png", {860, 599}},
        {&SceneLoading::sunFace, "gfx/MatahariKepala.png", {860, 599}},
        {&SceneLoading::textLoading, "gfx/TextLoading.png", {526, 254}},
        {&SceneLoading::title, "gfx/Title.png", {512, 455}},
    };
    addCast<SceneLoading>(this, over);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    playOpening();
    return true;
}

void SceneLoading::playOpening() { afterOpening(); }

void SceneLoading::afterOpening() {
    loadingBar->runAction(seq({progressTo(0.8, 80), delay(0.4), progressTo(0.3, 100), delay(0.15),
                               call(this, &SceneLoading::playClosing)}));
}

void SceneLoading::playClosing() { afterClosing(); }

void SceneLoading::afterClosing() { closeIntoMenu(exitCode); }
