#include "scenes/scene_loading.hpp"

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/services/sound_player.hpp"
#include "scenes/scene_menu.hpp"

using namespace eng::act;
using eng::Point;

SceneLoading* SceneLoading::create() { return eng::makeAutoreleased<SceneLoading>(); }

eng::Scene* SceneLoading::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SceneLoading* layer = create()) scene->addChild(layer, 0, 1);
    return scene;
}

bool SceneLoading::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneLoading");
    GlobalVar::jniLoadAds();

    struct Row {
        const char* picture;  // null: the loading bar's place in the order
        Point at;
        float scale = 1;
    };
    const Row rows[] = {
        {"gfx/Background.png", {512, 384}},
        {"gfx/Langit.png", {512, 580}},
        {"gfx/BalonUdara.png", {194, 678}},
        {"gfx/Awan.png", {423, 713}},
        {"gfx/Awan.png", {672, 670}},
        {"gfx/Awan.png", {930, 491}},
        {"gfx/Awan.png", {83, 502}},
        {"gfx/PanelLoading.png", {512, 175}},
        {nullptr, {512, 175}},
        {"gfx/Foreground.png", {512, 50}},
        {"gfx/LogoMorva.png", {975, 715}, 0.7f},
        {"gfx/LogoTupit.png", {45, 715}, 0.8f},
        {"gfx/MatahariPutar.png", {860, 599}},
        {"gfx/MatahariKepala.png", {860, 599}},
        {"gfx/TextLoading.png", {526, 254}},
        {"gfx/Title.png", {512, 455}},
    };
    for (const Row& row : rows) {
        eng::Node* node = nullptr;
        if (row.picture) {
            node = eng::Sprite::create(row.picture);
        } else {
            loadingBar = eng::ProgressBar::create(eng::Sprite::create("gfx/BarLoading.png"));
            loadingBar->setType(eng::ProgressBar::Type::Bar);
            loadingBar->setMidpoint({0, 0});
            loadingBar->setBarChangeRate({1, 0});
            loadingBar->setPercentage(0);
            node = loadingBar;
        }
        node->setPosition(row.at);
        node->setScale(row.scale);
        addChild(node, 0);
    }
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

void SceneLoading::afterClosing() {
    if (leaving) return;
    stopAllActions();
    eng::SoundPlayer::shared().stopAllEffects();
    if (exitCode != 0) return;
    leaving = true;
    eng::Director::instance().replaceScene(SceneMenu::scene(), eng::TransitionKind::Fade, 0.35f);
}
