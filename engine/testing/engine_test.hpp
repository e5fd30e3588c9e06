#pragma once
// A GoogleTest fixture on the simulated clock: a fresh director per test, frames stepped by hand,
// and a teardown that releases every scene and drains the pool so leaks show under the sanitizer.
// Settings go to a scratch file of this test process (empty at the start of each test), and
// notification observers are dropped between tests.
#include <gtest/gtest.h>

#include <string>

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

// A folder of this test process below the system's temp folder, created on first use.
std::string scratchDir();

}  // namespace eng::testing
