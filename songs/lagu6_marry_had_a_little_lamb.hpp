#pragma once
// Song 6, "Mary Had A Little Lamb": three pictures built at once and swapped by short
// cross-fades. Verse 1 on the farm (Mary and the lamb sway, hop off and come back, flower
// bursts), verse 2 in the classroom (dancing board letters, stars, the lamb's trot, letter
// bursts), verse 3 in the teacher's classroom (Mary and the lamb walk in, a crystal rain), and
// a short coda back on the farm. Only what differs from the skeleton is here.
#include <array>

#include "songs/song_layer.hpp"

class Lagu6MarryHadALittleLamb : public SongOf<Lagu6MarryHadALittleLamb> {
public:
    // The cast in the order it is added to the layer; each picture's sprites lie in one run.
    enum Cast {
        // picture 1, the farm: scenery (z 0)
        FarmBackground, CloudA1, CloudB1, CloudA2, CloudB2, CloudA3, CloudB3, FrontField,
        HaystackShadow, RakeShadow, MilkCanShadow, PigShadow, MaryFarmShadow, Sky, Rooster,
        Flower1LeftLeaf, Flower1RightLeaf, Flower1Stem, Flower1Head,
        Flower2LeftLeaf, Flower2RightLeaf, Flower2Stem, Flower2Head,
        Flower3LeftLeaf, Flower3RightLeaf, Flower3Stem, Flower3Head,
        Windmill, MilkCan,
        // the farm's characters and props (z 2)
        MaryHair, MaryBody, MaryHead, LambBody, LambHead, LambLeg1, LambLeg2, LambLeg3, LambLeg4,
        MaryHand, PigBody, PigHead, Haystack, Rake,
        // picture 2, the classroom (z 0)
        ClassBackground, TobiShadow, ClassMaryShadow,
        StarRightTop1, StarRightTop2, StarRightTop3, StarRightBottom,
        StarLeftTop1, StarLeftTop2, StarLeftBottom,
        Letter1, Letter2, Letter3, Letter4, Letter5,
        BellLeft, BellRight, Clock, Apple, ShelfBook1, ShelfBook2, ShelfBook3, ShelfBook4, ShelfBook5,
        TobiRightHand, TobiLeftHand, TobiBody, TobiHead,
        ClassMaryHair, ClassMaryRightHand, ClassMaryLeftHand, ClassMaryBody, ClassMaryHead,
        ClassLambBody, ClassLambHead,
        YelsaHead, GajHead, DudaHead, ZullyHead, DorviHead,
        // picture 3, the teacher's classroom: background and shapes (z 0)
        TeacherBackground, TeacherShadow, WalkMaryShadow, WalkLambShadow,
        StarShape, SquareShape, CircleShape, TriangleShape,
        // its characters and props (z 2)
        TeacherHand, TeacherBody, TeacherHead, WalkLambBody, WalkLambHead,
        WalkMaryBody, WalkMaryHair, WalkMaryHead, WalkMaryHand,
        Eraser, Ladder, Desk1, Desk2, DeskBook1, DeskBook2, DeskBook3, DeskBook4,
        CastCount
    };
    static constexpr int kLines = 8;  // lines A to H of a verse

    Lagu6MarryHadALittleLamb();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frame3();
    void frameEnd();

    void opacity1();
    void opacity2();
    void opacity3();

    void MaryJalan();
    void Animasi1_frame1(eng::Node* node);
    void Animasi_frameEnd(eng::Node* node);
    void PartikelBunga();
    void AnimasiTobi_frame2(eng::Node* node);
    void AnimasiMarry_frame2(eng::Node* node);
    void PartikelTupit();
    void PartikelAtap();
    // Built though nothing calls them: a sway, then eight side hops.
    void AnimasiMarry_frame3(eng::Node* node);
    void AnimasiLamb_frame3(eng::Node* node);
    void AnimasiGuru_frame3(eng::Node* node);

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    // verse 1 to 3, line 0 (A) to 7 (H)
    const LyricLine& verseLine(int verse, int line) const { return verses_[verse - 1][line]; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void showVerse(int verse);
    void fadeRun(Cast first, Cast last, eng::FiniteAction* (*fade)(double));

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<std::array<LyricLine, kLines>, 3> verses_{};
};
