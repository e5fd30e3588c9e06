#include "songs/lagu4_happy_and_you_know_it.hpp"

Lagu4HappyAndYouKnowIt::Lagu4HappyAndYouKnowIt() : SongOf(songInfo(4)) {}
