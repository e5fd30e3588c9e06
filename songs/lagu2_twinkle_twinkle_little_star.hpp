#pragma once
// Song 2, "Twinkle Twinkle Little Star", told in three pictures built together and swapped by
// short cross-fades: a night garden where Wekka watches a star glide in, an evening sky where
// she rides it off in four loops, and outer space where she floats among planets and 26
// twinkles. Each picture comes twice, with an interlude and an ending in space. Only what
// differs from the skeleton is here; every node is a child of the layer.
#include <array>

#include "engine/particles/particle_look.hpp"
#include "songs/song_layer.hpp"

class Lagu2TwinkleTwinkleLittleStar : public SongOf<Lagu2TwinkleTwinkleLittleStar> {
public:
    // The cast in the order it is added to the layer (the lyric lines and the 26 twinkles of
    // space are added between them, where the tables say).
    enum Cast {
        // picture 1, the garden (z 0)
        GardenBackground, WekkaRightHand, WekkaLeftHand, WekkaHead, StarGlow, Star, StarSpark,
        Flower1, Flower2, Flower3, Flower4, Flower5,
        Chameleon1, Chameleon2, BirdTail, BirdBody, BirdWing,
        Firefly1, FireflyGlow1, Firefly2, FireflyGlow2,
        // picture 2, the evening sky (z 0, the trees at z 2)
        SkyBackground, SkyUpper, SkyLower, Cloud1, Cloud2, Cloud3,
        SkyTwinkle1, SkyTwinkle2, SkyTwinkle3, SkyTwinkle4, SkyTwinkle5, SkyTwinkle6, SkyTwinkle7,
        FlyerRightLeg, FlyerLeftLeg, FlyerRightHand, FlyerBody, FlyerLeftHand, FlyerHead,
        WekkaIdle, RideStarGlow, RideStar, House, Spider, Squirrel1, Squirrel2, Squirrel3, Squirrel4,
        Tree1, Tree2,
        // picture 3, space (z 2, then z 3)
        SpaceBackground, SpaceSkyUpper, SpaceSkyLower,
        BackCloud1, BackCloud2, MiddleCloud,
        FloaterLeftHand, FloaterRightLeg, FloaterLeftLeg, FloaterBody, FloatStarGlow, FloatStar,
        FloaterHead, FloaterRightHand,
        JupiterGlow, Jupiter, CornerCloudRight, CornerCloudLeft, FrontCloud,
        MarsGlow, SaturnGlow, UranusGlow, Mars, Saturn, Uranus, UranusRing,
        CastCount
    };
    static constexpr int kTwinkles = 26;

    Lagu2TwinkleTwinkleLittleStar();

    void statAwal() override;

    // The timeline's frames.
    void frameIntro();
    void frame1();
    void frame2();
    void frame3();
    void frameTengah();
    void frame1_add();
    void frame2_add();
    void frame3_add();
    void frameEnd();

    // Cross-fades: garden to sky, sky to space, space back to the garden.
    void opacity1();
    void opacity2();
    void opacity3();

    // Picture 1.
    void PartikelIntro();
    void PartikelFrame1();
    void PartikelFrame1_add();
    void AnimasiBurungframeIntro(eng::Node* node);
    void AnimasiBungklonChange();
    // Picture 2.
    void AnimasiWekkaTerbang();
    void PartikelFrame2_add();
    // Picture 3.
    void AnimasiWekkaTerbang2();
    void AnimasiWekkaTerbang3();
    void AnimasiWekkaNaik(eng::Node* node);
    void AnimasiWekkaNaik2(eng::Node* node);
    void AnimasiWekkaNaik3(eng::Node* node);
    void AnimasiGlowPlanet(eng::Node* node);
    void PartikelFrameTengah();
    void PartikelFrame3_add();
    void PartikelFrameClosing();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    eng::Sprite* twinkle(int i) const { return kelip[static_cast<std::size_t>(i)]; }
    eng::Point twinklePos(int i) const { return kelipPos[static_cast<std::size_t>(i)]; }
    // Line i (0 = A, 1 = B) of picture 1, 2 or 3.
    const LyricLine& line(int picture, int i) const {
        return lines_[static_cast<std::size_t>(picture - 1)][static_cast<std::size_t>(i)];
    }
    int getBungklonCount() const { return bungklonCount; }

protected:
    void resetCounters() override;
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void buildTwinkles();
    void startSkyLoops();
    void verse1(bool again);
    void verse2(bool again);
    void verse3(bool again);
    void starSparks(const eng::ParticleLook& look, eng::FiniteAction* path);
    eng::ParticleSystem* riderSparks(const eng::ParticleLook& look, int z,
                                     void (Lagu2TwinkleTwinkleLittleStar::*path)(eng::Node*));
    void riderPaths(void (Lagu2TwinkleTwinkleLittleStar::*path)(eng::Node*));
    void spaceClouds(bool ending);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<std::array<LyricLine, 2>, 3> lines_{};
    // Where the twinkles of space stand; only the first 26 entries are ever set or read.
    std::array<eng::Point, 30> kelipPos{};
    std::array<eng::Sprite*, kTwinkles> kelip{};
    int bungklonCount = 1;  // the chameleon's colour step
};
