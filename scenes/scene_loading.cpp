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
    // clang-format off
    const FieldRow<SceneLoading> under[] = {
        {.member = &SceneLoading::background, .picture = "gfx/Background.png", .position = eng::kDesignCentre},
        {.member = &SceneLoading::sky, .picture = "gfx/Langit.png", .position = {512, 580}},
        {.member = &SceneLoading::balloon, .picture = "gfx/BalonUdara.png", .position = {194, 678}},
        {.member = &SceneLoading::cloud1, .picture = "gfx/Awan.png", .position = {423, 713}},
        {.member = &SceneLoading::cloud2, .picture = "gfx/Awan.png", .position = {672, 670}},
        {.member = &SceneLoading::cloud3, .picture = "gfx/Awan.png", .position = {930, 491}},
        {.member = &SceneLoading::cloud4, .picture = "gfx/Awan.png", .position = {83, 502}},
        {.member = &SceneLoading::panel, .picture = "gfx/PanelLoading.png", .position = {512, 175}},
    };
    // clang-format on
    addCast(this, under);

    loadingBar = eng::ProgressBar::createLeftToRight(eng::Sprite::create("gfx/BarLoading.png"));
    loadingBar->setPercentage(0);
    loadingBar->setPosition(512, 175);
    addChild(loadingBar, 0);

    // clang-format off
    const FieldRow<SceneLoading> over[] = {
        {.member = &SceneLoading::foreground, .picture = "gfx/Foreground.png", .position = {512, 50}},
        {.member = &SceneLoading::logoMaker, .picture = "gfx/LogoMorva.png", .position = {975, 715}, .scale = 0.7f},
        {.member = &SceneLoading::logoProduct, .picture = "gfx/LogoTupit.png", .position = {45, 715}, .scale = 0.8f},
        {.member = &SceneLoading::sunRays, .picture = "gfx/MatahariPutar.png", .position = {860, 599}},
        {.member = &SceneLoading::sunFace, .picture = "gfx/MatahariKepala.png", .position = {860, 599}},
        {.member = &SceneLoading::textLoading, .picture = "gfx/TextLoading.png", .position = {526, 254}},
        {.member = &SceneLoading::title, .picture = "gfx/Title.png", .position = {512, 455}},
    };
    // clang-format on
    addCast(this, over);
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
