#include "songs/lagu10_wheel_on_the_bus.hpp"

Lagu10WheelOnTheBus::Lagu10WheelOnTheBus() : SongOf(songInfo(10)) {}
