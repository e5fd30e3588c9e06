#include "scenes/scene_menu_exit.hpp"

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"

using namespace eng::act;
using eng::Point;

namespace {

constexpr float kDropHeight = 460;  // the dropping sprites start this far above their rest

A pop(double wait) { return seq({delay(wait), backOut(scaleTo(0.35, 1))}); }

}  // namespace

bool SceneMenuExit::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneMenuExit");
    exitCode = 0;

    // All at z 0 in this order, at rest; the sky covers the logos and the sun.
    const Point centre = {0.5f, 0.5f};
    const CastRow<SceneMenuExit> rows[] = {
        {&SceneMenuExit::background, "gfx/Background.png", {512, 384}},
        {&SceneMenuExit::foreground, "gfx/Foreground.png", {512, 50}},
        {&SceneMenuExit::logoMaker, "gfx/LogoMorva.png", {975, 715}, centre, 0, 0.7f},
        {&SceneMenuExit::logoProduct, "gfx/LogoTupit.png", {45, 715}, centre, 0, 0.8f},
        {&SceneMenuExit::sunRays, "gfx/MatahariPutar.png", {860, 599}},
        {&SceneMenuExit::sunFace, "gfx/MatahariKepala.png", {860, 599}},
        {&SceneMenuExit::sky, "gfx/Langit.png", {512, 580}},
        {&SceneMenuExit::balloon, "gfx/BalonUdara.png", {125, 710}},
        {&SceneMenuExit::cloud1, "gfx/Awan.png", {423, 713}},
        {&SceneMenuExit::cloud2, "gfx/Awan.png", {672, 670}},
        {&SceneMenuExit::cloud3, "gfx/Awan.png", {930, 491}},
        {&SceneMenuExit::cloud4, "gfx/Awan.png", {83, 502}},
        {&SceneMenuExit::panel, "gfx/PanelSetting.png", {512, 445}},
        {&SceneMenuExit::textExit, "gfx/TextExit.png", {512, 460}},
        {&SceneMenuExit::title, "gfx/Title.png", {511, 660}, centre, 0, 0.75f},
        {&SceneMenuExit::character1, "gfx/KarakterSetting1.png", {232, 334}, centre, 0, 0.75f},
        {&SceneMenuExit::character2, "gfx/KarakterSetting2.png", {795, 329}, centre, 0, 0.75f},
    };
    addCast<SceneMenuExit>(this, rows);

    buttonClose = eng::MenuItemImage::create("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", this,
                                             &SceneMenuExit::ButtonCloseCallback);
    buttonClose->setPosition(855, 685);
    buttonReview = eng::MenuItemImage::create("gfx/ButtonReview1.png", "gfx/ButtonReview2.png", this,
                                              &SceneMenuExit::ButtonReviewCallback);
    buttonReview->setPosition(512, 335);
    buttonLater = eng::MenuItemImage::create("gfx/ButtonLater1.png", "gfx/ButtonLater2.png", this,
                                             &SceneMenuExit::ButtonLaterCallback);
    buttonLater->setPosition(512, 250);
    menuButtons = eng::Menu::create(buttonClose, buttonReview, buttonLater);
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, 1);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    playOpening();
    return true;
}

void SceneMenuExit::playOpening() {
    for (eng::Sprite* s : {panel, textExit, title, character1, character2}) {
        const Point rest = s->position();
        s->setPosition(rest + Point(0, kDropHeight));
        s->runAction(backOut(moveTo(1, rest)));
    }
    for (eng::MenuItemImage* b : {buttonClose, buttonReview, buttonLater}) b->setScale(0);
    buttonClose->runAction(pop(1.0));
    buttonReview->runAction(pop(1.2));
    buttonLater->runAction(pop(1.4));
}

void SceneMenuExit::ButtonCloseCallback(eng::Node*) {
    if (isLeaving()) return;
    exitCode = 0;
    playClosing();
    GlobalVar::playEffect("sfx/touch");  // after the closing's stop of all effects, so it is heard
}

void SceneMenuExit::ButtonReviewCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

// The touch sound is started before the sound player shuts down with the application.
void SceneMenuExit::ButtonLaterCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniExitApp();
}

void SceneMenuExit::keyBackClicked() { ButtonCloseCallback(buttonClose); }

void SceneMenuExit::playClosing() { afterClosing(); }

// The theme the menu started plays on into the menu.
void SceneMenuExit::afterClosing() { closeIntoMenu(exitCode); }
