#pragma once
// Song 7, "Oh Where Has My Little Dog Gone".
// Until its own frames land it plays the skeleton: the title, its music at d0 and the end
// screen at its table time, with Home, Replay and Next.
#include "songs/song_layer.hpp"

class Lagu7OhWhereOhWhereHasMyLittleDogGone : public SongOf<Lagu7OhWhereOhWhereHasMyLittleDogGone> {
public:
    Lagu7OhWhereOhWhereHasMyLittleDogGone();
};
