#include "scenes/scene_menu.hpp"

#include "core/scene_table.hpp"

#include <initializer_list>
#include <string>

#include "core/global_var.hpp"
#include "core/more_apps_var.hpp"
#include "engine/actions/actions.hpp"
#include "engine/director/director.hpp"
#include "engine/services/sound_player.hpp"
#include "scenes/scene_collection.hpp"
#include "scenes/scene_menu_exit.hpp"
#include "scenes/scene_menu_setting.hpp"

using namespace eng::act;
using eng::Point;

namespace {

constexpr float kBusTravel = -1050;  // arrival and ride, along x

std::string iconPicture(int index) {
    return std::string("collections/education/") + MoreAppsVar::androidPackages[index] + ".png";
}

A arrival() { return sineOut(moveBy(1.7, kBusTravel, 0)); }
A departure() { return sineIn(moveBy(1.7, kBusTravel, 0)); }

// The wing flaps by flipping vertically.
A flaps(int times) { return repeat(times, seq({scaleTo(0.15, 1, -1), scaleTo(0.15, 1)})); }

bool contains(const eng::Node* node, Point p) { return node->boundingBox().contains(p); }

// Where the exit codes other than the songs' (1 to 10) lead from the menu's closing; both start
// the theme.
struct Exit {
    int code;
    eng::Scene* (*scene)();
    eng::TransitionKind kind;
    float duration;
};

// clang-format off
const Exit kExits[] = {
    {0, &SceneMenuSetting::scene, eng::TransitionKind::SlideInRight, 0.75f},
    {99, &SceneMenuExit::scene, eng::TransitionKind::Fade, 0.35f},
};
// clang-format on

}  // namespace

bool SceneMenu::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneMenu");
    GlobalVar::jniHideBannerAds();
    buildBadge();
    freeze = false;
    titleTappable = false;
    exitCode = 0;
    selectedSong = -1;
    buildCast();
    buildButtons();
    buildSongTable();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    busDoor->setAnchorPoint({0, 0.5f});
    startDrifts();
    playOpening();
    return true;
}

// --- build ---

void SceneMenu::buildBadge() {
    badgeMoreApps = eng::Sprite::create("collections/ButtonMore.png");
    badgeMoreApps->setPosition(80, 90);
    iconMoreApps = eng::Sprite::create(iconPicture(2));
    iconMoreApps->setPosition(80, 90);
    schedule(&SceneMenu::gantiIcon, 1.0f);
    addChild(iconMoreApps, 2);
    addChild(badgeMoreApps, 2);
    iconMoreApps->setScale(0);
    badgeMoreApps->setScale(0);
    iconIndex = 0;
    badgeMoreApps->runAction(seq({delay(0.5), backOut(scaleTo(0.35, 1))}));
    iconMoreApps->runAction(seq({delay(0.5), backOut(scaleTo(0.35, 0.85f))}));
}

