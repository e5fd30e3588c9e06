#pragma once
// Song 9, "Row Row Row Your Boat": TobiLum and Zully row in the middle of the screen while the
// whole landscape scrolls past them to the right (endless 1024-wide strips, one-off passes, six
// flowers that change at each wrap and mushrooms sent at random along the bank). Four boat casts
// take turns, with a leaping fish, a crocodile and a lion; the last verse fades the sky and ends
// in sparkles. Only what differs from the skeleton is here; every sprite is a child of the layer.
#include <array>

#include "songs/song_layer.hpp"

class Lagu9RowRowRowYourBoat : public SongOf<Lagu9RowRowRowYourBoat> {
public:
    // The cast in the order it is added to the layer (z 0 unless noted).
    enum Cast {
        BackgroundAdd, Background,
        Cloud1A, Cloud1B, Cloud2A, Cloud2B, Cloud3A, Cloud3B, Cloud4A, Cloud4B,
        MountainsA, MountainsB, Smoke, House, MillTowerA, MillTowerB, FarBankA, FarBankB,
        DogTail, DogBody, DogHead, GoatA1, GoatA2, GoatB1, GoatB2, Sky1,
        MiddleBankA, MiddleBankB, BackBushesA, BackBushesB, FrontBushesA, FrontBushesB, TopA, TopB,
        Beetle, Sky2, BladeA, BladeB, Cow,
        Drop1, Drop2, Drop3, Drop4, Drop5, Drop6, Drop7,
        Fish,  // z 2
        Sky3, CrocRightHand, CrocLeftHand, CrocBody, Splash1, Splash2, Shout,
        // cast 3
        C3TobiBody, C3ZullyBody, C3Boat, C3TobiRightHand, C3TobiHead, C3TobiLeftHand,
        C3ZullyHead, C3ZullyRightHand, C3ZullyLeftHand, C3Paddle,
        WaterA, WaterB,  // z 2
        Lion, LilyPad, Frog, SwanBody, SwanHead,
        // cast 1
        C1TobiBody, C1TobiHead, C1ZullyBody, C1ZullyHead, C1Boat, C1TobiHand, C1ZullyHand,
        // cast 2
        C2TobiLeftArm, C2Paddle1, C2TobiFingers, C2TobiBody, C2TobiHead, C2ZullyBody, C2Boat,
        C2Paddle2, C2TobiRightArm, C2TobiShoulder, C2ZullyHead, C2ZullyLeftHand, C2ZullyRightHand,
        Leaf1, Leaf2, Leaf3, Leaf4, Leaf5, Leaf6,
        // cast 4 (its boat last)
        C4TobiBody, C4TobiHead, C4TobiRightHand, C4TobiLeftHand,
        C4ZullyBody, C4ZullyHead, C4ZullyRightHand, C4ZullyLeftHand, C4Boat,
        NearBankA, NearBankB,  // z 2
        // z 3: six flowers of four sprites each (stem, leaf 1, leaf 2, head)
        FlowerFirst, FlowerLast = FlowerFirst + 23,
        CastCount
    };
    enum FlowerPart { Stem, Leaf1Part, Leaf2Part, Head };
    static constexpr int kFlowers = 6;
    static constexpr int kJamurSlots = 30;

    Lagu9RowRowRowYourBoat();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frameTengah();
    void frame3();
    void frame4();
    void frameTengah2();
    void frame1_loop1();
    void frame1_loop2();

    void opacity1();
    void opacity2();
    void opacity3();
    void opacity4();

    void CreateJamur();
    void updatemandek();
    void Visib(eng::Node* node);
    void RataVisib();
    void GantiWarnaBunga_all(eng::Sprite* head);
    void GantiWarnaBunga1(eng::Sprite* head);
    void GantiWarnaBunga2(eng::Sprite* head);
    void GantiWarnaBunga3(eng::Sprite* head);

    void AnimasiKapalframe2(eng::Node* node);
    void AnimasiLompatFrame4(eng::Node* node);
    void AnimasiAnjingframe1(eng::Node* node);

    void PartikelAirIkan();
    void PartikelAirIkan2();
    void PartikelTengah();
    void PartikelClosing();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    // Flower 0 to 5, one of its four sprites.
    eng::Sprite* flower(int i, FlowerPart part) const { return cast_[FlowerFirst + 4 * i + part]; }
    // Lyric picture 1 to 4, line 0 (A) to 3 (D).
    const LyricLine& lyricLine(int picture, int i) const { return lines_[picture - 1][i]; }
    int getJamurCount() const { return jamurCount; }
    bool isJamurOn() const { return jamurOn; }
    eng::Sprite* jamurSlot(int i) const { return jamurSlots[i]; }

protected:
    void resetCounters() override;
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(int c) const { return cast_[c]; }
    void showVerse(int picture);
    void cast1Rowing();
    void cast2Rowing(int n);
    void fishLeaps(eng::FiniteAction* lead, bool andBack);
    void fishSplash(float dx);
    eng::FiniteAction* K();
    eng::FiniteAction* L();
    eng::FiniteAction* D();

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<std::array<LyricLine, 4>, 4> lines_{};
    std::array<eng::Sprite*, kJamurSlots> jamurSlots{};  // written for each spawn, never read
    int jamurCount = 0;
    bool jamurOn = true;
};
