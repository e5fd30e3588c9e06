#include "songs/lagu1_alphabeth_song.hpp"

#include <span>

#include "core/format_name.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu1AlphabethSong;

int tambah = 0;

namespace {

constexpr Point kCentre{0.5f, 0.5f};

enum class Start { Shown, Transparent, Hidden };  // Transparent: statAwal sets opacity 0

struct CastRow {
    int first;
    const char* picture;  // in the song's folder; "%c" takes the letter for a run of rows
    Point position;
    Point anchor = kCentre;
    float scale = 1;
    int z = 0;
    Start start = Start::Shown;
    bool keepsPicture = false;  // re-anchored with setAnchor, so the picture stays where it was
    int count = 1;
};

// member, picture, position, anchor, scale, z, starts, keeps picture, count
constexpr CastRow kScenery[] = {
    {Song::Background, "Scene1Background.png", {512, 384}, kCentre, 1, -2},
    {Song::Garden, "Scene1BackgroundTaman.png", {512, 218}, kCentre, 1, -1},
    {Song::Rabbit, "Scene1Kelinci.png", {901, 329}},
    {Song::Raccoon, "Scene1Rakun.png", {133, 295}},
    {Song::CloudA0, "Scene1Awan.png", {133, 499}, kCentre, 0.95f},
    {Song::CloudB0, "Scene1Awan.png", {-891, 499}, kCentre, 0.85f},
    {Song::CloudA1, "Scene1Awan.png", {357, 654}, kCentre, 0.75f},
    {Song::CloudB1, "Scene1Awan.png", {-667, 654}, kCentre, 0.95f},
    {Song::CloudA2, "Scene1Awan.png", {727, 644}, kCentre, 0.85f},
    {Song::CloudB2, "Scene1Awan.png", {-297, 644}, kCentre, 1},
    {Song::CloudA3, "Scene1Awan.png", {893, 519}, kCentre, 0.75f},
    {Song::CloudB3, "Scene1Awan.png", {-131, 519}, kCentre, 0.85f},
    {Song::Sky, "Scene1Langit.png", {512, 573}},
    {Song::SunRays, "Scene1MatahariPutar.png", {208, 571}},
    {Song::SunFace, "Scene1MatahariKepala.png", {208, 571}},
    {Song::Tree, "Scene1BackgroundPohon.png", {512, 447}},
    {Song::BoxBack, "Scene1BoxBekalang.png", {506, 266}},
    {Song::Light, "Scene1Cahaya.png", {523, 525}, {0.5f, 0.1f}, 1, 0, Start::Transparent, true},
    {Song::LetterA, "Scene1Huruf%c.png", {530, 256}, kCentre, 1, 0, Start::Hidden, false, 26},
    {Song::BoxFront, "Scene1BoxDepan.png", {527, 230}, kCentre, 1, 2},
    {Song::Flower1Stem, "Scene1BungaTangkai.png", {115, 125}},
    {Song::Flower1Leaf1, "Scene1BungaDaun1.png", {118, 112}, {1, 0}},
    {Song::Flower1Leaf2, "Scene1BungaDaun2.png", {117, 104}, {0, 0}},
    {Song::Flower1Head, "Scene1BungaKepala.png", {122, 162}},
    {Song::Flower2Stem, "Scene1BungaTangkai.png", {915, 125}},
    {Song::Flower2Leaf1, "Scene1BungaDaun1.png", {918, 112}, {1, 0}},
    {Song::Flower2Leaf2, "Scene1BungaDaun2.png", {917, 104}, {0, 0}},
    {Song::Flower2Head, "Scene1BungaKepala.png", {922, 162}},
    {Song::Fence, "Scene1ForegroundPagar.png", {512, 57}, kCentre, 1, 3},
    {Song::Star1, "Scene1PartikelBintang.png", {392, 464}, kCentre, 1, 0, Start::Transparent},
    {Song::Star2, "Scene1PartikelBintang.png", {662, 574}, kCentre, 0.8f, 0, Start::Transparent},
    {Song::Star3, "Scene1PartikelBintang.png", {652, 384}, kCentre, 0.6f, 0, Start::Transparent},
};

constexpr CastRow kChildren[] = {
    {Song::BoyShadow, "Scene2TobiLumBayangan.png", {336, 137}, kCentre, 1, 0, Start::Transparent},
    {Song::BoyRightHand, "Scene2TobiLumTanganKanan.png", {258, 280}, {1, 1}, 1, 0, Start::Transparent},
    {Song::BoyLeftHand, "Scene2TobiLumTanganKiri.png", {295, 231}, {0, 0}, 1, 0, Start::Transparent},
    {Song::BoyBody, "Scene2TobiLumBadan.png", {279, 203}, kCentre, 1, 0, Start::Transparent},
    {Song::BoyHead, "Scene2TobiLumKepala.png", {238, 269}, {0.5f, 0}, 1, 0, Start::Transparent},
    {Song::GirlShadow, "Scene2ZuliBayangan.png", {697, 206}, kCentre, 1, 0, Start::Transparent},
    {Song::GirlLegs, "Scene2ZuliKaki.png", {705, 238}, {0, 1}, 1, 0, Start::Transparent},
    {Song::GirlBody, "Scene2ZuliBadan.png", {700, 256}, kCentre, 1, 0, Start::Transparent},
    {Song::GirlHead, "Scene2ZuliKepala.png", {715, 296}, {0.5f, 0}, 1, 0, Start::Transparent},
    {Song::GirlRightHand, "Scene2ZuliTanganKanan.png", {689, 288}, {1, 0}, 1, 0, Start::Transparent},
    {Song::GirlLeftHand, "Scene2ZuliTanganKiri.png", {712, 294}, {0, 0.5f}, 1, 0, Start::Transparent},
};

constexpr const char* kVerse1Stems[] = {"Scene1LirikA", "Scene1LirikB", "Scene1LirikC", "Scene1LirikD"};
constexpr const char* kVerse2Stems[] = {"Scene2LirikA", "Scene2LirikB"};

// s, hold, out, sweep (t1 [to p1, pause, t2])
constexpr LyricTiming kVerse1Lyrics[] = {
    {0, 4.3, 0.2, {4.1}},
    {4.5, 4.7, 0.3, {3.1, 55, 0, 1.4}},
    {9.5, 4.5, 0.3, {4.5}},
    {14.3, 4.8, 0.3, {1.1, 15, 0.3, 3.1}},
};
constexpr LyricTiming kVerse2Lyrics[] = {
    {0, 4.7, 0.3, {4.5}},
    {5, 4.8, 0.3, {4.5}},
};

// When each letter leaps, from the start of a verse 1 frame.
constexpr double kLetterAt[26] = {0,   0.5, 1.2, 1.8, 2.3, 2.8, 3.4,  4.8,  5.3,  5.8,  6.4,  6.9,  7.3,
                                  7.8, 8.2, 8.6, 9.6, 10.1, 10.6, 12.1, 12.6, 13.3, 14.6, 15.8, 17, 18.3};

constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 2.25},
    {&Song::frameIntro, 15},
    {&Song::frame1, 19.5},
    {&Song::frame2, 10},
    {&Song::frametengah1, 10},
    {&Song::frame1_add, 19.5},
    {&Song::frame2_add, 10},
    {&Song::frameEnd, 6.8},
    {&Song::vfinish, 0},
};

