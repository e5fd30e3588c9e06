/*
 * Runs one song scene from its opening to its exit. Setup creates the end screen hidden, then the
 * cast and buttons, and starts a single timeline action on the layer that brings in the title, the
 * music and at last the end screen. Songs plug in through overridable hooks such as the cast and
 * the timeline, while the song table and its quirk flags choose orders and depths. Buttons and the
 * back key record an exit code, and after a bounce the closing step turns that code into the next
 * scene.
 */
#include "songs/song_layer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/global_var.hpp"
#include "engine/base/log.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/anchor.hpp"
#include "engine/particles/particle_look.hpp"
#include "engine/services/sound_player.hpp"
#include "core/scene_table.hpp"
#include "engine/base/design_space.hpp"

using namespace eng::act;
using eng::Point;

namespace {

// The finger's sparkle, silent until a touch begins.
const eng::ParticleLook kTouchSparkle{
    .preset = eng::ParticlePreset::Flower, .texture = "gfx/Star.png", .emissionRate = 0, .speed = 60,
    .startSpin = 180, .radialAccel = -20, .gravity = Point{-10, -50}, .blendAdditive = true};
// The sun that runs along the title as it is written (its duration is the song's D).
const eng::ParticleLook kTitleSun{
    .preset = eng::ParticlePreset::Sun, .texture = "gfx/PartikelTitle.png", .speed = 70, .angle = 180,
    .life = 0.15f, .startSpin = -50, .tangentialAccel = -70, .startColor = eng::Color4F{1, 1, 1, 1},
    .startColorVar = eng::Color4F{0, 0, 0, 0}, .endColor = eng::Color4F{1, 1, 1, 1},
    .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = true, .autoRemoveOnFinish = true, .scale = 1.5f};

// The end-screen slide of a button: in from 70 points to the left after `wait`.
A slideIn(double wait) { return after(wait, spawn({backOut(moveBy(0.5, 70, 0)), fadeIn(0.5)})); }

}  // namespace

SongLayer::SongLayer(const SongInfo& song)
    : song_(song), folder_(std::string("gfx/") + song.className + "/") {
    // Buffer that picture() reuses for its lookups; a path of up to 128 characters needs no new
    // allocation.
    scratch_.reserve(128);
}

bool SongLayer::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent(song_.className);
    // Counters are reset before the cast is built and before the timeline starts, so both see
    // starting values.
    resetCounters();
    exitCode = 0;
    buildEndScreen();
    buildCast();
    if (song_.quirks.touchParticleFirst) buildTouchParticle();
    buildButtons();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    if (!song_.quirks.touchParticleFirst) buildTouchParticle();
    playOpening();
    // Runs after the timeline has been started. Songs with startStateInOpening set their start
    // state inside playOpening instead, before the title sound.
    if (!song_.quirks.startStateInOpening) statAwal();
    return true;
}

// The four pictures wait at opacity 0 through the whole song. vfinish fades in the panel and
// title, while the glows stay dark until AnimasiRepeatResult.
void SongLayer::buildEndScreen() {
    panelResult = eng::Sprite::create("gfx/PanelSetting.png");
    panelResult->setPosition(eng::kDesignCentre);
    titleResult = eng::Sprite::create("gfx/Title.png");
    titleResult->setPosition(512, 464);
    glowResult1 = eng::Sprite::create("gfx/SceneResult/Glow1.png");
    glowResult2 = eng::Sprite::create("gfx/SceneResult/Glow2.png");
    auto addPanel = [this] {
        for (eng::Sprite* s : {panelResult, titleResult}) {
            s->setScale(0.75f);
            addChild(s, song_.quirks.panelZ);
            s->setOpacity(0);
        }
    };
    auto addGlows = [this] {
        for (eng::Sprite* s : {glowResult1, glowResult2}) {
            s->setPosition(eng::kDesignCentre);
            addChild(s, song_.quirks.glowZ);
            s->setScale(1.3f);
            s->setOpacity(0);
        }
    };
    if (song_.quirks.glowsFirst) addGlows();
    addPanel();
    if (!song_.quirks.glowsFirst) addGlows();
}

