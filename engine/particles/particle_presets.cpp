// The preset table. Emission rates are fixed per preset: a scene that changes the pool size or
// the duration keeps the preset's rate, so a burst preset (explosion) refills as fast as its
// particles die.
#include "engine/particles/particle_system.hpp"

#include <cstddef>
#include <iterator>

namespace eng {
namespace {

ParticleConfig sun() {
    ParticleConfig c;
    c.totalParticles = 350;
    c.duration = 2;
    c.speed = 20, c.speedVar = 5;
    // The variance is scaled by a random factor from -1 to 1, so 90 with 360 covers every
    // direction.
    c.angle = 90, c.angleVar = 360;
    c.life = 1, c.lifeVar = 0.5f;
    c.startSize = 40, c.startSizeVar = 0;
    c.startColor = {0.76f, 0.25f, 0.12f, 1};
    // With additive blending black adds nothing, so particles fade out although their alpha stays
    // 1.
    c.endColor = {0, 0, 0, 1};
    // Pool size over mean life: 350 births a second, each living about 1 second, hold about 350
    // alive, so the pool stays close to full.
    c.emissionRate = 350 / 1.0f;
    c.blendAdditive = true;
    return c;
}

ParticleConfig flower() {
    ParticleConfig c;
    c.totalParticles = 250;
    // ParticleSystem::update ends emission only for durations of 0 or more, so this preset runs
    // until it is stopped.
    c.duration = ParticleConfig::kInfinite;
    c.speed = 80, c.speedVar = 10;
    c.angle = 90, c.angleVar = 360;
    // A negative radial value pulls particles back towards the emission point, while the
    // tangential push bends their paths sideways.
    c.radialAccel = -60;
    c.tangentialAccel = 15;
    c.life = 4, c.lifeVar = 1;
    c.startSize = 30, c.startSizeVar = 10;
    // 0.5 plus or minus 0.5 lets each colour channel take any value from 0 to 1; alpha is clamped
    // at 1 and so lies between 0.5 and 1.
    c.startColor = {0.5f, 0.5f, 0.5f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    c.endColor = {0, 0, 0, 1};
    c.emissionRate = 250 / 4.0f;
    c.blendAdditive = true;
    return c;
}

ParticleConfig fireworks() {
    ParticleConfig c;
    c.totalParticles = 1500;
    c.duration = 2;
    // A particle sent straight up at 180 stops rising after 180 / 90 = 2 seconds, then falls.
    c.gravity = {0, -90};
    c.speed = 180, c.speedVar = 50;
    c.angle = 90, c.angleVar = 360;
    c.life = 3.5f, c.lifeVar = 1;
    c.startSize = 8, c.startSizeVar = 2;
    c.startColor = {0.5f, 0.5f, 0.5f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0.1f};
    c.endColor = {0.1f, 0.1f, 0.1f, 0.2f}, c.endColorVar = {0.1f, 0.1f, 0.1f, 0.2f};
    // About 429 births a second for 2 seconds make some 857 particles, so a single run doesn't
    // fill the pool of 1500.
    c.emissionRate = 1500 / 3.5f;
    return c;
}

ParticleConfig explosion() {
    ParticleConfig c;
    c.totalParticles = 700;
    // Update cuts the emission time to what is left of the duration, so even one long frame gives
    // 7000 * 0.1 = 700 births. With a smaller pool the surplus is dropped, not saved for later.
    c.duration = 0.1f;
    c.speed = 70, c.speedVar = 40;
    c.angle = 90, c.angleVar = 360;
    c.life = 5, c.lifeVar = 2;
    c.startSize = 15, c.startSizeVar = 10;
    c.startColor = {0.7f, 0.1f, 0.2f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    c.endColor = {0.5f, 0.5f, 0.5f, 0}, c.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    // The whole pool within the duration: a burst.
    c.emissionRate = 700 / 0.1f;
    return c;
}

ParticleConfig fire() {
    ParticleConfig c;
    c.totalParticles = 250;
    c.duration = 3;
    c.speed = 60, c.speedVar = 20;
    // A narrow cone, 80 to 100 degrees, where 90 is straight up.
    c.angle = 90, c.angleVar = 10;
    // Births spread up to 40 points to each side and 20 up or down, which gives the flame a wide
    // base.
    c.posVar = {40, 20};
    c.life = 3, c.lifeVar = 0.25f;
    c.startSize = 54, c.startSizeVar = 10;
    c.startColor = {0.76f, 0.25f, 0.12f, 1};
    c.endColor = {0, 0, 0, 1};
    c.emissionRate = 250 / 3.0f;
    c.blendAdditive = true;
    return c;
}

ParticleConfig rain() {
    ParticleConfig c;
    c.totalParticles = 1000;
    c.duration = 5;
    c.gravity = {10, -10};
    c.speed = 130, c.speedVar = 30;
    // 270 degrees is straight down; the sideways gravity adds a slight drift to the right.
    c.angle = 270, c.angleVar = 5;
    c.radialAccelVar = 1;
    c.tangentialAccelVar = 1;
    // Half the design width either side: one system spans the screen.
    c.posVar = {512, 0};
    c.life = 4.5f;
    c.startSize = 4, c.startSizeVar = 2;
    c.startColor = {0.7f, 0.8f, 1, 1};
    c.endColor = {0.7f, 0.8f, 1, 0.5f};
    c.emissionRate = 1000 / 4.5f;
    return c;
}

}  // namespace

const ParticleConfig& particlePreset(ParticlePreset preset) {
    // Indexed by the enumerator's value, so the order here must match ParticlePreset. Built on the
    // first call and kept for the whole run, so the returned reference stays valid; a caller that
    // wants changes must copy it.
    static const ParticleConfig table[] = {sun(), flower(), fireworks(), explosion(), fire(), rain()};
    auto i = static_cast<std::size_t>(preset);
    // A negative value becomes a huge index in the cast, so one test catches both ends, and the
    // first entry stands in.
    return i < std::size(table) ? table[i] : table[0];
}

const char* particlePresetName(ParticlePreset preset) {
    // Without a default case, compilers can warn when an enumerator has no name here; values
    // outside the enum fall through to the last return.
    switch (preset) {
        case ParticlePreset::Sun: return "sun";
        case ParticlePreset::Flower: return "flower";
        case ParticlePreset::Fireworks: return "fireworks";
        case ParticlePreset::Explosion: return "explosion";
        case ParticlePreset::Fire: return "fire";
        case ParticlePreset::Rain: return "rain";
    }
    return "unknown";
}

}  // namespace eng