constexpr float kCloudPeriod[] = {14.5f, 13.5f, 15.5f, 16.5f};

bool isBoy(Song::Cast part) { return part >= Song::BoyShadow && part <= Song::BoyHead; }

// The children's moves: m = 1 for the boy, -1 mirrors them for the girl.
A bob() { return repeat(5, seq({moveBy(0.5, 0, -7), moveBy(0.5, 0, 7)})); }
A swing(float a) { return repeat(5, seq({rotateBy(0.5, a), rotateBy(0.5, -a)})); }
A beatJumps() { return repeat(5, seq({jumpBy(0.5, 0, 0, 25, 1), delay(0.5)})); }
A offBeatJumps() { return repeat(5, seq({delay(0.5), jumpBy(0.5, 0, 0, 25, 1)})); }
A endHop(float m) {
    return seq({repeat(5, seq({jumpBy(0.5, 30 * m, 10 * m, 25, 1), jumpBy(0.5, -30 * m, -10 * m, 25, 1)})),
                sineInOut(jumpBy(1, 0, 0, 22, 1))});
}
A endGlide(float m) {
    return seq({repeat(5, seq({moveBy(0.5, 30 * m, 10 * m), moveBy(0.5, -30 * m, -10 * m)})),
                sineInOut(jumpBy(1, 0, 0, 0, 1))});
}

