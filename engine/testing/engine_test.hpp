#pragma once
// A GoogleTest fixture on the simulated clock: a fresh director per test, frames stepped by hand,
// and a teardown that releases every scene and drains the pool so leaks show under the sanitizer.
#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "engine/base/ref.hpp"
#include "engine/director/director.hpp"
#include "engine/render/renderer.hpp"

namespace eng::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of dt seconds each.
    void step(int frames = 1, double dt = 1.0 / 60);
    // Runs frames of dt until `seconds` of simulated time have passed.
    void advance(double seconds, double dt = 1.0 / 60);
    Director& director() { return Director::instance(); }
    NullRenderer renderer;
};

}  // namespace eng::testing
