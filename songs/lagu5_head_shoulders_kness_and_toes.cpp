#include "songs/lagu5_head_shoulders_kness_and_toes.hpp"

Lagu5HeadShouldersKnessAndToes::Lagu5HeadShouldersKnessAndToes() : SongOf(songInfo(5)) {}
