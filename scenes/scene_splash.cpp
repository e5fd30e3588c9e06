/*
 * Shows two splash screens in one layer, then fades to the menu. init builds the whole cast
 * underneath the maker's picture, and a sequence on that picture is the clock: its sound at 0 s,
 * the reveal and playSplashTupit at 4.0 s, finish at 9.2 s. Within the dance each sprite runs its
 * own sequence, and they meet only because their durations add up alike. Changing one length
 * therefore means checking the others.
 */
#include "scenes/scene_splash.hpp"

#include <string>
#include <vector>

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/anchor.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/services/sound_player.hpp"
#include "core/scene_table.hpp"

using namespace eng::act;
using eng::Point;

namespace {

// Shared level of the cast, where the order of adding decides who covers whom. The bursts of
// Partikel go in at 0, above the backgrounds and below the cast.
constexpr int kZ = 2;

std::string picture(const char* name) { return std::string("gfx/SceneSplash/") + name; }

// Ten hops of 25 points, alternating in direction, starting with `first`.
A sway(float first, float height) {
    // Each pair of hops cancels out, so the cloud would end where it began after 10 x 0.7 = 7 s.
    // That outlasts the 5.2 s before finish, so the sway is still running when the scene leaves. A
    // negative height makes the hops dip instead of rise.
    std::vector<A> hops;
    for (int i = 0; i < 10; ++i) hops.push_back(jumpBy(0.7, i % 2 == 0 ? first : -first, 0, height, 1));
    return seq(hops);
}

A pop() { return spawn({scaleTo(0.5, 1), jumpBy(0.5, 0, 0, 50, 1)}); }

A jumpEnd() { return seq({jumpBy(0.5, 0, 0, 30, 1), jumpBy(0.25, 0, 0, 10, 1)}); }

// Four 0.8 s beats: tilt one way and back while hopping.
A mascotBeats() {
    // Four times 0.8 s gives 3.2 s, the length that handBeats, singerBeats and the leg sequences
    // share. The tilts of 5 and -5 cancel, so the mascot is upright again at the swap of poses.
    return repeat(4, seq({spawn({rotateBy(0.4, 5), jumpBy(0.4, 0, 0, 12, 1)}),
                          spawn({rotateBy(0.4, -5), jumpBy(0.4, 0, 0, 12, 1)})}));
}

A handBeats(float degrees) {
    return repeat(4, seq({spawn({rotateBy(0.4, degrees), moveBy(0.4, 20, 0)}),
                          spawn({rotateBy(0.4, -degrees), moveBy(0.4, -20, 0)})}));
}

A singerBeats() { return repeat(4, seq({moveBy(0.4, 20, 0), moveBy(0.4, -20, 0)})); }

// Half a beat. Each leg alternates it with a 0.4 s delay, the left one starting with the delay, so
// the legs hop in turn.
A legHop() { return jumpBy(0.4, 0, 0, 10, 1); }

eng::Action* cloudSway(float near, float far) {
    return forever(seq({jumpBy(0.5, near, 0, 25, 1), jumpBy(0.5, -near, 0, -25, 1), jumpBy(0.6, far, 0, 25, 1),
                        jumpBy(0.6, -far, 0, -25, 1)}));
}

}  // namespace

bool SceneSplash::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneSplash");
    buildCast();
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // The starting state that playSplashTupit animates away from: it grows, fades in and fills
    // these nodes but does not set the zeros itself.
    for (eng::Sprite* cloud : clouds) cloud->setScale(0);
    for (eng::Sprite* letter : letters) letter->setOpacity(0);
    labelBar->setPercentage(0);
    glow->setOpacity(0);
    glow->setScale(0.5f);
    trademark->setScale(0);

    // The sequence goes on running on the picture after toggleVisibility has hidden it.
    splashMaker->runAction(seq({call(this, &SceneSplash::playSplashMorvantix), delay(4.0), toggleVisibility(),
                                call(this, &SceneSplash::playSplashTupit), delay(5.2),
                                call(this, &SceneSplash::finish)}));
    return true;
}

eng::Sprite* SceneSplash::makeCloud(float frameHeight) {
    const std::string sheet = picture("Awan.png");
    // The sheet holds two frames one above the other: with a height of 75.2 the second covers 75.2
    // to 150.4. The returned cloud has no parent yet; buildCast adds it.
    std::vector<eng::SpriteFrame*> frames = {eng::SpriteFrame::create(sheet, eng::Rect(0, 0, 137, frameHeight)),
                                             eng::SpriteFrame::create(sheet, eng::Rect(0, frameHeight, 137, frameHeight))};
    eng::Sprite* cloud = eng::Sprite::createWithSpriteFrame(frames[0]);
    cloud->runAction(forever(animate(frames, 0.2)));
    return cloud;
}

