#pragma once
// A check on one logged scene replacement: the class of the new scene's layer, the transition
// and its length in seconds, reported together when any of them differs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/director/director.hpp"

template <class Replacement>
::testing::AssertionResult leadsTo(const Replacement& r, const std::string& layerClass, eng::TransitionKind kind,
                                   float seconds) {
    if (r.layerClass == layerClass && r.kind == kind && std::abs(r.duration - seconds) < 1e-6f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "led to " << r.layerClass << " (" << eng::transitionName(r.kind) << ", "
                                         << r.duration << " s), not " << layerClass << " ("
                                         << eng::transitionName(kind) << ", " << seconds << " s)";
}
