#pragma once
// Counts calls of the global operator new made while counting is on, replaced for this program.
// With call sites on, each counted allocation also records its return addresses, so a report
// can say where a steady frame allocates.
#include <cstddef>
#include <vector>

namespace bench {

struct AllocationSite {
    static constexpr int kDepth = 24;
    void* frames[kDepth];
    int depth = 0;
    long count = 0;
};

void countAllocations(bool on);
long allocationCount();
void recordSites(bool on);  // on: forgets the sites seen so far
// The call stacks recorded since the last call join the sites only if keep (a frame's own).
void endFrameSites(bool keep);
// Sites seen since recording began, most frequent first.
std::vector<AllocationSite> allocationSites();

}  // namespace bench