// Leaf sways: a for flower 1 leaf 1 and flower 2 leaf 2, -a for the other two.
A leafBeat(float a) {
    auto block = [](float b) { return repeat(6, seq({rotateBy(0.405, b), rotateBy(0.405, -b)})); };
    return seq({block(a), block(-a), block(a), block(-a)});
}
A leafSteps(float a) {
    return seq({repeat(5, seq({rotateBy(0.5, a), rotateBy(0.5, -a)})), repeat(5, seq({rotateBy(0.5, -a), rotateBy(0.5, a)}))});
}
A leafEnd(float a) {
    return seq({repeat(3, seq({rotateBy(0.5, a), rotateBy(0.5, -a)})), repeat(3, seq({rotateBy(0.5, -a), rotateBy(0.5, a)}))});
}

}  // namespace

Song::Lagu1AlphabethSong() : SongOf(songInfo(1)) {}

void Song::resetCounters() {
    hurufMode = 1;
    tambah = 0;
}

void Song::buildCast() {
    auto add = [this](std::span<const CastRow> rows) {
        for (const CastRow& row : rows) {
            for (int i = 0; i < row.count; ++i) {
                eng::Sprite* s = eng::Sprite::create(picture(formatName(row.picture, 'A' + i)));
                s->setPosition(row.position);
                if (row.keepsPicture)
                    setAnchor(s, row.anchor);
                else
                    s->setAnchorPoint(row.anchor);
                s->setScale(row.scale);
                if (row.start == Start::Hidden) s->setVisible(false);
                addChild(s, row.z);
                cast_[row.first + i] = s;
            }
        }
    };
    add(kScenery);
    for (int i = 0; i < 4; ++i) verse1_[i] = addLyricLine(kVerse1Stems[i]);
    add(kChildren);
    for (int i = 0; i < 2; ++i) verse2_[i] = addLyricLine(kVerse2Stems[i]);
    for (LyricLine& line : verse1_) addLyricBar(line);
    for (LyricLine& line : verse2_) addLyricBar(line);
}

void Song::statAwal() {
    for (const auto& rows : {std::span<const CastRow>(kScenery), std::span<const CastRow>(kChildren)})
        for (const CastRow& row : rows)
            if (row.start == Start::Transparent)
                for (int i = 0; i < row.count; ++i) cast_[row.first + i]->setOpacity(0);
    for (const LyricLine& line : verse1_) hideLine(line);
    for (const LyricLine& line : verse2_) hideLine(line);
}

A Song::timeline() { return timelineOf<Song>(this, kTimeline); }

// --- frames ---