void SceneSplash::buildCast() {
    struct CloudRow {
        Point at;
        float frameHeight;  // the sheet's rows are cut a little differently for two of the clouds
    };
    // clang-format off
    const CloudRow cloudRows[5] = {
        {{216, 667}, 75.2f},
        {{738, 667}, 75.2f},
        {{105, 411}, 75.4f},
        {{922, 448}, 75.2f},
        {{512, 480}, 75.4f},
    };
    // clang-format on
    for (int i = 0; i < 5; ++i) {
        clouds[i] = makeCloud(cloudRows[i].frameHeight);
        clouds[i]->setPosition(cloudRows[i].at);
    }

    // clang-format off
    const SlotRow rows[] = {
        {.member = &background1, .picture = "Background1.png", .position = eng::kDesignCentre},
        {.member = &background2, .picture = "Background2.png", .position = {512, 143}},
        {.member = &mascot2, .picture = "Tupit2.png", .position = {148, 195}},
        {.member = &mascot1, .picture = "Tupit1.png", .position = {149, 196}},
        {.member = &mascotLegRight, .picture = "TupitKakiKanan.png", .position = {194, 101}},
        {.member = &mascotLegLeft, .picture = "TupitKakiKiri.png", .position = {107, 98}},
        {.member = &singerHandRight, .picture = "NyanyiTanganKanan.png", .position = {726, 163}},
        // The picture moves up and right; the dance below pivots the hand near its shoulder.
        {.member = &singerHandLeft, .picture = "NyanyiTanganKiri.png", .position = {892, 155}, .anchor = {0, 0}},
        {.member = &singer2, .picture = "Nyanyi2.png", .position = {833, 185}},
        {.member = &singer1, .picture = "Nyanyi1.png", .position = {833, 185}},
        {.member = &glow, .picture = "GlowTupit.png", .position = {512, 420}},
        {.member = &letters[0], .picture = "HurufT1.png", .position = {292, 449}},
        {.member = &letters[1], .picture = "HurufU.png", .position = {411, 435}},
        {.member = &letters[2], .picture = "HurufP.png", .position = {506, 459}},
        {.member = &letters[3], .picture = "HurufI.png", .position = {609, 437}},
        {.member = &letters[4], .picture = "HurufT2.png", .position = {730, 457}},
        {.member = &trademark, .picture = "TM.png", .position = {747, 552}},
        {.member = &splashMaker, .picture = "SplashMorvantix.png", .position = eng::kDesignCentre},
    };
    // clang-format on
    makeCast(rows, *this, picture(""));

    labelBar = eng::ProgressBar::createLeftToRight(eng::Sprite::create(picture("Label.png")));
    labelBar->setPosition(512, 328);

    // Within a level the order of adding is the drawing order, whatever the order of the table:
    // black at the very back, each second pose before its front pose, and the maker's picture
    // last, over everything.
    addChild(eng::LayerColor::create({0, 0, 0, 255}));
    addChild(background1, 0);
    addChild(background2, 0);
    for (eng::Sprite* cloud : clouds) addChild(cloud, kZ);
    for (eng::Sprite* s : {mascot2, mascot1, mascotLegRight, mascotLegLeft, singerHandRight, singerHandLeft, singer2,
                           singer1, glow})
        addChild(s, kZ);
    for (eng::Sprite* letter : letters) addChild(letter, kZ);
    addChild(trademark, kZ);
    addChild(labelBar, kZ);
    addChild(splashMaker, kZ);
}

void SceneSplash::playSplashMorvantix() { GlobalVar::playEffect("sfx/morvantix"); }

