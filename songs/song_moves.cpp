/*
 * Builds the endless drift of paired clouds and the settings of a crystal burst, for songs to run
 * on their own nodes.
 */
#include "songs/song_moves.hpp"

using namespace eng::act;

namespace {
constexpr float kScreenWidth = 1024;
}

eng::Action* cloudLeading(double period) {
    // The three moves add up to zero (1024 - 2048 + 1024), so repeats never creep. A loop lasts
    // two periods plus the 0.1 s jump, as cloudTrailing's does, which keeps the pair in step.
    return forever(seq({moveBy(period, kScreenWidth, 0), hide(), moveBy(0.1, -2 * kScreenWidth, 0), show(),
                        moveBy(period, kScreenWidth, 0)}));
}

eng::Action* cloudTrailing(double period) {
    return forever(seq({moveBy(period, kScreenWidth, 0), moveBy(period, kScreenWidth, 0), hide(),
                        moveBy(0.1, -2 * kScreenWidth, 0), show()}));
}

void driftCloudPair(eng::Node* leading, eng::Node* trailing, double period) {
    leading->runAction(cloudLeading(period));
    trailing->runAction(cloudTrailing(period));
}

eng::ParticleLook crystalBurst(eng::Point at, eng::Color4F colour, float spin, float duration) {
    return {.preset = eng::ParticlePreset::Explosion, .texture = "gfx/crystal.png", .duration = duration,
            .speed = 50, .angle = 270, .life = 0.3f, .startSpin = spin, .startColor = colour,
            .blendAdditive = true, .autoRemoveOnFinish = true, .position = at};
}