void Song::frameIntro() {
    playMusic();
    for (int i = 0; i < 4; ++i) {
        float P = kCloudPeriod[i];
        at(Cast(CloudA0 + 2 * i))->runAction(forever(
            seq({moveBy(P, 1024, 0), hide(), moveBy(0.1, -2048, 0), show(), moveBy(P, 1024, 0)})));
        at(Cast(CloudB0 + 2 * i))->runAction(forever(
            seq({moveBy(P, 1024, 0), moveBy(P, 1024, 0), hide(), moveBy(0.1, -2048, 0), show()})));
    }
    auto sunWalk = [] {
        return seq({repeat(5, seq({moveBy(0.75, 55, 0), moveBy(0.75, 55, 0)})),
                    repeat(5, seq({moveBy(0.75, -55, 0), moveBy(0.75, -55, 0)}))});
    };
    at(SunFace)->runAction(sunWalk());
    at(SunRays)->runAction(spawn({rotateBy(15, 600), sunWalk()}));

    auto shuffle = [](float m) {  // m = -1: the raccoon's mirror image
        return seq({repeat(5, seq({moveBy(0.5, -10 * m, 0), moveBy(0.5, 10 * m, 0)})),
                    repeat(6, seq({jumpBy(0.83, -25 * m, 0, 30, 1), jumpBy(0.83, 25 * m, 0, 15, 1)}))});
    };
    at(Rabbit)->runAction(shuffle(1));
    at(Raccoon)->runAction(shuffle(-1));
    at(Flower1Head)->runAction(rotateBy(15, 1440));
    at(Flower2Head)->runAction(rotateBy(15, -1440));

    at(Star1)->runAction(seq({delay(14), sineInOut(fadeIn(0.5))}));
    at(Star2)->runAction(seq({delay(14.3), sineInOut(fadeIn(0.5))}));
    at(Star3)->runAction(seq({delay(14.55), sineInOut(fadeIn(0.5))}));
    at(Light)->runAction(seq({delay(14.55), sineInOut(fadeIn(0.5))}));
}

void Song::frame1() { verse1(1); }
void Song::frame1_add() { verse1(2); }

void Song::verse1(int mode) {
    hurufMode = mode;
    for (int i = 0; i < 4; ++i) showLine(verse1_[i], kVerse1Lyrics[i]);

    auto sunDance = [] {
        auto sway = [](float dx) { return repeat(3, seq({jumpBy(0.81, dx, 0, 7, 1), jumpBy(0.81, -dx, 0, 7, 1)})); };
        auto pulse = [] { return repeat(3, seq({scaleTo(0.81, 0.9f), scaleTo(0.81, 1)})); };
        return seq({sway(20), sway(-20), pulse(), pulse()});
    };
    at(SunFace)->runAction(sunDance());
    at(SunRays)->runAction(rotateBy(19.44, 720));
    at(SunRays)->runAction(sunDance());

    if (mode == 1) {
        at(Flower1Head)->runAction(rotateBy(19.44, 1800));
        at(Flower2Head)->runAction(rotateBy(19.44, -1800));
    } else {
        at(Flower1Head)->setPicture(picture("Scene1BungaKepala2.png"));
        at(Flower2Head)->setPicture(picture("Scene1BungaKepala2.png"));
        at(Flower1Head)->runAction(rotateBy(19.44, -1800));
        at(Flower2Head)->runAction(rotateBy(19.44, 1800));
    }
    flowers(leafBeat, 20);

    auto onBeat = [] {
        return repeat(6, seq({jumpBy(0.405, -20, 0, 25, 1), delay(0.405), jumpBy(0.405, 20, 0, 25, 1), delay(0.405)}));
    };
    auto offBeat = [] {
        return repeat(6, seq({delay(0.405), jumpBy(0.405, 20, 0, 25, 1), delay(0.405), jumpBy(0.405, -20, 0, 25, 1)}));
    };
    at(Rabbit)->runAction(seq({onBeat(), onBeat()}));
    at(Raccoon)->runAction(seq({offBeat(), offBeat()}));

    if (mode == 1) {
        at(Star1)->runAction(forever(seq({scaleTo(0.5, 0.8f), scaleTo(0.5, 1)})));
        at(Star2)->runAction(forever(seq({scaleTo(0.5, 1), scaleTo(0.5, 0.8f)})));
        at(Star3)->runAction(forever(seq({scaleTo(0.5, 0.8f), scaleTo(0.5, 0.6f)})));
    } else {
        at(Star1)->runAction(rotateBy(20, 1440));
        at(Star2)->runAction(rotateBy(20, -1440));
        at(Star3)->runAction(rotateBy(20, 1200));
    }
    at(Light)->runAction(forever(seq({rotateTo(0.5, 5), rotateTo(0.5, -5)})));

    for (int i = 0; i < 26; ++i) {
        A leap = callN(this, &Song::AnimasiHuruf);
        at(Cast(LetterA + i))->runAction(kLetterAt[i] > 0 ? seq({delay(kLetterAt[i]), leap}) : leap);
    }
}

