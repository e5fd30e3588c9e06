#pragma once
// Song 6, "Mary Had A Little Lamb".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu6MarryHadALittleLamb : public SongOf<Lagu6MarryHadALittleLamb> {
public:
    Lagu6MarryHadALittleLamb();
};
