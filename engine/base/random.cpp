#include "engine/base/random.hpp"

#include <cstdlib>

namespace eng {

long randomLong() { return lrand48(); }
float random0To1() { return static_cast<float>(lrand48()) / 2147483647.0f; }
float randomMinus1To1() { return random0To1() * 2.0f - 1.0f; }
void seedRandom(long seed) { srand48(seed); }

}  // namespace eng
