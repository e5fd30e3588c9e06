#include "songs/lagu2_twinkle_twinkle_little_star.hpp"

Lagu2TwinkleTwinkleLittleStar::Lagu2TwinkleTwinkleLittleStar() : SongOf(songInfo(2)) {}
