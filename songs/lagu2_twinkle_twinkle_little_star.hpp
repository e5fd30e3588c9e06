#pragma once
// Song 2, "Twinkle Twinkle Little Star".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu2TwinkleTwinkleLittleStar : public SongOf<Lagu2TwinkleTwinkleLittleStar> {
public:
    Lagu2TwinkleTwinkleLittleStar();
};
