#include "engine/actions/action_slabs.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_ACTION_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_ACTION_SLABS 0
#endif
#endif
#ifndef ENG_ACTION_SLABS
#define ENG_ACTION_SLABS 1
#endif

namespace eng::detail {
namespace {

constexpr std::size_t kGrain = 16;                  // size classes step by this
constexpr std::size_t kLargest = 512;               // larger actions use the heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 16 * 1024;       // slabs are this big and aligned to it
constexpr std::size_t kMaxBlocks = kSlabBytes / kGrain;
constexpr std::size_t kWords = kMaxBlocks / 64;

struct Slab {
    std::uint64_t free[kWords];  // bit set: block free
    std::uint32_t blocks;        // in this slab
    std::uint32_t used;
    std::uint32_t cls;
    bool listed;                 // on its class's list of slabs with room
};
// Blocks start after the header, on the grain.
constexpr std::size_t kHeader = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain;

struct SizeClass {
    Slab* current = nullptr;
    std::vector<Slab*> room;  // other slabs with free blocks
    Slab* spare = nullptr;    // one emptied slab kept for the next burst
};

struct Slabs {
    SizeClass classes[kClasses];
    std::size_t inUse = 0, held = 0;
};

Slabs& slabs() {
    static Slabs* s = new Slabs;  // never destroyed: actions may die during static destruction
    return *s;
}

std::size_t blockSize(std::size_t cls) { return (cls + 1) * kGrain; }
char* blockAt(Slab* s, std::size_t i) { return reinterpret_cast<char*>(s) + kHeader + i * blockSize(s->cls); }
Slab* slabOf(void* p) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(kSlabBytes - 1));
}

Slab* newSlab(std::size_t cls) {
    auto* s = static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
    s->cls = static_cast<std::uint32_t>(cls);
    s->blocks = static_cast<std::uint32_t>((kSlabBytes - kHeader) / blockSize(cls));
    s->used = 0;
    s->listed = false;
    for (std::size_t w = 0; w < kWords; ++w) {
        const std::size_t first = w * 64;
        const std::size_t n = s->blocks > first ? std::min<std::size_t>(64, s->blocks - first) : 0;
        s->free[w] = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    }
    ++slabs().held;
    return s;
}

void* take(Slab* s) {
    for (std::size_t w = 0; w < kWords; ++w)
        if (s->free[w]) {
            const int bit = std::countr_zero(s->free[w]);
            s->free[w] &= s->free[w] - 1;
            ++s->used;
            return blockAt(s, w * 64 + std::size_t(bit));
        }
    return nullptr;
}

}  // namespace

void* allocateAction(std::size_t bytes) {
    if (!ENG_ACTION_SLABS || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    Slabs& all = slabs();
    SizeClass& c = all.classes[(bytes - 1) / kGrain];
    if (!c.current || c.current->used == c.current->blocks) {
        if (c.current) c.current->listed = false;
        // The slab with room lowest in memory, so long-lived neighbours stay packed.
        if (!c.room.empty()) {
            auto lowest = std::min_element(c.room.begin(), c.room.end());
            c.current = *lowest;
            *lowest = c.room.back();
            c.room.pop_back();
        } else if (c.spare) {
            c.current = std::exchange(c.spare, nullptr);
        } else {
            c.current = newSlab((bytes - 1) / kGrain);
        }
        c.current->listed = true;
    }
    ++all.inUse;
    return take(c.current);
}

void freeAction(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!ENG_ACTION_SLABS || bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    Slabs& all = slabs();
    Slab* s = slabOf(p);
    SizeClass& c = all.classes[s->cls];
    const std::size_t i = std::size_t(static_cast<char*>(p) - blockAt(s, 0)) / blockSize(s->cls);
    s->free[i / 64] |= std::uint64_t(1) << (i % 64);
    --s->used;
    --all.inUse;
    if (s == c.current) return;
    if (!s->listed) {  // it was full: it has room again
        s->listed = true;
        c.room.push_back(s);
    }
    if (s->used == 0) {  // empty: kept as the spare or given back
        c.room.erase(std::find(c.room.begin(), c.room.end(), s));
        s->listed = false;
        if (!c.spare) {
            c.spare = s;
        } else {
            ::operator delete(s, std::align_val_t(kSlabBytes));
            --all.held;
        }
    }
}

bool actionSlabsEnabled() { return ENG_ACTION_SLABS; }
std::size_t actionBlocksInUse() { return slabs().inUse; }
std::size_t actionSlabsHeld() { return slabs().held; }

}  // namespace eng::detail
