#pragma once
// The shared random stream: the C library's 48-bit generator (lrand48's recurrence, state and
// seeding, drawn for draw the same numbers), used by the particle systems and the application
// alike. Kept here, inline, because a burst draws seventeen numbers a particle. The engine
// never seeds it; a test or a host option may.
#include <cstdint>

namespace eng {
namespace detail {
// The C library's own unseeded state, which differs between libraries (zero in glibc and musl,
// srand48(0x1234ABCD)'s state in the BSDs and Android's).
std::uint64_t libraryStartState();
// X(n+1) = (a X(n) + c) mod 2^48, from the C library's unseeded state.
inline std::uint64_t randomState = libraryStartState();
inline constexpr std::uint64_t kRandomA = 0x5DEECE66Du, kRandomC = 0xB, kRandomMask = (1ull << 48) - 1;
}  // namespace detail

// lrand48(): 0 .. 2^31-1, the state's top 31 bits.
inline long randomLong() {
    detail::randomState = (detail::randomState * detail::kRandomA + detail::kRandomC) & detail::kRandomMask;
    return static_cast<long>(detail::randomState >> 17);
}
inline float random0To1() { return static_cast<float>(randomLong()) / 2147483647.0f; }  // uniform in [0, 1]
inline float randomMinus1To1() { return random0To1() * 2.0f - 1.0f; }                 // uniform in [-1, 1]
// srand48(seed): the seed's low 32 bits above 0x330E.
inline void seedRandom(long seed) {
    detail::randomState = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330Eu;
}

}  // namespace eng
