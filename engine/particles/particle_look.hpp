#pragma once
// A burst as a value: a preset and only the settings a scene changes, so a song writes its
// particles as one short constant instead of a chain of setters. Fields are in ParticleConfig's
// order, so designated initializers read top to bottom; an empty field keeps the preset's.
#include <optional>

#include "engine/particles/particle_system.hpp"

namespace eng {

struct ParticleLook {
    ParticlePreset preset;
    int totalParticles = 0;  // 0: the preset's pool
    const char* texture = nullptr;
    std::optional<float> duration{}, emissionRate{};
    std::optional<float> speed{}, speedVar{};
    std::optional<float> angle{}, angleVar{};
    std::optional<float> life{}, lifeVar{};
    std::optional<float> startSpin{}, startSpinVar{};
    std::optional<float> endSpin{}, endSpinVar{};
    std::optional<float> tangentialAccel{}, tangentialAccelVar{};
    std::optional<float> radialAccel{}, radialAccelVar{};
    std::optional<Point> gravity{}, posVar{};
    std::optional<Color4F> startColor{}, startColorVar{};
    std::optional<Color4F> endColor{}, endColorVar{};
    std::optional<float> startSize{}, startSizeVar{};
    std::optional<float> endSize{}, endSizeVar{};
    std::optional<bool> blendAdditive{}, autoRemoveOnFinish{};
    // Node settings, applied after the system's.
    std::optional<Point> position{};
    std::optional<float> scale{};
};

// The preset's config with the look's settings over it.
ParticleConfig configOf(const ParticleLook& look);
// A new autoreleased system with the look (texture, position and scale included).
ParticleSystem* makeParticles(const ParticleLook& look);

}  // namespace eng