void Song::AnimasiHuruf(eng::Node* letter) {
    if (hurufMode != 1 && hurufMode != 2) return;
    A leap = seq({show(), spawn({jumpBy(1, 0, 0, 250, 1), fadeIn(0.2), seq({delay(0.4), fadeOut(0.6)})}), hide()});
    letter->runAction(hurufMode == 2 ? seq({call(this, &Song::Partikel), leap}) : leap);
}

void Song::Partikel() {
    auto* firework = eng::ParticleSystem::create(eng::ParticlePreset::Fireworks, 50);
    firework->setTexture(picture("Scene1PartikelBintang.png"));
    firework->setPosition(530, 286);
    firework->setStartColor({1, 1, 1, 1});
    firework->setStartColorVar({0, 0, 0, 0});
    firework->setEndColor({0.5f, 1, 0.5f, 1});
    firework->setEndColorVar({0, 0, 0, 0});
    firework->setDuration(0.5f);
    firework->setAngle(450);
    firework->setTangentialAccel(0);
    firework->setTangentialAccelVar(200);
    firework->setRadialAccel(-50);
    firework->setSpeed(100);
    firework->setSpeedVar(150);
    firework->setLife(0.2f);
    firework->setPosVar({100, 50});
    firework->setBlendAdditive(false);
    firework->setAutoRemoveOnFinish(true);
    addChild(firework, 0);
}

void Song::frame2() { verse2(false); }
void Song::frame2_add() { verse2(true); }

void Song::verse2(bool again) {
    for (int i = 0; i < 2; ++i) showLine(verse2_[i], kVerse2Lyrics[i]);
    for (Cast c : {Star1, Star2, Star3, BoxBack, BoxFront, Light}) at(c)->runAction(fadeOut(0.3));

    at(SunFace)->runAction(seq({moveBy(8, 1000, 0), call(this, &Song::GantiGambar), place(-92, 571), moveBy(2, 300, 0)}));
    at(SunRays)->runAction(seq({spawn({moveBy(8, 1000, 0), rotateBy(8, 400)}), place(-92, 571),
                                spawn({moveBy(2, 300, 0), rotateBy(2, 100)})}));

    // Since the interlude each sprite shows the other animal, so they rise from each other's place.
    const float rabbitFrom = again ? -55 : -21, raccoonFrom = again ? -21 : -55;
    auto rise = [](float x, float y, float m) {
        return seq({place(x, y), easeIn(moveBy(0.5, 0, 130), 0.3f),
                    repeat(4, seq({moveBy(0.59, -40 * m, 0), jumpBy(0.59, 0, 0, 30, 1), moveBy(0.59, 40 * m, 0),
                                   jumpBy(0.59, 0, 0, 30, 1)}))});
    };
    at(Rabbit)->setZOrder(1);
    at(Raccoon)->setZOrder(1);
    at(Rabbit)->runAction(rise(901, rabbitFrom, 1));
    at(Raccoon)->runAction(rise(133, raccoonFrom, -1));

    childrenDance();

    if (again) PartikelBunga();
    const float sign = again ? -1 : 1;
    at(Flower1Head)->runAction(rotateBy(10, 1080 * sign));
    at(Flower2Head)->runAction(rotateBy(10, -1080 * sign));
    flowers(leafSteps, 20 * sign);
}

