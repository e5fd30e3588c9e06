#pragma once
// Song 4, "If You're Happy And You Know It": an elephant, Dorvi and Wekka dance in a party room
// through an intro, a clap verse, a stomp verse, the intro again, a hurray verse and a verse of
// all three, then hop together onto the end screen. Each verse has its own figure set (S1 clap
// and intro, S2 stomp, S3 hurray, S4 all three); one set shows at a time, swapped with short
// fades. The refrain line's hold depends on lirik1. Only what differs from the skeleton is here.
#include <array>

#include "songs/song_layer.hpp"

// How often the refrain line AllA has been shown in the current verse, for the whole process;
// every build of the layer and the start of verses 2 to 4 set it to 0.
extern int lirik1;

class Lagu4HappyAndYouKnowIt : public SongOf<Lagu4HappyAndYouKnowIt> {
public:
    enum Set { S1, S2, S3, S4, SetCount };
    enum Dancer { Elephant, Dorvi, Wekka, DancerCount };
    // The elephant's S3 right foot is its Feet, its left foot LeftFoot; S1 and S4 have no feet.
    enum Part { Body, Head, RightHand, LeftHand, Feet, LeftFoot, PartCount };

    // The scenery in adding order, then the shadows, the flashes and the figure parts by set,
    // dancer and part (the cast tables add those in the scene's own interleaved order).
    enum Cast {
        Background, BalloonCornerRight, BalloonCornerLeft, BalloonMiddle,
        GiftBack1, GiftBack2, GiftBack3, GiftBack4, GiftBack5,
        GiftFront1, GiftFront2, GiftFront3, GiftFront4, GiftFront5, GiftFront6, GiftFront7, GiftFront8,
        VaseLeft, VaseRight, FlowerLeft, Leaf1Left, Leaf2Left, FlowerRight, Leaf1Right, Leaf2Right,
        ShadowElephant, ShadowDorvi, ShadowWekka,
        FlashElephant, FlashDorvi, FlashWekka,
        FigureFirst,
        CastCount = FigureFirst + int(SetCount) * int(DancerCount) * int(PartCount)
    };
    static constexpr Cast figure(Set s, Dancer d, Part p) {
        return Cast(FigureFirst + (int(s) * int(DancerCount) + int(d)) * int(PartCount) + int(p));
    }
    static constexpr Cast shadow(Dancer d) { return Cast(ShadowElephant + int(d)); }
    static constexpr Cast flash(Dancer d) { return Cast(FlashElephant + int(d)); }

    // The lyric rows in adding order (pictures, then bars, in this order).
    enum Row { RowA, RowB, RowC, RowDUpper, RowDLower, RowAllA, RowAllB, RowCount };

    Lagu4HappyAndYouKnowIt();

    void statAwal() override;

    // The timeline's steps, in its order (frameIntro runs again before opacity2). The opacity
    // steps swap the sets: S2 to S1, S1 to S3, S3 to S4 (S1 to S2 opens frame2); opacity() with
    // no argument is the node's.
    using eng::Node::opacity;
    void LaguMasuk();
    void frameIntro();
    void frame1();
    void frame2();
    void opacity();
    void opacity2();
    void frame3();
    void opacity3();
    void frame4();

    // Lyric showings: AllA (LirikN), the verse row (LirikN_add1), AllB (LirikN_add2).
    void Lirik1();
    void Lirik2();
    void Lirik3();
    void Lirik4();
    void Lirik1_add1();
    void Lirik2_add1();
    void Lirik3_add1();
    void Lirik4_add1();
    void Lirik1_add2();
    void Lirik2_add2();
    void Lirik3_add2();
    void Lirik4_add2();
    // Bar resets: AllA; rows A, B, C, D-upper; AllB (1 to 3) and D-lower (4_add2).
    void LirikPercentage1();
    void LirikPercentage2();
    void LirikPercentage3();
    void LirikPercentage4();
    void LirikPercentage1_add1();
    void LirikPercentage2_add1();
    void LirikPercentage3_add1();
    void LirikPercentage4_add1();
    void LirikPercentage1_add2();
    void LirikPercentage2_add2();
    void LirikPercentage3_add2();
    void LirikPercentage4_add2();

    // Node routines, run through callN.
    void AnimasiGajIntro(eng::Node* node);
    void AnimasiDorviIntro(eng::Node* node);
    void AnimasiWekaIntro(eng::Node* node);
    void AnimasiVasFrame1a(eng::Node* node);
    void AnimasiVasFrame1b(eng::Node* node);
    void AnimasiCharaClosing(eng::Node* node);
    void PanggilChara();
    // Gift-box moves on the verse rhythm; nothing in the song calls them.
    void AnimasiKado1(eng::Node* node);
    void AnimasiKado2(eng::Node* node);
    void AnimasiKadoForegroundFrame1a(eng::Node* node);
    void AnimasiKadoForegroundFrame1b(eng::Node* node);
    void AnimasiKadoFrame2(eng::Node* node);

    void sClap();
    void sStomp();
    void sHore();
    void sDoAllThree();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    eng::Sprite* figureOf(Set s, Dancer d, Part p) const { return cast_[figure(s, d, p)]; }
    const LyricLine& lyric(Row r) const { return lines_[r]; }

protected:
    void resetCounters() override;
    void buildCast() override;
    eng::FiniteAction* timeline() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void lyricSequence(int verse);
    void showRefrain(void (Lagu4HappyAndYouKnowIt::*reset)());
    void showRow(Row row, const LyricTiming& timing, void (Lagu4HappyAndYouKnowIt::*reset)());
    void swapSets(Set out, Set in);
    void vaseGroup();
    void clapDance(Set set, bool withSound);
    void stompDance();
    void hurrayDance();
    void flashBlinks();

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, RowCount> lines_{};
};