void SceneMenu::buildCast() {
    // Bus parts start 1050 points right of where they rest; the bird starts off the left edge.
    // clang-format off
    const FieldRow<SceneMenu> rows[] = {
        {.member = &SceneMenu::background, .picture = "gfx/Background.png", .position = eng::kDesignCentre},
        {.member = &SceneMenu::sky, .picture = "gfx/Langit.png", .position = {512, 580}},
        {.member = &SceneMenu::balloon, .picture = "gfx/BalonUdara.png", .position = {125, 710}},
        {.member = &SceneMenu::cloud1, .picture = "gfx/Awan.png", .position = {423, 713}},
        {.member = &SceneMenu::cloud2, .picture = "gfx/Awan.png", .position = {672, 670}},
        {.member = &SceneMenu::cloud3, .picture = "gfx/Awan.png", .position = {930, 491}},
        {.member = &SceneMenu::cloud4, .picture = "gfx/Awan.png", .position = {83, 502}},
        {.member = &SceneMenu::busBodyBack, .picture = "gfx/BusBadanBelakang.png", .position = {1567, 368}},
        {.member = &SceneMenu::driverHand, .picture = "gfx/SopirTangan.png", .position = {1435, 444}, .anchor = {1, 1}},
        {.member = &SceneMenu::driverHead, .picture = "gfx/SopirKepala1Menu.png", .position = {1403, 511}},
        {.member = &SceneMenu::busDoor, .picture = "gfx/BusPintu.png", .position = {1297, 372}, .anchor = {0, 0.5f}},
        {.member = &SceneMenu::wheelFront, .picture = "gfx/BusRoda.png", .position = {1201, 154}},
        {.member = &SceneMenu::wheelRear, .picture = "gfx/BusRoda.png", .position = {1841, 154}},
        {.member = &SceneMenu::busBodyFront, .picture = "gfx/BusBadanDepan.png", .position = {1559, 373}},
        {.member = &SceneMenu::horn, .picture = "gfx/BusTerompet.png", .position = {1285, 590}, .anchor = {0.75f, 0.25f}},
        {.member = &SceneMenu::pole, .picture = "gfx/TiangMenu.png", .position = {91, 283}, .z = 1},
        {.member = &SceneMenu::title, .picture = "gfx/TitleMenu.png", .position = {1661, 630}},
        {.member = &SceneMenu::foreground, .picture = "gfx/Foreground.png", .position = {512, 50}},
        {.member = &SceneMenu::birdTail, .picture = "gfx/BurungEkor.png", .position = {-140, 214}, .anchor = {1, 1}, .z = 1},
        {.member = &SceneMenu::birdHead, .picture = "gfx/BurungKepala.png", .position = {-120, 200}, .anchor = {0.5f, 0}, .z = 1},
        {.member = &SceneMenu::birdWing, .picture = "gfx/BurungSayap.png", .position = {-120, 262}, .anchor = {0.75f, 1}, .z = 1},
        {.member = &SceneMenu::logoMaker, .picture = "gfx/LogoMorva.png", .position = {975, 715}, .scale = 0.7f},
        {.member = &SceneMenu::logoProduct, .picture = "gfx/LogoTupit.png", .position = {45, 715}, .scale = 0.8f},
    };
    // clang-format on
    addCast(this, rows);
}

void SceneMenu::buildButtons() {
    buttonSetting = eng::MenuItemImage::create("gfx/ButtonSetting1.png", "gfx/ButtonSetting2.png", this,
                                               &SceneMenu::ButtonSettingCallback);
    buttonSetting->setPosition(960, 60);
    buttonSetting->setScale(0);
    buttonBus = eng::MenuItemImage::create("gfx/ButtonBus1.png", "gfx/ButtonBus2.png", this,
                                           &SceneMenu::ButtonBusCallback);
    buttonBus->setPosition(93, 473);
    buttonBus->setEnabled(false);  // until the bus has stopped
    menuButtons = eng::Menu::create(buttonSetting, buttonBus);
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, 9);
}

void SceneMenu::buildSongTable() {
    songTable = eng::TableView::create(this, eng::Size(440, 210));
    songTable->setDirection(eng::ScrollViewDirection::Horizontal);
    songTable->setPosition(1555, 368);
    songTable->setDelegate(this);
    songTable->reloadData();
    songTable->setContentOffset({0, 0}, false);
    addChild(songTable, 0);
}

void SceneMenu::startDrifts() {
    struct Drift {
        eng::Sprite* sprite;
        A first, second;
    };
    // clang-format off
    const Drift drifts[] = {
        {balloon, moveBy(3.75, 0, -100), moveBy(4, 0, 100)},
        {cloud1, moveBy(4, -50, 0), moveBy(4.5, 50, 0)},
        {cloud2, moveBy(3, 50, 0), moveBy(3.5, -50, 0)},
        {cloud3, moveBy(2, -50, 0), moveBy(2.25, 50, 0)},
        {cloud4, moveBy(2.5, 50, 0), moveBy(2.75, -50, 0)},
    };
    // clang-format on
    for (const Drift& d : drifts) d.sprite->runAction(forever(seq({sineInOut(d.first), sineInOut(d.second)})));
}

