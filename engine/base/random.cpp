#include "engine/base/random.hpp"

#include <cstdlib>

namespace eng::detail {

std::uint64_t libraryStartState() {
    // seed48 hands back the state it replaces; seeding that back leaves the library's own
    // stream where it was.
    unsigned short any[3] = {0, 0, 0};
    const unsigned short* was = seed48(any);
    unsigned short start[3] = {was[0], was[1], was[2]};
    seed48(start);
    return (std::uint64_t{start[2]} << 32) | (std::uint64_t{start[1]} << 16) | start[0];
}

}  // namespace eng::detail
