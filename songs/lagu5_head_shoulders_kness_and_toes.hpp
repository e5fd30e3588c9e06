#pragma once
// Song 5, "Head, Shoulders, Knees And Toes": a pond where the figure dances and strikes its four
// poses while plants and pond animals move on the beat, and a sky over it where the figure's
// eyes, ear, mouth and nose show in turn. Verse by verse the flowers change colour, the frog and
// swan swap sides and become two leaping fish; the figure bounds out to open the end screen.
// The cast are children of the layer; the song keeps no counters.
#include <array>

#include "engine/base/ref.hpp"
#include "songs/song_layer.hpp"

// The rows of the song's intro, pond-frame and sky-frame tables.
namespace lagu5 {
struct IntroRow;
struct PondRow;
struct SkyRow;
}  // namespace lagu5

class Lagu5HeadShouldersKnessAndToes : public SongOf<Lagu5HeadShouldersKnessAndToes> {
public:
    // The cast in the order it is added to the layer (all at z 0): picture 1, then picture 2.
    enum Cast {
        background1,
        flowerStemLeft, flowerLeaf1Left, flowerLeaf2Left, flowerHeadLeft,
        flowerStemRight, flowerLeaf1Right, flowerLeaf2Right, flowerHeadRight,
        sunflowerShadowLeft, sunflowerStemLeft, sunflowerPotLeft, sunflowerLeaf1Left, sunflowerLeaf2Left, sunflowerHeadLeft,
        sunflowerShadowRight, sunflowerStemRight, sunflowerPotRight, sunflowerLeaf1Right, sunflowerLeaf2Right, sunflowerHeadRight,
        figureShadow, idleFigure, poseHead, poseKnees, poseShoulder, poseToes,
        bush1Left, bush1Right, swanShadow, swan, lilyPad, frog,
        background2, sky, cloudA1, cloudB1, cloudA2, cloudB2, cloudA3, cloudB3, balloon, sunHead, sunRays,
        ear, eyes, mouth, nose, treeLeft, treeRight, apple1, apple2, apple3, apple4, bush2Left, bush2Right,
        CastCount
    };
    // The lyric rows: 1A and 1B are sung on picture 1, 2A and 2B on picture 2.
    enum Row { row1A, row1B, row2A, row2B, RowCount };

    Lagu5HeadShouldersKnessAndToes();

    void startState() override;

    // The timeline's calls, in its order: each verse is its intro, its flower swap, then pond,
    // sky and pond frames, with the switch back to picture 1 (outFrame2, inFrame1) before the
    // last pond frame; the verses after the first repeat the switch.
    void frameIntro1();
    void bunga1();
    void frameA1();
    void frameA1Add1();
    void frameB1();
    void frameB1Add();
    void outFrame2();
    void inFrame1();
    void frameA1Add2();
    void frameIntro2();
    void bunga2();
    void frameA2();
    void frameA2Add1();
    void frameB2();
    void frameB2Add();
    void frameA2Add2();
    void frameIntro3();
    void bunga3();
    void frameA3();
    void frameA3Add1();
    void frameB3();
    void frameB3Add();
    void frameA3Add2();
    void frameIntro4();
    void bunga4();
    void frameA4();
    void frameA4Add1();
    void frameB4();
    void frameB4Add();
    void frameA4Add2();
    void frameEnding();

    // Called by the frames: the switch to picture 2 that opens each sky frame, the fish resets
    // of the leaps, and the particle effects (particleFrameEnding is not called by the song).
    void outFrame1();
    void inFrame2();
    void ikan1();
    void ikan2();
    void particleFrame3();
    void particleFrame3Add();
    void particleFrame4();
    void particleFrame4Add();
    void particleNjajal();
    void particle1();
    void particleFrameEnding();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    const LyricLine& lyricRow(Row r) const { return rows_[r]; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void intro(const lagu5::IntroRow& row, bool ending);
    void pondFrame(const lagu5::PondRow& row);
    void skyFrame(const lagu5::SkyRow& row);
    void skyFollowUp();
    void flowerSwap(int n);
    void fishLeaps(int leaps, bool together, double frameTime);
    void placeAsBuilt(Cast first, Cast last);
    void flowerBursts(float duration);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, RowCount> rows_{};
};
