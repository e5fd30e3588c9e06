#pragma once
// Song 3, "Are You Sleeping".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu3AreYouSleeping : public SongOf<Lagu3AreYouSleeping> {
public:
    Lagu3AreYouSleeping();
};