void Song::childrenDance() {
    dance(BoyHead, seq({bob(), beatJumps()}));
    dance(BoyRightHand, seq({swing(15), spawn({beatJumps(), swing(15)})}));
    dance(BoyLeftHand, seq({swing(-15), spawn({beatJumps(), swing(-15)})}));
    dance(BoyBody, seq({delay(5), beatJumps()}));
    dance(BoyShadow);
    dance(GirlHead, seq({bob(), offBeatJumps()}));
    dance(GirlRightHand, seq({swing(-15), spawn({offBeatJumps(), swing(-15)})}));
    dance(GirlLeftHand, seq({swing(15), spawn({offBeatJumps(), swing(15)})}));
    dance(GirlLegs, seq({swing(-10), spawn({offBeatJumps(), swing(-10)})}));
    dance(GirlBody, seq({delay(5), offBeatJumps()}));
    dance(GirlShadow);
}

// The part fades in and sways (the callN), and its own moves start at the same moment.
void Song::dance(Cast part, A own) {
    A sway = isBoy(part) ? callN(this, &Song::AnimasiTobiLum) : callN(this, &Song::AnimasiZuli);
    at(part)->runAction(own ? seq({sway, own}) : sway);
}

void Song::AnimasiTobiLum(eng::Node* part) {
    part->runAction(fadeIn(0.3));
    part->runAction(repeat(5, seq({moveBy(0.5, 20, 8), moveBy(0.5, -20, -8)})));
}

void Song::AnimasiZuli(eng::Node* part) {
    part->runAction(fadeIn(0.3));
    part->runAction(repeat(5, seq({moveBy(0.5, -20, -8), moveBy(0.5, 20, 8)})));
}

void Song::GantiGambar() {
    ++tambah;
    if (tambah == 1)
        at(SunFace)->setPicture(picture("Scene1MatahariKepala2.png"));
    else if (tambah == 2)
        at(SunFace)->setPicture(picture("Scene1MatahariKepala.png"));
}

void Song::frametengah1() {
    for (int c = BoyShadow; c <= GirlLeftHand; ++c) at(Cast(c))->runAction(fadeTo(0.3, 0));
    at(BoxBack)->runAction(fadeTo(0.3, 255));
    at(BoxFront)->runAction(fadeTo(0.3, 255));

    // The flip comes after the picture change, which would clear it.
    at(Rabbit)->setZOrder(-1);
    at(Raccoon)->setZOrder(-1);
    at(Rabbit)->setPosition(901, 295);
    at(Rabbit)->setPicture(picture("Scene1Rakun.png"));
    at(Raccoon)->setPosition(133, 329);
    at(Raccoon)->setPicture(picture("Scene1Kelinci.png"));
    at(Rabbit)->setFlipX(true);
    at(Raccoon)->setFlipX(true);

    auto sway = [] { return repeat(5, seq({jumpBy(1, 20, 0, 10, 1), jumpBy(1, -20, 0, -10, 1)})); };
    at(SunFace)->runAction(seq({sway(), delay(0.1)}));
    at(SunRays)->runAction(spawn({rotateBy(10, 600), sway()}));

    auto shuffle = [](float m) { return repeat(10, seq({moveBy(0.5, -10 * m, 0), moveBy(0.5, 10 * m, 0)})); };
    at(Rabbit)->runAction(shuffle(1));
    at(Raccoon)->runAction(shuffle(-1));
    at(Flower1Head)->runAction(rotateBy(10, -1080));
    at(Flower2Head)->runAction(rotateBy(10, 1080));

    at(Star1)->runAction(seq({delay(9), sineInOut(fadeIn(0.5))}));
    at(Star2)->runAction(seq({delay(9.3), sineInOut(fadeIn(0.5))}));
    at(Star3)->runAction(seq({delay(9.55), sineInOut(fadeIn(0.5))}));
    at(Light)->runAction(seq({delay(9.55), sineInOut(fadeIn(0.5))}));
}

