#pragma once
// The shared random stream: the C library's lrand48, used by the particle systems and the
// application alike. The engine never seeds it; a test or a host option may.
namespace eng {

long randomLong();             // lrand48(): 0 .. 2^31-1
float randomMinus1To1();       // uniform in [-1, 1]
float random0To1();            // uniform in [0, 1]
void seedRandom(long seed);    // srand48

}  // namespace eng
