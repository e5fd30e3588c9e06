#pragma once
// Storage for actions. Cues build a hundred actions in one frame; the general heap spends a
// quarter of such a frame on them and scatters them. Here each size class hands out blocks of
// fixed-size slabs, the lowest free block of the slab in use first, so actions built together
// sit together in address order and a step touches fewer lines. Single-threaded, like the
// rest of the action system. Under AddressSanitizer the plain heap is used, so it still sees
// every use after free.
#include <cstddef>

namespace eng::detail {

void* allocateAction(std::size_t bytes);
void freeAction(void* p, std::size_t bytes) noexcept;

// For tests: whether the slabs are in use (not under AddressSanitizer), the blocks handed out
// and not yet freed, and the slabs held.
bool actionSlabsEnabled();
std::size_t actionBlocksInUse();
std::size_t actionSlabsHeld();

}  // namespace eng::detail
