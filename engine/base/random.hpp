#pragma once
// The shared random stream: the C library's 48-bit generator (lrand48's recurrence, state and
// seeding, drawn for draw the same numbers), used by the particle systems and the application
// alike. Kept here, inline, because a burst draws seventeen numbers a particle. The engine
// never seeds it; a test or a host option may.
#include <cstddef>
#include <cstdint>

namespace eng {
namespace detail {
// X(n+1) = (a X(n) + c) mod 2^48, from the C library's unseeded state.
inline std::uint64_t randomState = 0x1234ABCD330Eu;
inline constexpr std::uint64_t kRandomA = 0x5DEECE66Du, kRandomC = 0xB, kRandomMask = (1ull << 48) - 1;

// k steps of the recurrence as one: X(n+k) = (a X(n) + c) mod 2^48 (mod 2^64 masked is the same).
struct RandomJump {
    std::uint64_t a = 1, c = 0;
};
constexpr RandomJump randomJump(int k) {
    RandomJump j;
    for (int i = 0; i < k; ++i) j = {j.a * kRandomA, j.c * kRandomA + kRandomC};
    return j;
}
inline constexpr int kRandomLanes = 8;
inline constexpr RandomJump kRandomLaneStart[kRandomLanes] = {randomJump(1), randomJump(2), randomJump(3),
                                                              randomJump(4), randomJump(5), randomJump(6),
                                                              randomJump(7), randomJump(8)};
}  // namespace detail

// lrand48(): 0 .. 2^31-1, the state's top 31 bits.
inline long randomLong() {
    detail::randomState = (detail::randomState * detail::kRandomA + detail::kRandomC) & detail::kRandomMask;
    return static_cast<long>(detail::randomState >> 17);
}
inline float random0To1() { return static_cast<float>(randomLong()) / 2147483647.0f; }  // uniform in [0, 1]
inline float randomMinus1To1() { return random0To1() * 2.0f - 1.0f; }                 // uniform in [-1, 1]

// The next n draws of randomLong(), in order, the same values. Eight lanes each jump eight
// draws at a time, so the multiplies do not wait on one another as the one-by-one chain does.
inline void randomLongs(std::int32_t* out, std::size_t n) {
    using namespace detail;
    constexpr int L = kRandomLanes;
    std::size_t i = 0;
    if (n >= L) {
        std::uint64_t s[L];
        for (int j = 0; j < L; ++j) s[j] = (kRandomLaneStart[j].a * randomState + kRandomLaneStart[j].c) & kRandomMask;
        constexpr RandomJump step = kRandomLaneStart[L - 1];
        for (;;) {
            for (int j = 0; j < L; ++j) out[i + j] = static_cast<std::int32_t>(s[j] >> 17);
            i += L;
            if (n - i < L) break;
            for (int j = 0; j < L; ++j) s[j] = (step.a * s[j] + step.c) & kRandomMask;
        }
        randomState = s[L - 1];
    }
    for (; i < n; ++i) out[i] = static_cast<std::int32_t>(randomLong());
}
// A draw of randomLong() as randomMinus1To1() turns it into a float.
inline float minus1To1(std::int32_t draw) { return static_cast<float>(draw) / 2147483647.0f * 2.0f - 1.0f; }
// srand48(seed): the seed's low 32 bits above 0x330E.
inline void seedRandom(long seed) {
    detail::randomState = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330Eu;
}

}  // namespace eng
