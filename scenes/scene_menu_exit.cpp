/*
 * Builds the exit dialog from a table of sprites and three buttons, then lets it assemble itself.
 * init puts each piece at its final position first, and playOpening takes the sprites' positions
 * as the targets of their drop, so it has to run last. The close button and the back key share one
 * path: ButtonCloseCallback, playClosing, afterClosing and closeIntoMenu. The other two buttons
 * only play a sound and call the host, and leave exitCode as it is.
 */
#include "scenes/scene_menu_exit.hpp"

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"

using namespace eng::act;
using eng::Point;

namespace {

constexpr float kDropHeight = 460;  // the dropping sprites start this far above their rest

// Grows a node to full size after `wait` seconds, with a small overshoot before it settles. It
// sets no starting size, so the caller has to shrink the node first.
A pop(double wait) { return seq({delay(wait), backOut(scaleTo(0.35, 1))}); }

}  // namespace

bool SceneMenuExit::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneMenuExit");
    exitCode = 0;

    // All at z 0 in this order, at rest; the sky covers the logos and the sun.
    // clang-format off
    const FieldRow<SceneMenuExit> rows[] = {
        {.member = &SceneMenuExit::background, .picture = "gfx/Background.png", .position = eng::kDesignCentre},
        {.member = &SceneMenuExit::foreground, .picture = "gfx/Foreground.png", .position = {512, 50}},
        {.member = &SceneMenuExit::logoMaker, .picture = "gfx/LogoMorva.png", .position = {975, 715}, .scale = 0.7f},
        {.member = &SceneMenuExit::logoProduct, .picture = "gfx/LogoTupit.png", .position = {45, 715}, .scale = 0.8f},
        {.member = &SceneMenuExit::sunRays, .picture = "gfx/MatahariPutar.png", .position = {860, 599}},
        {.member = &SceneMenuExit::sunFace, .picture = "gfx/MatahariKepala.png", .position = {860, 599}},
        {.member = &SceneMenuExit::sky, .picture = "gfx/Langit.png", .position = {512, 580}},
        {.member = &SceneMenuExit::balloon, .picture = "gfx/BalonUdara.png", .position = {125, 710}},
        {.member = &SceneMenuExit::cloud1, .picture = "gfx/Awan.png", .position = {423, 713}},
        {.member = &SceneMenuExit::cloud2, .picture = "gfx/Awan.png", .position = {672, 670}},
        {.member = &SceneMenuExit::cloud3, .picture = "gfx/Awan.png", .position = {930, 491}},
        {.member = &SceneMenuExit::cloud4, .picture = "gfx/Awan.png", .position = {83, 502}},
        {.member = &SceneMenuExit::panel, .picture = "gfx/PanelSetting.png", .position = {512, 445}},
        {.member = &SceneMenuExit::textExit, .picture = "gfx/TextExit.png", .position = {512, 460}},
        {.member = &SceneMenuExit::title, .picture = "gfx/Title.png", .position = {511, 660}, .scale = 0.75f},
        {.member = &SceneMenuExit::character1, .picture = "gfx/KarakterSetting1.png", .position = {232, 334}, .scale = 0.75f},
        {.member = &SceneMenuExit::character2, .picture = "gfx/KarakterSetting2.png", .position = {795, 329}, .scale = 0.75f},
    };
    // clang-format on
    addCast(this, rows);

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
    // With the menu at the origin, the item positions above read as positions in the layer; z 1
    // puts the buttons above the whole cast.
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, 1);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    playOpening();
    return true;
}

// Starts the drops and the pops together; only the delays set their order. The drops end at 1.0 s,
// when the close button begins to pop, and the last button is full size at 1.4 + 0.35 = 1.75 s.
void SceneMenuExit::playOpening() {
    for (eng::Sprite* s : {panel, textExit, title, character1, character2}) {
        // The rest is read before the sprite is lifted: the panel, placed at y 445, jumps to 905
        // and comes back to 445 in one second. A second call during the drop would take a point in
        // the air as the rest.
        const Point rest = s->position();
        s->setPosition(rest + Point(0, kDropHeight));
        s->runAction(backOut(moveTo(1, rest)));
    }
    for (eng::MenuItemImage* b : {buttonClose, buttonReview, buttonLater}) b->setScale(0);
    buttonClose->runAction(pop(1.0));
    buttonReview->runAction(pop(1.2));
    buttonLater->runAction(pop(1.4));
}

// Once the scene is leaving, further taps and back key presses do nothing, so one closing is not
// started on top of another.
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

// The sender only fills the parameter; the callback ignores it.
void SceneMenuExit::keyBackClicked() { ButtonCloseCallback(buttonClose); }

void SceneMenuExit::playClosing() { afterClosing(); }

// The theme the menu started plays on into the menu.
void SceneMenuExit::afterClosing() { closeIntoMenu(exitCode); }