void SongLayer::buildButtons() {
    buttonHome = eng::MenuItemImage::create("gfx/ButtonHome1.png", "gfx/ButtonHome2.png", this,
                                            &SongLayer::ButtonHomeCallback);
    buttonHome->setPosition(65, 705);
    buttonReplay = eng::MenuItemImage::create("gfx/SceneResult/ButtonReplay1.png",
                                              "gfx/SceneResult/ButtonReplay2.png", this,
                                              &SongLayer::ButtonReplayCallback);
    buttonReplay->setPosition(512, 275);
    buttonNext = eng::MenuItemImage::create("gfx/SceneResult/ButtonNext1.png", "gfx/SceneResult/ButtonNext2.png",
                                            this, &SongLayer::ButtonNextCallback);
    buttonNext->setPosition(622, 275);
    // Disabled as well as transparent, so that they cannot be pressed unseen during the song. Home
    // stays visible and enabled from the start.
    for (eng::MenuItemImage* b : {buttonReplay, buttonNext}) {
        b->setOpacity(0);
        b->setEnabled(false);
    }
    menuButtons = eng::Menu::create(buttonHome, buttonReplay, buttonNext);
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, song_.quirks.menuZ);
}

void SongLayer::buildTouchParticle() {
    touchParticle = eng::makeParticles(kTouchSparkle);
    addChild(touchParticle, 10);
}

// --- opening and timeline ---

void SongLayer::playOpening() {
    if (song_.quirks.startStateInOpening) startState();
    GlobalVar::playEffect(song_.titleSound);
    // The member keeps hold of the running action because timelineLateness reads its elapsed time
    // later.
    timeline_ = timeline();
    runAction(timeline_.get());
}

// Default for songs that do not override it. The second delay is the remainder, so endScreenAt
// counts from the start of the timeline: with d0 4 and endScreenAt 60 the music starts at 4 s, the
// second wait is 56 s and vfinish comes at 60 s.
A SongLayer::timeline() {
    return seq({call(this, &SongLayer::PartikelOpening), delay(song_.d0), call(this, &SongLayer::playMusic),
                delay(song_.endScreenAt - song_.d0), call(this, &SongLayer::vfinish)});
}

// Seconds by which the timeline has passed dueAt: at 12.05 elapsed, a step due at 12 is 0.05 late.
// Gives 0 for a step still ahead, or when no timeline exists yet.
double SongLayer::timelineLateness(double dueAt) const {
    return timeline_ ? std::max(0.0, timeline_->elapsed() - dueAt) : 0;
}

void SongLayer::playMusic() { GlobalVar::playBackgroundMusic(song_.music, false); }

void SongLayer::PartikelOpening() {
    const double T = song_.revealTime;
    auto* title = eng::ProgressBar::createLeftToRight(eng::Sprite::create(song_.titlePicture));
    title->setPosition(462, 400);
    title->setPercentage(0);
    addChild(title, song_.quirks.titleZ);
    title->runAction(seq({spawn({progressTo(T, 100), moveBy(T, 50, 0)}), delay(1), fadeOut(0.25)}));

    const float W = title->contentSize().width;
    eng::ParticleLook look = kTitleSun;
    look.duration = static_cast<float>(song_.sunDuration);
    // The sun crosses the title's full width W and finishes on its right edge, where the reveal
    // also finishes. With W 400 it runs from 312 to 712, while the picture's centre drifts from
    // 462 to 512, putting its final right edge at 712 too.
    look.position = eng::Point{462 - W / 2 + 50, 400};
    auto* sun = eng::makeParticles(look);
    addChild(sun, song_.quirks.titleZ);
    sun->runAction(moveBy(T, W, 0));
}

// --- end screen ---

