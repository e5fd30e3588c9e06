#pragma once
// MoreAppsVar: the compiled-in list of the maker's other apps (Android application ids), in the
// order the collection screen shows them and the main menu's badge cycles through them.
// Each id also names its icon, "collections/education/<id>.png".
#include <iterator>

class MoreAppsVar {
public:
    MoreAppsVar() = delete;

    // clang-format off
    static constexpr const char* androidPackages[] = {
        "com.morvantix.kids.abcphonics",
        "com.morvantix.kids.numbers123",
        "com.morvantix.kids.coloringbook",
        "com.morvantix.kids.animalsounds",
        "com.morvantix.kids.shapescolors",
        "com.morvantix.kids.puzzlefarm",
        "com.morvantix.kids.dinosaurworld",
        "com.morvantix.kids.vehiclesfun",
        "com.morvantix.kids.tracingletters",
        "com.morvantix.kids.memorymatch",
        "com.morvantix.kids.pianotunes",
        "com.morvantix.kids.bedtimestories",
        "com.morvantix.kids.fruitsveggies",
        "com.morvantix.kids.countingfish",
        "com.morvantix.kids.dottodot",
        "com.morvantix.kids.weatherseasons",
        "com.morvantix.kids.bodyparts",
        "com.morvantix.kids.daysmonths",
        "com.morvantix.kids.oceanexplorer",
        "com.morvantix.kids.spacerocket",
        "com.morvantix.kids.drawingpad",
        "com.morvantix.kids.bubblepop",
        "com.morvantix.kids.sightwords",
        "com.morvantix.kids.telltime",
        "com.morvantix.kids.kidsquiz",
    };
    // clang-format on
    static constexpr int totalMoreApps = static_cast<int>(std::size(androidPackages));
};
