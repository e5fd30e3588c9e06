#include "bench/alloc_counter.hpp"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace bench {
namespace {

bool g_counting = false;
bool g_recording = false;
bool g_inside = false;  // recording a site must not count its own allocations
long g_count = 0;
// Fixed storage: the recorder itself must not allocate.
constexpr int kMaxSites = 512;
AllocationSite g_sites[kMaxSites];
int g_siteCount = 0;

// The current frame's call stacks, merged into the sites only when the frame is kept.
constexpr int kMaxFrameStacks = 256;
AllocationSite g_frame[kMaxFrameStacks];
int g_frameCount = 0;

void merge(const AllocationSite& s) {
    for (int i = 0; i < g_siteCount; ++i) {
        AllocationSite& o = g_sites[i];
        if (o.depth == s.depth && std::memcmp(o.frames, s.frames, sizeof(void*) * std::size_t(s.depth)) == 0) {
            ++o.count;
            return;
        }
    }
    if (g_siteCount == kMaxSites) return;
    g_sites[g_siteCount] = s;
    g_sites[g_siteCount++].count = 1;
}

void record() {
    if (g_frameCount == kMaxFrameStacks) return;
    AllocationSite& s = g_frame[g_frameCount++];
    s.depth = backtrace(s.frames, AllocationSite::kDepth);
}

}  // namespace

void countAllocations(bool on) { g_counting = on; }
long allocationCount() { return g_count; }

void recordSites(bool on) {
    if (on) {
        // backtrace loads its unwinder on first use, which allocates: do it outside the count.
        void* warm[4];
        g_inside = true;
        backtrace(warm, 4);
        g_inside = false;
        g_siteCount = 0;
        g_frameCount = 0;
    }
    g_recording = on;
}

void endFrameSites(bool keep) {
    if (keep)
        for (int i = 0; i < g_frameCount; ++i) merge(g_frame[i]);
    g_frameCount = 0;
}

std::vector<AllocationSite> allocationSites() {
    std::vector<AllocationSite> out(g_sites, g_sites + g_siteCount);
    std::sort(out.begin(), out.end(), [](const AllocationSite& a, const AllocationSite& b) { return a.count > b.count; });
    return out;
}

}  // namespace bench

// GCC pairs the inlined malloc with the free below and warns; the pairing is intended.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
void countOne() {
    if (bench::g_counting && !bench::g_inside) {
        ++bench::g_count;
        if (bench::g_recording) {
            bench::g_inside = true;
            bench::record();
            bench::g_inside = false;
        }
    }
}
}  // namespace

// Aligned requests (the action slabs) count too.
void* operator new(std::size_t n, std::align_val_t a) {
    countOne();
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

void* operator new(std::size_t n) {
    countOne();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
