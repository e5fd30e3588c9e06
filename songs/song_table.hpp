#pragma once
// The values in which the ten song layers differ from one another, one row per song: exit
// codes, title and its reveal, sounds, the time of the first frame and of the end screen, where
// highlight pictures wait, and the few places where a song departs from the
// common build order or closing. Times in seconds from the first frame the layer runs.
#include <optional>

#include "engine/base/geometry.hpp"

struct SongInfo {
    int number;
    const char* className;  // the analytics event and the picture folder "gfx/<className>/"
    int home, replay, next;  // exit codes
    const char* titlePicture;
    double revealTime;   // T: the title is written in this time
    double sunDuration;  // D: how long the title sun emits
    const char* titleSound;
    double d0;  // when the music frame runs
    const char* music;
    double endScreenAt;  // when vfinish runs
    std::optional<eng::Point> highlightPark;  // none: highlight sprites are not added

    // Where the song departs from the common build and steps.
    struct Quirks {
        int panelZ = 3, glowZ = 2, titleZ = 0, menuZ = 4;
        bool glowsFirst = false;               // glows added before the panel and title
        bool startStateInOpening = false;      // startState() opens playOpening; no statAwal()
        bool closingStopsActions = false;      // playClosing stops the layer's actions first
        bool finishStopsActionsFirst = false;  // vfinish stops actions before the sound
        bool logsTouches = false;              // touch began writes "nilai x/y = %f"
        bool touchParticleFirst = false;       // the sparkle is added before the buttons
    } quirks = {};
};

// number: 1 to 10.
const SongInfo& songInfo(int number);