void SceneSplash::playSplashTupit() {
    GlobalVar::playEffect("sfx/SplashTupit");

    clouds[0]->runAction(seq({pop(), sway(-25, 20)}));
    clouds[1]->runAction(seq({delay(0.2), pop(), sway(25, 20)}));
    clouds[2]->runAction(seq({delay(0.4), pop(), sway(-25, -20)}));
    clouds[3]->runAction(seq({delay(0.6), pop(), sway(25, -20)}));
    // The middle cloud leaves again: it is gone at 0.7 + 0.4 + 3 x 0.65 + 0.4 = 3.45 s, while the
    // first letter is dropping.
    clouds[4]->runAction(seq({delay(0.7), spawn({scaleTo(0.4, 1), jumpBy(0.4, 0, 0, 50, 1)}),
                              jumpBy(0.65, 25, 0, -20, 1), jumpBy(0.65, -25, 0, -20, 1), jumpBy(0.65, 25, 0, -20, 1),
                              spawn({scaleTo(0.4, 0), jumpBy(0.4, -50, -35, 50, 1)})}));

    // Each letter rises unseen, waits its turn and drops into place while fading in.
    const double waits[5] = {0, 0.1, 0.3, 0.4, 0.6};
    for (int i = 0; i < 5; ++i) {
        // The rise of 70 and the drop of 70 cancel, so a letter lands at its place in the table.
        // The landings come at 3.7, 3.8, 4.0, 4.1 and 4.3 s.
        std::vector<A> steps = {moveBy(3.2, 0, 70)};
        if (waits[i] > 0) steps.push_back(delay(waits[i]));
        // Runs once, at 3.2 + 0.4 = 3.6 s, as the fourth letter starts to fall.
        if (i == 3) steps.push_back(call(this, &SceneSplash::Partikel));
        steps.push_back(spawn({bounceOut(moveBy(0.5, 0, -70)), bounceOut(fadeIn(0.5))}));
        letters[i]->runAction(seq(steps));
    }

    trademark->runAction(seq({delay(4.1), scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1),
                              scaleTo(0.075, 0.7f), scaleTo(0.075, 1)}));
    labelBar->runAction(seq({delay(4.0), progressTo(0.5, 100)}));
    glow->runAction(seq({delay(4.0), spawn({spawn({fadeIn(0.5), scaleTo(0.5, 1)}), rotateBy(2, 360)})}));

    // Four beats, then at 3.2 s the front poses hide to show the second ones, and all jump.
    mascot1->runAction(seq({mascotBeats(), toggleVisibility(), jumpEnd()}));
    // Dances the same beats behind mascot1, so its pose matches at the moment of the swap.
    mascot2->runAction(seq({mascotBeats(), jumpEnd()}));
    mascotLegRight->runAction(seq({legHop(), delay(0.4), legHop(), delay(0.4), legHop(), delay(0.4), legHop(),
                                   delay(0.4), jumpEnd()}));
    mascotLegLeft->runAction(seq({delay(0.4), legHop(), delay(0.4), legHop(), delay(0.4), legHop(), delay(0.4),
                                  legHop(), jumpEnd()}));
    // The pivot is set before the dance starts, since rotateBy turns the hand about it.
    setAnchor(singerHandRight, {0.9f, 0.6f});
    singerHandRight->runAction(seq({handBeats(20), jumpEnd()}));
    setAnchor(singerHandLeft, {0.15f, 0.15f});
    singerHandLeft->runAction(seq({handBeats(18), jumpEnd()}));
    singer1->runAction(seq({singerBeats(), toggleVisibility(), jumpEnd()}));
    singer2->runAction(seq({singerBeats(), jumpEnd()}));
}

void SceneSplash::Partikel() {
    const char* textures[3] = {"Partikel1.png", "Partikel2.png", "Partikel3.png"};
    for (int i = 0; i < 3; ++i) {
        auto* burst = eng::ParticleSystem::create(eng::ParticlePreset::Explosion);
        burst->setTexture(picture(textures[i]));
        burst->setTotalParticles(20);
        burst->setSpeed(80);
        burst->setDuration(3.0f);
        burst->setPosition(512, 440);
        // The first two textures add their light to what is behind them; the third is blended
        // normally.
        burst->setBlendAdditive(i < 2);
        // No field keeps the burst, so it has to remove itself from the layer when it is done.
        burst->setAutoRemoveOnFinish(true);
        // White without variance from start to end replaces the preset's colours, so the textures
        // show in their own.
        burst->setStartColor({1, 1, 1, 1});
        burst->setStartColorVar({0, 0, 0, 0});
        burst->setEndColor({1, 1, 1, 1});
        burst->setEndColorVar({0, 0, 0, 0});
        addChild(burst, 0);
    }
}

// Effects and music stop before the change of scene, so the splash jingle does not run on into the
// menu and the stop cannot hit sounds the menu starts.
void SceneSplash::finish() {
    if (isLeaving()) return;
    stopAllActions();
    auto& sound = eng::SoundPlayer::shared();
    sound.stopAllEffects();
    sound.stopBackgroundMusic();
    leaveFor(&menuScene, eng::TransitionKind::Fade, 0.5f);
}

// Ends the application instead of skipping ahead to the menu.
void SceneSplash::keyBackClicked() { GlobalVar::jniExitApp(); }

void SceneSplash::setAnchor(eng::Node* sprite, Point anchor) { eng::setAnchorInPlace(sprite, anchor); }

void SceneSplash::animasiAwan1(eng::Node* node) { node->runAction(cloudSway(50, 70)); }

void SceneSplash::animasiAwan2(eng::Node* node) { node->runAction(cloudSway(-50, -70)); }
