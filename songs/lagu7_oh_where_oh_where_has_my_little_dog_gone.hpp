#pragma once
// Song 7, "Oh Where Has My Little Dog Gone": three pictures, all built at once and swapped by
// 0.2 s cross-fades over one base background and eight drifting clouds. Picture 3 (the boy and
// his dog under a sun) opens the song, comes back for the interlude and ends it; picture 1 (the
// boy alone, a question mark, a dog leaping across) and picture 2 (the dog's garden, a butterfly,
// a smoking chimney) take turns for the verses. The cast are children of the layer.
#include <array>

#include "songs/song_layer.hpp"

namespace eng {
struct ParticleLook;
}

class Lagu7OhWhereOhWhereHasMyLittleDogGone : public SongOf<Lagu7OhWhereOhWhereHasMyLittleDogGone> {
public:
    // The cast in the order it is added to the layer (all at z 0).
    enum Cast {
        // the base background and picture 1's scenery
        Base, Pic1Background, Pic1Ground, Pic1BoyShadow, Pic1Windmill, Pic1Sky, Pic1SunFace, Pic1SunRays,
        Flower1Stem, Flower1LeftLeaf, Flower1RightLeaf, Flower1Head,
        Flower2Stem, Flower2LeftLeaf, Flower2RightLeaf, Flower2Head,
        RunningDog, Pic1DogTail,
        // picture 2's scenery
        Pic2Background, Pic2Middle, Tree1, Tree2, Tree3, Tree4, Tree5, Pic2Foreground, Pic2Sky, Smoke, Kite, House, Butterfly,
        Flower3Stem, Flower3LeftLeaf, Flower3RightLeaf, Flower3Head,
        Flower4Stem, Flower4LeftLeaf, Flower4RightLeaf, Flower4Head,
        Beetle,
        // picture 3's back and the clouds (pair k is Ak, Bk)
        Pic3Background, Pic3Sky, Pic3DogShadow, Pic3BoyShadow,
        CloudA1, CloudB1, CloudA2, CloudB2, CloudA3, CloudB3, CloudA4, CloudB4,
        // picture 1's boy (and a dog of its own that never shows)
        BoyRightHand, BoyLeftHand, Pic1DogBody, Pic1DogHead, BoyBody, BoyHead, Question,
        // picture 2's dog
        DogTail, DogShadow, DogRightHindLeg, DogRightFrontLeg, DogBody, DogHead, DogLeftHindLeg, DogLeftFrontLeg,
        DogTongue, DogMouth, DogRightEar, DogLeftEar,
        // picture 3's dog, sun, boy and garden
        Pic3DogTail, Pic3DogBody, Pic3DogHead, Pic3SunFace, Pic3SunRays,
        Pic3BoyUpperArm, Pic3BoyLeftHand, Pic3BoyBody, Pic3BoyHead, Pic3BoyWavingHand,
        Pic3Windmill, Pic3Tree1, Pic3Tree2,
        Flower5Stem, Flower5LeftLeaf, Flower5RightLeaf, Flower5Head,
        CastCount
    };

    Lagu7OhWhereOhWhereHasMyLittleDogGone();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frameTengah();
    void frame1_add1();
    void frame2_add1();
    void frame1_add2();
    void frame2_add2();
    void frameEnd();

    // Cross-fades: 1 picture 3 -> 1, 2 picture 1 -> 2, 3 picture 2 -> 3, 4 picture 2 -> 1.
    void opacity1();
    void opacity2();
    void opacity3();
    void opacity4();

    void AnimasiTobiFrameIntro(eng::Node* node);
    void AnimasiDogyFrameIntro(eng::Node* node);
    void AnimasiTobiFrameEnd(eng::Node* node);
    void AnimasiDogyFrameEnd(eng::Node* node);
    // Nothing in the song calls these four.
    void AnimasiDog1(eng::Node* node);
    void AnimasiDog2(eng::Node* node);
    void AnimasiDogFrame2(eng::Node* node);
    void AnimasiAwanFrame2(eng::Node* node);

    // The butterfly's wings from sheet 0, 1 or 2 (autoreleased); null for any other index.
    eng::FiniteAction* getAnimate(int index);

    void PartikelBungaFrame1();
    void PartikelBungaFrame2();
    void Partikel1();
    void Partikel2();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    const LyricLine& picture1Line(int i) const { return picture1_[i]; }
    const LyricLine& picture2Line(int i) const { return picture2_[i]; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void startRunningDog();
    void introDance();
    void picture1Verse(float windmillTurn);
    void picture1Pictures(const char* sunFace, const char* flowerHeads);
    void picture2Start(int sheet);
    void picture2Pictures(const char* beetle, const char* flowerHeads);
    void picture2Verse(bool treesHop);
    void flowerBurst(Cast head, const eng::ParticleLook& look);
    void rain(int particles);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, 3> picture1_{};
    std::array<LyricLine, 3> picture2_{};
};