// --- opening ---

void SceneMenu::playOpening() {
    freeze = true;
    GlobalVar::jniShowInterstitialAds();
    buttonSetting->setScale(0);
    buttonSetting->runAction(seq({delay(1.2), backOut(scaleTo(0.5, 1))}));

    birdWing->runAction(seq({delay(0.5), spawn({flaps(4), jumpTo(1.2, 185, 162, 60, 1)})}));
    birdTail->runAction(
        seq({delay(0.5), spawn({rotateTo(0.25, 10), jumpTo(1.2, 170, 114, 50, 1)}), rotateTo(0.15, 0)}));
    birdHead->runAction(seq({delay(0.5), jumpTo(1.2, 185, 100, 50, 1)}));

    arrive();
    runAction(seq({delay(0.8), call(this, &SceneMenu::aniTerompet)}));
    afterOpening();
}

void SceneMenu::arrive() {
    auto idle = [this] { return callN(this, &SceneMenu::aniBusIdle); };
    title->runAction(seq({arrival(), idle(), delay(0.25), call(this, &SceneMenu::aniTitle)}));
    const std::initializer_list<eng::Node*> parts = {songTable, busBodyBack, driverHand, driverHead, busBodyFront, horn};
    for (eng::Node* part : parts) part->runAction(seq({arrival(), idle()}));
    // The door folds to a quarter of its width towards its hinge: the bus has stopped (2.2 s).
    busDoor->runAction(seq({arrival(), idle(), scaleTo(0.5, 0.25f, 1), call(this, &SceneMenu::aniBusBerhenti)}));
    wheelFront->runAction(spawn({sineOut(rotateBy(1.7, -720)), sineOut(moveTo(1.7, 151, 154))}));
    wheelRear->runAction(spawn({sineOut(rotateBy(1.7, -720)), sineOut(moveTo(1.7, 791, 154))}));
}

// From here on the picker takes taps, also while the bus is still arriving.
void SceneMenu::afterOpening() { freeze = false; }

// A part at rest runs exactly this one action; the touch tests read that count as idle.
void SceneMenu::aniBusIdle(eng::Node* node) { node->runAction(forever(seq({moveBy(0.2, 0, -1), moveBy(0.2, 0, 1)}))); }

void SceneMenu::aniBusBerhenti() {
    driverHead->setPicture("gfx/SopirKepala2Menu.png");
    unschedule(&SceneMenu::aniPartikel);
    schedule(&SceneMenu::aniPartikel, 0.5f);
    buttonBus->setEnabled(true);
}

void SceneMenu::aniPartikel(float) {
    eng::Sprite* puff = eng::Sprite::create("gfx/PartikelAsap.png");
    puff->setPosition(wheelRear->position() + Point(165, -35));
    puff->setScale(0);
    addChild(puff, 0);
    puff->runAction(seq({spawn({scaleTo(0.5, 1), jumpBy(1.9, 90, 30, -3, 1), fadeOut(1.9)}), removeSelf()}));
}

// --- title, horn, badge ---

void SceneMenu::aniTitle() {
    GlobalVar::playEffect("sfx/title");
    title->runAction(seq({jumpBy(0.75, 0, 0, 50, 1), jumpBy(0.35, 0, 0, 20, 1), delay(1.5),
                          call(this, &SceneMenu::sTitleSub)}));
}

void SceneMenu::sTitleSub() {
    const int r = GlobalVar::getRandom(1, 3);
    GlobalVar::playMainTheme();
    GlobalVar::playEffect("sfx/title_sub" + std::to_string(r));
    // The title waits for its jingle to end before it takes a tap again.
    const double jingle[] = {1.75, 3.5, 3.25};
    title->runAction(seq({delay(jingle[r - 1]), call(this, &SceneMenu::bTitleEnd)}));
}

void SceneMenu::bTitleEnd() { titleTappable = true; }

