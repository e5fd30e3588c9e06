#pragma once
// Song 5, "Head, Shoulders, Knees And Toes".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
// Its last frame will start the end screen; until that frame exists the table's time does.
#include "songs/song_layer.hpp"

class Lagu5HeadShouldersKnessAndToes : public SongOf<Lagu5HeadShouldersKnessAndToes> {
public:
    Lagu5HeadShouldersKnessAndToes();
};
