#include "songs/lagu9_row_row_row_your_boat.hpp"

Lagu9RowRowRowYourBoat::Lagu9RowRowRowYourBoat() : SongOf(songInfo(9)) {}