void SceneMenu::aniTerompet() {
    GlobalVar::playEffect("sfx/klakson");
    horn->runAction(seq({scaleTo(0.2, 0.5f, 1), backOut(scaleTo(0.2, 1)), scaleTo(0.2, 0.5f, 1),
                         backOut(scaleTo(0.2, 1))}));
}

// The badge shows entry 2 from the build, then 1, 2, 3 ... 24, 0, 1 ... one a second.
void SceneMenu::gantiIcon(float) {
    iconIndex += 1;
    if (iconIndex == MoreAppsVar::totalMoreApps) iconIndex = 0;
    iconMoreApps->setPicture(iconPicture(iconIndex));
}

// --- the bird ---

void SceneMenu::aniBurung() {
    if (birdHead->positionX() > 715) {
        birdWing->runAction(spawn({flaps(4), jumpBy(1.2, 300, 200, 60, 1)}));
        birdTail->runAction(seq({spawn({rotateTo(0.25, 10), jumpBy(1.2, 300, 200, 50, 1)}), rotateTo(0.15, 0)}));
        birdHead->runAction(jumpBy(1.2, 300, 200, 50, 1));
        runAction(seq({delay(1.5), call(this, &SceneMenu::aniBurungEnd)}));
        return;
    }
    // The wing travels two points further than head and tail on each hop.
    birdWing->runAction(spawn({flaps(3), jumpBy(0.9, 132, 0, 60, 1)}));
    birdTail->runAction(seq({spawn({rotateTo(0.25, 10), jumpBy(0.9, 130, 0, 50, 1)}), rotateTo(0.15, 0)}));
    birdHead->runAction(jumpBy(0.9, 130, 0, 50, 1));
}

void SceneMenu::aniBurungEnd() {
    birdTail->setPosition(-140, 214);
    birdHead->setPosition(-110, 200);
    birdWing->setPosition(-120, 262);
    birdWing->runAction(spawn({flaps(4), jumpTo(1.2, 185, 162, 60, 1)}));
    birdTail->runAction(seq({spawn({rotateTo(0.25, 6), jumpTo(1.2, 170, 114, 50, 1)}), rotateTo(0.15, 0)}));
    birdHead->runAction(jumpTo(1.2, 185, 100, 50, 1));
}

// --- touches and keys ---

void SceneMenu::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty() || isLeaving()) return;
    const Point p = touches.front()->location();
    if (titleTappable && contains(title, p)) {
        titleTappable = false;
        aniTitle();
    } else if (contains(badgeMoreApps, p)) {
        openCollection();
    } else if (birdHead->numberOfRunningActions() == 0 && contains(birdHead, p)) {
        GlobalVar::playEffect("sfx/kakatua");
        aniBurung();
    } else if (buttonBus->isEnabled() && driverHead->numberOfRunningActions() == 1 && contains(driverHead, p)) {
        GlobalVar::playEffect("sfx/sopir");
        driverHead->runAction(seq({rotateTo(0.35, 7), rotateTo(0.35, -6), rotateTo(0.25, 0)}));
    } else if (horn->numberOfRunningActions() == 1 && contains(horn, p)) {
        aniTerompet();
    }
}

// Straight to the collection: no exit code, no closing, and the banner stays hidden.
void SceneMenu::openCollection() {
    stopAllActions();
    title->stopAllActions();
    eng::SoundPlayer::shared().stopAllEffects();
    GlobalVar::playMainTheme();
    GlobalVar::playEffect("sfx/touch");
    iconMoreApps->runAction(seq({scaleTo(0.1, 0.8f), scaleTo(0.1, 0.85f), scaleTo(0.1, 0.8f), scaleTo(0.1, 0.85f),
                                 scaleTo(0.1, 0.8f)}));
    badgeMoreApps->runAction(seq({scaleTo(0.1, 0.95f), scaleTo(0.1, 1), scaleTo(0.1, 0.95f), scaleTo(0.1, 1),
                                  scaleTo(0.1, 0.95f)}));
    leaveFor(&SceneCollection::scene, eng::TransitionKind::Fade, 0.35f);
}