void SongLayer::vfinish() {
    // Songs 5 and 8 reach here from a sprite's action, which a closing does not stop.
    if (isLeaving()) return;
    auto& sound = eng::SoundPlayer::shared();
    if (song_.quirks.finishStopsActionsFirst) stopAllActions();
    sound.stopBackgroundMusic();
    sound.stopAllEffects();
    // Ends what is left of the timeline. It has to come before finishExtras and the slides below,
    // so that layer actions the song starts there are not cancelled at once.
    stopAllActions();
    finishExtras();

    // Start places for the entrance, each offset by the move that follows: the panel goes 200 left
    // to x 512, the title drops 80 to y 464, and the buttons slide 70 right to x 402, 512 and 622.
    // Change a place and its move together.
    panelResult->setPosition(712, 384);
    titleResult->setPosition(512, 544);
    buttonHome->setOpacity(0);
    buttonHome->setPosition(332, 275);
    buttonReplay->setPosition(442, 275);
    buttonNext->setPosition(552, 275);

    panelResult->runAction(spawn({sineInOut(moveBy(0.4, -200, 0)), fadeIn(0.4)}));
    // The instant shrink to 0.3 happens while the title is still transparent, so only the growth
    // to 0.75 is seen.
    titleResult->runAction(seq({delay(0.2), scaleTo(0, 0.3f),
                                spawn({fadeIn(0.7), backOut(jumpBy(0.7, 0, -80, 80, 1)), backOut(scaleTo(0.7, 0.75f))})}));
    buttonHome->runAction(slideIn(0.4));
    buttonReplay->runAction(slideIn(0.6));
    // The last slide ends at 0.8 + 0.5 = 1.3 s, after the panel (0.4 s) and the title (0.9 s). The
    // idle loops therefore start from nodes at rest.
    buttonNext->runAction(seq({slideIn(0.8), call(this, &SongLayer::AnimasiRepeatResult)}));
}

void SongLayer::AnimasiRepeatResult() {
    buttonReplay->setEnabled(true);
    buttonNext->setEnabled(true);
    glowResult1->setOpacity(255);
    glowResult2->setOpacity(255);
    glowResult1->runAction(forever(rotateBy(2, 180)));
    glowResult2->runAction(forever(rotateBy(2, -180)));
    for (eng::Sprite* s : {panelResult, titleResult})
        s->runAction(forever(seq({scaleTo(1, 0.75f, 0.8f), scaleTo(1, 0.8f, 0.75f)})));
    // Each pair of moves cancels out, so the endless loop does not drift away from the landing
    // place.
    buttonHome->runAction(forever(seq({moveBy(1, -15, 0), moveBy(1, 15, 0)})));
    buttonReplay->runAction(forever(rotateBy(2, -120)));
    buttonNext->runAction(forever(seq({moveBy(1, 15, 0), moveBy(1, -15, 0)})));
}

// --- buttons and closing ---

void SongLayer::ButtonHomeCallback(eng::Node*) { bounce(buttonHome, song_.home); }

void SongLayer::ButtonReplayCallback(eng::Node*) {
    GlobalVar::jniShowCloseAds();
    bounce(buttonReplay, song_.replay);
}

void SongLayer::ButtonNextCallback(eng::Node*) {
    GlobalVar::jniShowCloseAds();
    bounce(buttonNext, song_.next);
}

// No guard on taps: a second tap bounces again and records its code; the closing happens once.
void SongLayer::bounce(eng::MenuItemImage* button, int code) {
    // Written at the tap but read only in afterClosing, so the latest tap before the closing
    // decides the destination.
    exitCode = code;
    // The steps add up to 0.5 s before playClosing. They run on the button, so stopping the
    // layer's actions in vfinish does not cancel an exit already under way.
    button->runAction(seq({scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1), scaleTo(0.075, 0.7f),
                           scaleTo(0.075, 1), call(this, &SongLayer::playClosing)}));
    GlobalVar::playEffect("sfx/touch");
}

void SongLayer::keyBackClicked() { ButtonHomeCallback(buttonHome); }

void SongLayer::playClosing() {
    if (song_.quirks.closingStopsActions) stopAllActions();
    afterClosing();
}

void SongLayer::afterClosing() {
    // A later bounce (or the back key during the fade) must not replace the scene again, nor
    // stop the theme or the touch sound that the first closing started.
    if (isLeaving()) return;
    // Stops the timeline, so no later step of it starts music or the end screen during the fade.
    stopAllActions();
    auto& sound = eng::SoundPlayer::shared();
    sound.stopAllEffects();
    // Must precede playMainTheme below, or it would silence the menu's theme.
    sound.stopBackgroundMusic();

    eng::Scene* target = nullptr;
    if (exitCode == song_.home) {
        GlobalVar::playMainTheme();
        target = menuScene();
    } else if (exitCode == song_.replay) {
        target = songScene(song_.number);
    } else if (exitCode == song_.next) {
        // Wraps from the tenth song to the first: 9 % 10 + 1 is 10, and 10 % 10 + 1 is 1.
        target = songScene(song_.number % 10 + 1);
    }
    // With an exit code that matches none of the three, target stays null and the scene is not
    // replaced.
    if (target) exit_.replaceWith(target, eng::TransitionKind::Fade, 0.35f);
}

