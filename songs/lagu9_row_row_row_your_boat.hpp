#pragma once
// Song 9, "Row Row Row Your Boat".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu9RowRowRowYourBoat : public SongOf<Lagu9RowRowRowYourBoat> {
public:
    Lagu9RowRowRowYourBoat();
};
