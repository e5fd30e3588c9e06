/*
 * Lays out the settings dialog from two tables, one of sprites and one of buttons, and plays its
 * entrance. Each button row names the field to fill and the callback to bind, so one loop builds
 * the menu. init then moves the pivots of the characters and the title and flattens the title
 * before it calls playOpening, which counts on both. Five buttons play a sound and pass a request
 * to the host; close and the back key go through playClosing and afterClosing to the menu.
 */
#include "scenes/scene_menu_setting.hpp"

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"

using namespace eng::act;
using eng::Point;

namespace {

// Grows a node to the scale `to`, with a small overshoot, once `wait` seconds have passed. The
// node has to be shrunk beforehand.
A pop(double wait, float to) { return seq({delay(wait), backOut(scaleTo(0.35, to))}); }

// Falls from above the screen, squashes on landing and springs back.
A land(double wait, Point at) {
    // The squash changes only the height, to 0.8, and the feet stay on the ground because init has
    // put the pivot of both characters at the bottom edge. The whole move ends at wait + 1.0 s.
    return seq({delay(wait), moveTo(0.5, at), scaleTo(0.25, 1, 0.8f), backOut(scaleTo(0.25, 1))});
}

}  // namespace

bool SceneMenuSetting::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneMenuSetting");
    exitCode = 0;

    // All at z 0 in this order, so the sky is drawn over the panel and the characters.
    // clang-format off
    const FieldRow<SceneMenuSetting> rows[] = {
        {.member = &SceneMenuSetting::background, .picture = "gfx/Background.png", .position = eng::kDesignCentre},
        {.member = &SceneMenuSetting::foreground, .picture = "gfx/Foreground.png", .position = {512, 54}},
        {.member = &SceneMenuSetting::cloud, .picture = "gfx/Awan.png", .position = {421, 716}},
        {.member = &SceneMenuSetting::balloon, .picture = "gfx/BalonUdara.png", .position = {94, 602}},
        {.member = &SceneMenuSetting::panel, .picture = "gfx/PanelSetting.png", .position = {512, 385}},
        {.member = &SceneMenuSetting::character1, .picture = "gfx/KarakterSetting1.png", .position = {232, 819}},
        {.member = &SceneMenuSetting::character2, .picture = "gfx/KarakterSetting2.png", .position = {795, 814}},
        {.member = &SceneMenuSetting::sky, .picture = "gfx/Langit.png", .position = {512, 600}},
        {.member = &SceneMenuSetting::textSetting, .picture = "gfx/TextSetting.png", .position = {512, 328}},
        {.member = &SceneMenuSetting::title, .picture = "gfx/TitleMenu.png", .position = {512, 522}},
    };
    // clang-format on
    addCast(this, rows);

    // Pointers to members let a row say where its item is stored and which method answers it. To
    // join the entrance, a new button also needs its scale reset and its pop in playOpening.
    struct Button {
        eng::MenuItemImage* SceneMenuSetting::*field;
        const char* normal;
        const char* pressed;
        Point at;
        void (SceneMenuSetting::*callback)(eng::Node*);
    };
    // clang-format off
    const Button buttons[] = {
        {&SceneMenuSetting::buttonClose, "gfx/ButtonClose1.png", "gfx/ButtonClose2.png", {857, 626},
         &SceneMenuSetting::ButtonCloseCallback},
        {&SceneMenuSetting::buttonRate, "gfx/ButtonRate1.png", "gfx/ButtonRate2.png", {400, 480},
         &SceneMenuSetting::ButtonRateCallback},
        {&SceneMenuSetting::buttonMore, "gfx/ButtonMore1.png", "gfx/ButtonMore2.png", {400, 404},
         &SceneMenuSetting::ButtonMoreCallback},
        {&SceneMenuSetting::buttonMail, "gfx/ButtonMail1.png", "gfx/ButtonMail2.png", {400, 328},
         &SceneMenuSetting::ButtonMailCallback},
        {&SceneMenuSetting::buttonFacebook, "gfx/ButtonFacebook1.png", "gfx/ButtonFacebook2.png", {400, 252},
         &SceneMenuSetting::ButtonFacebookCallback},
        {&SceneMenuSetting::buttonTwitter, "gfx/ButtonTwitter1.png", "gfx/ButtonTwitter2.png", {400, 176},
         &SceneMenuSetting::ButtonTwitterCallback},
    };
    // clang-format on
    menuButtons = eng::Menu::create();
    for (const Button& b : buttons) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(b.normal, b.pressed, this, b.callback);
        item->setPosition(b.at);
        menuButtons->addChild(item);
        this->*b.field = item;
    }
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, 1);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // The title unfolds upwards from its bottom edge.
    for (eng::Sprite* s : {character1, character2, title}) s->setAnchorPoint({0.5f, 0});
    // Only the height goes to zero; the pop at 1.0 s brings it back to 1.
    title->setScaleY(0);
    playOpening();
    return true;
}

void SceneMenuSetting::playOpening() {
    // Panel and text both start 520 above their rest (905 - 385 and 848 - 328) and move with the
    // same duration and easing, so they fall as one piece. The rest points repeat those in init's
    // table, so change them together.
    panel->setPosition(512, 905);
    textSetting->setPosition(512, 848);
    for (eng::MenuItemImage* b : {buttonClose, buttonRate, buttonMore, buttonMail, buttonFacebook, buttonTwitter})
        b->setScale(0);
    panel->runAction(backOut(moveTo(1, 512, 385)));
    textSetting->runAction(backOut(moveTo(1, 512, 328)));
    // The characters come down from y 819 and 814 to 139. The second starts 0.1 s earlier and
    // touches the ground at 0.9 s, the first at 1.0 s.
    character1->runAction(land(0.5, {232, 139}));
    character2->runAction(land(0.4, {795, 139}));
    title->runAction(pop(1.0, 1));
    buttonClose->runAction(pop(1.0, 1));
    buttonRate->runAction(pop(1.0, 1));
    // This button settles at 0.7 of its picture's size, the others at full size.
    buttonMore->runAction(pop(1.2, 0.7f));
    buttonMail->runAction(pop(1.3, 1));
    buttonFacebook->runAction(pop(1.4, 1));
    buttonTwitter->runAction(pop(1.5, 1));
}

void SceneMenuSetting::ButtonRateCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

void SceneMenuSetting::ButtonMoreCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowMore();
}

void SceneMenuSetting::ButtonMailCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowMail();
}

void SceneMenuSetting::ButtonFacebookCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowFB();
}

void SceneMenuSetting::ButtonTwitterCallback(eng::Node*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowTwitter();
}

// The guard keeps a second tap or a back key press from starting another closing while the first
// is under way.
void SceneMenuSetting::ButtonCloseCallback(eng::Node*) {
    if (isLeaving()) return;
    exitCode = 0;
    playClosing();
    GlobalVar::playEffect("sfx/touch");  // after the closing's stop of all effects, so it is heard
}

void SceneMenuSetting::keyBackClicked() { ButtonCloseCallback(buttonClose); }

void SceneMenuSetting::playClosing() { afterClosing(); }

// The theme the menu started plays on into the menu.
void SceneMenuSetting::afterClosing() { closeIntoMenu(exitCode); }
