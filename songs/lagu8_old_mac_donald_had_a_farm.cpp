#include "songs/lagu8_old_mac_donald_had_a_farm.hpp"

Lagu8OldMacDonaldHadAFarm::Lagu8OldMacDonaldHadAFarm() : SongOf(songInfo(8)) {}
