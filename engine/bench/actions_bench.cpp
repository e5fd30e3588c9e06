// Action system cost: per running action per frame, one frame of a song-sized sprite tree, and
// the heap allocations of a steady-state frame (counted through a replaced operator new).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/actions/action_manager.hpp"
#include "engine/actions/actions.hpp"
#include "engine/nodes/node.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/render/renderer.hpp"

namespace {
long g_allocations = 0;
}  // namespace

// GCC pairs the inlined malloc with the free below and warns; the pairing is intended.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would pass for running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array counts as one allocation.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace eng;

constexpr double kDt = 1.0 / 60;

// One of four mixes, cycling: moves, rotations, scales, fades, in sequences and repeats.
Action* mixedAction(int i) {
    // Callers pass node index plus action index: with three actions per node, node 0 gets kinds 0,
    // 1, 2 and node 1 gets 1, 2, 3. The repeats last too long to run out: a million rounds of 0.7
    // + 0.2 seconds is 900000 seconds of stepped time.
    switch (i % 4) {
        case 0: return act::forever(act::seq({act::moveBy(1.3, 40, 0), act::moveBy(1.3, -40, 0)}));
        case 1: return act::repeat(1000000, act::seq({act::rotateBy(0.7, 30), act::delay(0.2)}));
        case 2: return act::forever(act::seq({act::scaleTo(0.9, 1.2f), act::scaleTo(0.9, 1)}));
        default: return act::repeat(1000000, act::seq({act::fadeOut(0.5), act::fadeIn(0.5)}));
    }
}

// The same four kinds as lone long-running actions: the manager's share of the cost.
Action* plainAction(int i) {
    // A duration of 1e6 seconds is 60 million frames at kDt, so the actions are still running when
    // the measurement ends.
    switch (i % 4) {
        case 0: return act::moveBy(1e6, 40, 0);
        case 1: return act::rotateBy(1e6, 30);
        case 2: return act::scaleTo(1e6, 1.2f);
        default: return act::fadeTo(1e6, 0);
    }
}

Texture* benchTexture() {
    Image img;
    img.width = img.height = 16;
    img.rgba.assign(16 * 16 * 4, 255);
    return Texture::create("bench/sprite.png", img, false);
}

// Builds a node tree with running actions and warms it up, so that timing starts on a settled
// frame. The actions live in the one shared ActionManager, which the destructor clears, so two
// trees must not exist at once.
struct Tree {
    Node* root;
    Tree(int nodes, int actionsPerNode, bool sprites, Action* (*make)(int) = mixedAction) {
        root = Node::create();
        // Keeps the root alive through the drain below; the destructor's release pairs with it.
        root->retain();
        root->onEnter();
        Texture* tex = benchTexture();
        for (int i = 0; i < nodes; ++i) {
            Node* n = sprites ? Sprite::createWithTexture(tex) : Node::create();
            // A grid of 32 columns: node 33 lands at (30, 20).
            n->setPosition(float(i % 32) * 30, float(i / 32) * 20);
            root->addChild(n);
            for (int k = 0; k < actionsPerNode; ++k) n->runAction(make(i + k));
        }
        // Drops the pool's references here, so that freeing what nothing else holds stays out of
        // the timed frames.
        AutoreleasePool::drain();
        ActionManager::instance().startPending();
        // Settle into the steady state (vectors at their final capacity).
        for (int f = 0; f < 120; ++f) frame();
    }
    // Clears the actions while their nodes still exist, then gives up the root and drains what
    // that left in the pool.
    ~Tree() {
        ActionManager::instance().clear();
        root->onExit();
        root->release();
        AutoreleasePool::drain();
    }
    static void frame() {
        ActionManager::instance().update(kDt);
        ActionManager::instance().startPending();
    }
};

// Averages over the iterations. `before` has to be read after the tree is built, or its setup
// would be counted as frame cost.
void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations - before) / double(state.iterations()));
}

void BM_ActionStep(benchmark::State& state) {
    const int actions = int(state.range(0));
    // Four actions per node: 1000 actions make 250 nodes.
    Tree tree(actions / 4, 4, false);
    long before = g_allocations;
    for (auto _ : state) Tree::frame();
    reportAllocations(state, before);
    // The flags multiply the value by the iterations, divide by the time and invert, giving time
    // per action per frame: a 50 microsecond frame with 1000 actions shows as 50 ns.
    state.counters["per_action"] =
        benchmark::Counter(double(actions), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActionStep)->Arg(1000)->Arg(10000);

void BM_PlainActionStep(benchmark::State& state) {
    const int actions = int(state.range(0));
    Tree tree(actions / 4, 4, false, plainAction);
    long before = g_allocations;
    for (auto _ : state) Tree::frame();
    reportAllocations(state, before);
    state.counters["per_action"] =
        benchmark::Counter(double(actions), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainActionStep)->Arg(10000);

void BM_SpriteTreeFrame(benchmark::State& state) {
    // 200 sprites with three actions each, 600 in all.
    Tree tree(200, 3, true);
    NullRenderer renderer;
    long before = g_allocations;
    for (auto _ : state) {
        Tree::frame();
        tree.root->visit(renderer, Affine());
    }
    reportAllocations(state, before);
    // Uses the renderer's result, so the compiler cannot drop the visit as dead work.
    benchmark::DoNotOptimize(renderer.quads);
}
BENCHMARK(BM_SpriteTreeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
