#include "songs/lagu6_marry_had_a_little_lamb.hpp"

Lagu6MarryHadALittleLamb::Lagu6MarryHadALittleLamb() : SongOf(songInfo(6)) {}