void Song::PartikelBunga() {
    auto burst = [this](Point at, eng::Color4F colour, float spin) {
        auto* p = eng::ParticleSystem::create(eng::ParticlePreset::Explosion);
        p->setTexture("gfx/crystal.png");
        p->setPosition(at);
        p->setDuration(10);
        p->setAngle(270);
        p->setStartColor(colour);
        p->setBlendAdditive(true);
        p->setStartSpin(spin);
        p->setSpeed(50);
        p->setLife(0.3f);
        p->setAutoRemoveOnFinish(true);
        return p;
    };
    // The pair before runs on until it removes itself; the field lets go of it here.
    flowerParticleLeft = burst({122, 162}, {0.2f, 0.3f, 0.8f, 1}, 720);
    addChild(flowerParticleLeft.get(), 0);
    at(Flower1Head)->setZOrder(1);
    at(Flower2Head)->setZOrder(1);
    flowerParticleRight = burst({922, 162}, {0.5f, 0.8f, 0.2f, 1}, -720);
    addChild(flowerParticleRight.get(), 0);
    at(Flower1Head)->setZOrder(1);
    at(Flower2Head)->setZOrder(1);
    at(Rabbit)->setZOrder(1);
    at(Raccoon)->setZOrder(1);
}

void Song::frameEnd() {
    at(Flower1Head)->setPicture(picture("Scene1BungaKepala3.png"));
    at(Flower2Head)->setPicture(picture("Scene1BungaKepala3.png"));
    PartikelBunga();

    auto pulses = [] {
        auto p = [] { return repeat(3, seq({scaleTo(0.5, 1.2f), scaleTo(0.5, 1)})); };
        return seq({p(), p()});
    };
    at(Flower1Head)->runAction(rotateBy(6, -720));
    at(Flower1Head)->runAction(pulses());
    at(Flower2Head)->runAction(rotateBy(6, 720));
    at(Flower2Head)->runAction(pulses());
    flowers(leafEnd, -20);

    // The girl mirrors the boy.
    for (Cast c : {BoyHead, BoyBody}) at(c)->runAction(endHop(1));
    at(BoyRightHand)->runAction(spawn({endHop(1), swing(15)}));
    at(BoyLeftHand)->runAction(spawn({endHop(1), swing(-15)}));
    at(BoyShadow)->runAction(endGlide(1));
    for (Cast c : {GirlHead, GirlBody}) at(c)->runAction(endHop(-1));
    at(GirlRightHand)->runAction(spawn({endHop(-1), swing(-15)}));
    at(GirlLeftHand)->runAction(spawn({endHop(-1), swing(15)}));
    at(GirlLegs)->runAction(spawn({endHop(-1), swing(-10)}));
    at(GirlShadow)->runAction(endGlide(-1));

    auto leave = [](float m) {
        return seq({repeat(4, seq({moveBy(0.5, -40 * m, 0), moveBy(0.5, 40 * m, 0)})), jumpBy(2, 300 * m, 0, 20, 4)});
    };
    at(Rabbit)->runAction(leave(1));
    at(Raccoon)->runAction(leave(-1));

    at(SunRays)->setZOrder(-2);
    at(SunFace)->setZOrder(-2);
    at(SunRays)->runAction(rotateBy(6, 300));
    for (Cast c : {SunRays, SunFace})
        at(c)->runAction(seq({moveBy(4, 300, -50), spawn({scaleTo(2, 0.7f), moveBy(2, 200, -250)})}));
}

void Song::finishExtras() {
    if (flowerParticleLeft) flowerParticleLeft->stopSystem();
    if (flowerParticleRight) flowerParticleRight->stopSystem();
    for (int c = CloudA0; c <= CloudB3; ++c) {
        at(Cast(c))->stopAllActions();
        at(Cast(c))->runAction(sineOut(moveBy(0.5, 10, 0)));
    }
}

void Song::flowers(A (*leafPattern)(float), float a) {
    at(Flower1Leaf1)->runAction(leafPattern(a));
    at(Flower2Leaf2)->runAction(leafPattern(a));
    at(Flower1Leaf2)->runAction(leafPattern(-a));
    at(Flower2Leaf1)->runAction(leafPattern(-a));
}
