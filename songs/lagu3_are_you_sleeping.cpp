#include "songs/lagu3_are_you_sleeping.hpp"

Lagu3AreYouSleeping::Lagu3AreYouSleeping() : SongOf(songInfo(3)) {}
