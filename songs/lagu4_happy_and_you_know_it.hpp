#pragma once
// Song 4, "If You're Happy And You Know It".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu4HappyAndYouKnowIt : public SongOf<Lagu4HappyAndYouKnowIt> {
public:
    Lagu4HappyAndYouKnowIt();
};