// --- touches ---

void SongLayer::touchesBegan(const eng::TouchSet& touches) {
    // The first touch in the set drives the sparkle; further fingers are ignored. front() needs a
    // non-empty set, hence the early return.
    if (touches.empty()) return;
    Point p = touches.front()->location();
    if (song_.quirks.logsTouches) {
        eng::log("nilai x = %f", p.x);
        eng::log("nilai y = %f", p.y);
    }
    touchParticle->setPosition(p);
    touchParticle->setEmissionRate(15);
}

void SongLayer::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchParticle->setPosition(touches.front()->location());
}

void SongLayer::touchesEnded(const eng::TouchSet& touches) { touchParticle->setEmissionRate(0); }

// --- helpers ---

void SongLayer::setAnchor(eng::Node* sprite, Point anchor) { eng::setAnchorInPlace(sprite, anchor); }

namespace {

// Together with equal_to<>, is_transparent lets the set be searched by string_view without
// building a temporary string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// Returns the full path of a picture in the song's folder, stored once per distinct path. The set
// is shared by all layers and nothing is erased from it; as its elements do not move on rehash,
// the returned reference stays valid after later calls, unlike scratch_, which the next call
// overwrites.
const std::string& SongLayer::picture(std::string_view name) const {
    static std::unordered_set<std::string, NameHash, std::equal_to<>> names;  // the engine's thread only
    scratch_.assign(folder_).append(name);
    if (auto it = names.find(std::string_view(scratch_)); it != names.end()) return *it;
    return *names.insert(scratch_).first;
}

// Only logs when a song's timeline disagrees with the song table; playback is unaffected. A
// negative endScreenAt skips the second check.
void SongLayer::checkTimeline(double firstDelay, double endScreenAt) const {
    // Sums of decimal delays are rarely exact in floating point, so tiny differences are accepted.
    constexpr double kSlack = 1e-6;
    if (std::abs(firstDelay - song_.d0) > kSlack)
        eng::log("timeline of %s: first delay %.3f, song table d0 %.3f", song_.className, firstDelay, song_.d0);
    // Songs whose end screen comes from a sprite's move have no such step.
    if (endScreenAt >= 0 && std::abs(endScreenAt - song_.endScreenAt) > kSlack)
        eng::log("timeline of %s: end screen at %.3f, song table %.3f", song_.className, endScreenAt,
                 song_.endScreenAt);
}

// A stem "x" gives "x1.png" for the plain picture and "x2.png" for the highlight.
LyricLine SongLayer::addLyricLine(const std::string& stem, int z) {
    return addLyricPictures(stem + "1.png", stem + "2.png", z);
}

// The returned line has a null bar; addLyricBar must fill it before the line is shown.
LyricLine SongLayer::addLyricPictures(const std::string& plainPicture, const std::string& highlightPicture, int z) {
    LyricLine line;
    line.plain = eng::Sprite::create(picture(plainPicture));
    line.plain->setPosition(kLyricPlace);
    addChild(line.plain, z);
    line.highlight = eng::Sprite::create(picture(highlightPicture));
    // With a park position the highlight is also a child of the layer in its own right. Without
    // one it is not added here, and the bar built from it later is what displays it.
    if (song_.highlightPark) {
        line.highlight->setPosition(*song_.highlightPark);
        addChild(line.highlight, z);
    }
    return line;
}

// Takes the line by reference to store the bar in it, and needs the highlight already created. A
// separate step lets a song add other nodes between the pictures and their bar.
void SongLayer::addLyricBar(LyricLine& line, int z) {
    line.bar = eng::ProgressBar::createLeftToRight(line.highlight);
    line.bar->setPosition(kLyricPlace);
    addChild(line.bar, z);
}