void SceneMenu::keyBackClicked() {
    if (isLeaving()) return;
    exitCode = 99;
    playClosing();
    GlobalVar::playEffect("sfx/touch");  // after the closing's stop of all effects, so it is heard
}

void SceneMenu::ButtonSettingCallback(eng::Node*) {
    if (isLeaving()) return;
    exitCode = 0;
    playClosing();
    GlobalVar::playEffect("sfx/touch");
}

// --- the bus ride ---

void SceneMenu::ButtonBusCallback(eng::Node*) {
    if (busBodyFront->numberOfRunningActions() != 1) return;
    buttonBus->setEnabled(false);
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::playMainTheme();
    unschedule(&SceneMenu::aniPartikel);
    schedule(&SceneMenu::aniPartikel, 0.1f);
    ride();
    aniTerompet();
    runAction(seq({delay(4.8), call(this, &SceneMenu::aniTerompet)}));
}

// Off to the left from 0.5 s to 2.2 s, away until 3.2 s, back from the right until 4.9 s; the
// door opens again by 5.4 s. Stopping the title's actions drops any jingle still pending on it.
void SceneMenu::ride() {
    struct Part {
        eng::Node* node;
        Point reentry;
    };
    // clang-format off
    const Part parts[] = {
        {title, {1661, 630}},         {songTable, {1555, 368}},   {busBodyFront, {1559, 373}},
        {busBodyBack, {1567, 368}},   {driverHand, {1435, 444}},  {driverHead, {1403, 511}},
        {horn, {1327, 578}},
    };
    // clang-format on
    driverHead->setPicture("gfx/SopirKepala1Menu.png");
    for (const Part& part : parts) {
        part.node->stopAllActions();
        part.node->runAction(seq({delay(0.5), departure(), delay(1), place(part.reentry),
                                  arrival(), callN(this, &SceneMenu::aniBusIdle)}));
    }
    busDoor->stopAllActions();
    busDoor->runAction(seq({scaleTo(0.5, 1), departure(), delay(1), place(1297, 372),
                            arrival(), callN(this, &SceneMenu::aniBusIdle), scaleTo(0.5, 0.25f, 1),
                            call(this, &SceneMenu::aniBusBerhenti)}));
    for (eng::Sprite* wheel : {wheelFront, wheelRear}) {
        const Point reentry = wheel == wheelFront ? Point(1201, 154) : Point(1841, 154);
        wheel->stopAllActions();
        wheel->runAction(seq({delay(0.5), spawn({sineIn(rotateBy(1.7, -720)), departure()}),
                              delay(1), place(reentry),
                              spawn({sineOut(rotateBy(1.7, -720)), arrival()})}));
    }
}

// --- closing ---

void SceneMenu::playClosing() {
    freeze = true;
    afterClosing();
}

void SceneMenu::afterClosing() {
    if (isLeaving()) return;
    GlobalVar::jniShowBannerAds();
    stopAllActions();  // also drops a song choice still waiting for its closing
    title->stopAllActions();
    auto& sound = eng::SoundPlayer::shared();
    sound.stopAllEffects();
    if (exitCode >= 1 && exitCode <= 10) {
        sound.stopBackgroundMusic();  // the song brings its own music
        leaveTo(songScene(exitCode), eng::TransitionKind::Fade, 0.35f);
        return;
    }
    for (const Exit& exit : kExits) {
        if (exit.code != exitCode) continue;
        GlobalVar::playMainTheme();
        leaveFor(exit.scene, exit.kind, exit.duration);
        return;
    }
}

// --- members nothing calls ---

void SceneMenu::unfreeze() { freeze = false; }

void SceneMenu::aniButtonBus1(eng::Node* node) {
    node->runAction(seq({delay(0.5), departure()}));
}

void SceneMenu::aniButtonBus2(eng::Node* node) {
    node->runAction(seq({arrival(), callN(this, &SceneMenu::aniBusIdle)}));
}
