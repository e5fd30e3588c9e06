#include "songs/lagu7_oh_where_oh_where_has_my_little_dog_gone.hpp"

Lagu7OhWhereOhWhereHasMyLittleDogGone::Lagu7OhWhereOhWhereHasMyLittleDogGone() : SongOf(songInfo(7)) {}
