#pragma once
// Song 8, "Old MacDonald Had A Farm": the cow verse on the farm (the farmer, three cows, hopping
// haystacks, windmill, weather vane, clouds, four cows peeking in from the corners), an interlude,
// a short cross-fade to the farmyard, and the pig verse there (the farmer close up, a hen, a pig in
// the mud, three more pigs that come into view). One lyric line a frame, handed on line to line.
// Both pictures are built at once; the farmyard waits unseen over the farm.
#include <array>

#include "songs/song_layer.hpp"

class Lagu8OldMacDonaldHadAFarm : public SongOf<Lagu8OldMacDonaldHadAFarm> {
public:
    // The cast in the order it is added to the layer: picture 1 (the farm), then picture 2
    // (the farmyard), all at z 0. Clouds come in pairs A, B; haystacks are numbered.
    enum Cast {
        FarmBackground, SkyHigh, SkyLow, Field, FrontField,
        FarmCloudA1, FarmCloudB1, FarmCloudA2, FarmCloudB2, FarmCloudA3, FarmCloudB3, FarmCloudA4, FarmCloudB4,
        WeatherVane, Windmill, RakeShadow, FarmerShadow,
        FarmerRightHand, FarmerLeftHand, FarmerBody, FarmerHead,
        Cow1Shadow, Cow1Tail, Cow1Body, Cow1Head,
        Cow2Shadow, Cow2Body, Cow2Head,
        Cow3Shadow, Cow3Tail, Cow3Body, Cow3Head,
        Haystack1, Haystack2, Haystack3, Haystack4, Haystack5,
        Bush,
        YardBackground,
        YardCloudA1, YardCloudB1, YardCloudA2, YardCloudB2, YardCloudA3, YardCloudB3, YardCloudA4, YardCloudB4,
        HenBody, HenHead, HenWing,
        MudPigShadow, MudPigTail, MudPigBody, MudPigHead,
        EatingPigShadow, EatingPigBody, EatingPigHead, Trough,
        YardHaystack1, YardHaystack2, YardHaystack3,
        PopPigBody1, PopPigBody2, PopPigHead1, PopPigHead2,
        YardSky, CloseUpHead, CloseUpRightHand, CloseUpLeftHand,
        CastCount
    };
    static constexpr int kFarmFirst = FarmBackground, kFarmLast = Bush;
    static constexpr int kYardFirst = YardBackground, kYardLast = CloseUpLeftHand;
    static constexpr int kLines = 10;

    Lagu8OldMacDonaldHadAFarm();

    void startState() override;

    // The timeline's frames, in their order.
    void frameIntro1();
    void frame1A();
    void frame2A();
    void frame3A();
    void frame4A();
    void frame5A();
    void frame6A();
    void frame7A();
    void frame8A();
    void frame9A();
    void frame10A();
    void frameIntro2();
    void inFrame2();
    void frame1B();
    void frame2B();
    void frame3B();
    void frame4B();
    void frame5B();
    void frame6B();
    void frame7B();
    void frame8B();
    void frame9B();
    void frame10B();

    void MunculSapi();   // the four cows peeking in
    void GerakanBabi();  // the hidden pigs come into view
    // The cross-fade back to the farm; no frame calls it.
    void inFrame1();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    // Line n (1 to 10) of verse A (the farm) or B (the farmyard).
    const LyricLine& lineA(int n) const { return verseA_[n - 1]; }
    const LyricLine& lineB(int n) const { return verseB_[n - 1]; }
    // Cow i (0 to 3) of the last MunculSapi, or null before it ran.
    eng::Sprite* peekingCow(int i) const { return peekingCows_[i]; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(int c) const { return cast_[c]; }
    void sing(std::array<LyricLine, kLines>& verse, int n);
    void introDance(int more);
    void farmDance1();
    void farmyardDance1(int farmerFast, int henBodyFast, int henFast, bool henHops);
    void shortDance(float m);
    void crossFade(int fadeOutFirst, int fadeOutLast, int fadeInFirst, int fadeInLast);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, kLines> verseA_{}, verseB_{};
    std::array<eng::Sprite*, 4> peekingCows_{};
};
