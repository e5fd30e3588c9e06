#include "engine/testing/engine_test.hpp"

#include <cmath>

namespace eng::testing {

void EngineTest::SetUp() {
    Director::instance().reset();
    Director::instance().setRenderer(&renderer);
}

void EngineTest::TearDown() {
    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
    AutoreleasePool::drain();
}

void EngineTest::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(dt);
}

void EngineTest::advance(double seconds, double dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    step(frames, dt);
}

}  // namespace eng::testing
