#pragma once
// Song 10, the wheels on the bus: a bus seen from its side with the driver and three passengers
// at its windows. It never moves while it drives: four sceneries (road, flower garden, fans,
// meadow) scroll right behind it, smoke leaves its exhaust, an aeroplane and a zeppelin cross the
// sky; it stands in the garden and the meadow, and at the end the road comes back and the bus
// drives off. Each verse swaps the passengers' pictures by short cross-fades.
#include <array>

#include "songs/song_layer.hpp"

class Lagu10WheelOnTheBus : public SongOf<Lagu10WheelOnTheBus> {
public:
    // The cast in the order it is added to the layer.
    enum Cast {
        // sky and sceneries
        Background, Road1, Road2, Garden, FanScenery1, FanScenery2, Meadow1, Meadow2, Sky,
        CloudA1, CloudB1, CloudA2, CloudB2, CloudA3, CloudB3, SunRays, SunFace, Plane, Zeppelin,
        // the bus and its passengers
        BusShadow, BusInside, TobiLumBody, ZullyBody, DorviBody, DriverHead1, DriverHand, DriverHead2,
        TobiLumHead2, TobiLumHand2, ZullyHead2, ZullyHand2, DorviHead2, DorviHand2, DoorWindow1, DoorWindow2,
        Door, Wheel1, Wheel2, TobiLumHead1, ZullyHead1, DorviHead1, Window1, Window2, Window3, BusBody, Horn,
        Smoke, Hand1, Hand2, Hand3, RoadFront1, RoadFront2,
        // the garden
        GardenFront, Flower1Leaf1, Flower1Leaf2, Flower1Stem, Flower1Head, Flower2Leaf1, Flower2Leaf2, Flower2Stem,
        Flower2Head,
        // verse 3 and the fans: stem k then fan k
        TobiLumHead3, Note, ZullyHead3, DorviHead3, FanFront1, FanFront2,
        FanStem1, Fan1, FanStem2, Fan2, FanStem3, Fan3, FanStem4, Fan4, FanStem5, Fan5, FanStem6, Fan6,
        // the meadow (z 2)
        MeadowFront1, MeadowFront2, TobiLumHead4, RabbitHead, Frog, ZullyHead4, DorviHead4,
        CastCount
    };

    Lagu10WheelOnTheBus();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frame3();
    void frame4();
    void frameEnd();
    void opacity1();
    void opacity2();
    void opacity3();
    void opacity4();

    void AsapKnlapot(float dt);
    void unscheduleAsap();
    void StopBackground();
    void RodaPutar();
    void PartikelBunga();
    void BusClosing(eng::Node* node);
    void Nadamuncul();
    void sTerompet();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    // verse 1 to 4, line 0 (A) to 6 (G; verse 4 ends at F)
    const LyricLine& lyricLine(int verse, int line) const;
    // The cloud scale choice of this build, 1 to 3.
    int cloudChoice() const { return cloudChoice_; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void run(std::initializer_list<Cast> sprites, eng::FiniteAction* (*move)());
    void fade(std::initializer_list<Cast> in, std::initializer_list<Cast> out);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, 7> verse1_{}, verse2_{}, verse3_{};
    std::array<LyricLine, 6> verse4_{};
    int cloudChoice_ = 1;
};
