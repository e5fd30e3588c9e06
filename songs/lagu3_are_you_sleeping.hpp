#pragma once
// Song 3, "Are You Sleeping": one bedroom by day. Each of the three verses has a sleeping half
// (DudaTarvo asleep, Fenrik swaying by the bed) and a woken half (the clock leaps into two light
// rays and rings, DudaTarvo sits up startled, Fenrik dances); the toys change between verses, and
// in the ending both boys play, the toys bounce and the curtains stretch across the window.
// Only what differs from the skeleton is here; the cast are children of the layer.
#include <array>

#include "songs/song_layer.hpp"

class Lagu3AreYouSleeping : public SongOf<Lagu3AreYouSleeping> {
public:
    // The cast in the order it is added to the layer (the sleeping-half lyric lines come between
    // Lamp and SmallBall, the woken-half lines after Anger).
    enum Cast {
        Sky, SunFace, SunRays, Cloud, Bedroom, Field, CurtainLeft, CurtainRight,
        FenrikHand1, FenrikBody, FenrikShadow, FenrikHead,  // standing Fenrik
        Bed, Certificate, Pillow, SleepingHead, Blanket, FenrikHand2,
        Yoyo, Table, CarShadow, Car, Photo, Guitar,
        ClockShadow, Light1, Light2, ClockBell1, ClockBell2, ClockBody, Box, Lamp,
        SmallBall, Stick, Racket,
        DanceRightHand, DanceBody, DanceHead, DanceLeftHand,  // dancing Fenrik
        Bag, BallShadow, Ball,
        WokenRightHand, WokenLeftHand, WokenBody, WokenFeet, WokenHead,  // woken DudaTarvo
        PlayFenrikBody, PlayFenrikRightHand, PlayFenrikLeftHand, PlayFenrikHead,
        PlayLeftHand, PlayBody, PlayHead, PlayRightHand, PlayRightLeg, PlayLeftLeg,  // playing DudaTarvo
        Startle1, Startle2, Anger,
        CastCount
    };

    Lagu3AreYouSleeping();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frame1_loop();
    void frame2_loop();
    void frame1_loop2();
    void frame2_loop2();
    void frameEnd();

    // The set switches: to the woken set, back to the sleeping set, to the ending set.
    void opacity1();
    void opacity2();
    void opacity3();
    // The woken line A or B bar back to 0 % between its two showings.
    void PercentageA();
    void PercentageB();
    // The dancing (woken halves) and the playing (ending) Fenrik's sway, on the given part.
    void animasiFenriframe2(eng::Node* part);
    void animasiFenriframe3(eng::Node* part);

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    const LyricLine& sleepingLine(int i) const { return sleeping_[i]; }
    const LyricLine& wokenLine(int i) const { return woken_[i]; }

protected:
    void buildCast() override;
    eng::FiniteAction* timeline() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    // verse: 1 to 3
    void sleepingHalf(int verse);
    void putBackAndChangeToys(int verse);
    void wokenHalf(int verse);
    // Where the clock's body and bells are at rest: on the wall, in the light, on the floor.
    struct ClockPlaces {
        eng::Point body, bell1, bell2;
    };
    static ClockPlaces onTheWall();
    ClockPlaces inTheLight() const;
    static ClockPlaces onTheFloor();
    void clockLeaps(const ClockPlaces& from, const ClockPlaces& to);
    void clockRings(int verse);
    void flownThingsRock(int verse);
    void ballInTheLight(int verse);
    void toyGame(int verse);

    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, 2> sleeping_{};  // lines A and B of the sleeping halves
    std::array<LyricLine, 2> woken_{};     // lines A and B of the woken halves
};
