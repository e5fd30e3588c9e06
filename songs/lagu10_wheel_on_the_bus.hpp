#pragma once
// Song 10, "Wheels On The Bus".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu10WheelOnTheBus : public SongOf<Lagu10WheelOnTheBus> {
public:
    Lagu10WheelOnTheBus();
};
