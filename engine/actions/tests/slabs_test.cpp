// The action slabs: blocks come in address order, the lowest free block is reused first, and
// emptied slabs go back (one spare kept), whatever the order actions are released in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/actions/action_slabs.hpp"
#include "engine/actions/tests/action_fixture.hpp"

namespace eng {
namespace {

using Slabs = testing::ActionTest;

std::uintptr_t slabOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p) >> 14; }  // 16 KiB slabs

TEST(ActionSlabs, HandOutInAddressOrderAndReuseTheLowestFreeBlock) {
    if (!detail::actionSlabsEnabled()) GTEST_SKIP() << "plain heap under AddressSanitizer";
    constexpr std::size_t kBytes = 200;
    const std::size_t before = detail::actionBlocksInUse();
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) blocks.push_back(detail::allocateAction(kBytes));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 16, 0u);
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            if (slabOf(blocks[i]) == slabOf(blocks[j])) {
                EXPECT_LT(blocks[i], blocks[j]) << i << " " << j;
            }
    }
    // Freed in any order, the lowest free block of the slab in use comes back first.
    const void* last = blocks.back();
    if (slabOf(blocks[35]) == slabOf(last) && slabOf(blocks[38]) == slabOf(last)) {
        detail::freeAction(blocks[38], kBytes);
        detail::freeAction(blocks[35], kBytes);
        EXPECT_EQ(detail::allocateAction(kBytes), blocks[35]);
        EXPECT_EQ(detail::allocateAction(kBytes), blocks[38]);
    }
    EXPECT_EQ(detail::actionBlocksInUse(), before + 40);
    for (void* p : blocks) detail::freeAction(p, kBytes);
    EXPECT_EQ(detail::actionBlocksInUse(), before);
}

TEST(ActionSlabs, EmptiedSlabsAreGivenBack) {
    if (!detail::actionSlabsEnabled()) GTEST_SKIP() << "plain heap under AddressSanitizer";
    constexpr std::size_t kBytes = 496;
    const std::size_t held = detail::actionSlabsHeld();
    std::vector<void*> blocks;
    for (int i = 0; i < 800; ++i) blocks.push_back(detail::allocateAction(kBytes));  // two dozen slabs
    EXPECT_GT(detail::actionSlabsHeld(), held + 10);
    // Every other block first, then the rest: slabs empty out of order.
    for (std::size_t i = 0; i < blocks.size(); i += 2) detail::freeAction(blocks[i], kBytes);
    for (std::size_t i = 1; i < blocks.size(); i += 2) detail::freeAction(blocks[i], kBytes);
    EXPECT_LE(detail::actionSlabsHeld(), held + 2);  // the slab in use and one spare
}

// Actions of every kind built, run, stopped and released leave no block behind.
TEST_F(Slabs, ActionsGiveTheirBlocksBack) {
    const std::size_t before = detail::actionBlocksInUse();
    Node* n = node();
    for (int i = 0; i < 50; ++i)
        run(n, act::seq({act::moveBy(0.1, 1, 0), act::spawn({act::fadeOut(0.2), act::rotateBy(0.1, 5)}),
                         act::repeat(2, act::sineIn(act::scaleTo(0.05, 2))), act::call([] {})}));
    run(n, act::forever(act::delay(1)));
    frames(10, 0.1);
    n->stopAllActions();
    AutoreleasePool::drain();
    EXPECT_EQ(detail::actionBlocksInUse(), before);
}

}  // namespace
}  // namespace eng
