/*
 * Turns a ParticleLook into a running configuration or a finished system. configOf copies the
 * preset and lays the look's filled fields over it; makeParticles hands that result to a new
 * system, then applies texture, position and scale, which are not part of the configuration.
 */
#include "engine/particles/particle_look.hpp"

namespace eng {
namespace {

// Tests whether a value is present, not what it is, so an explicit 0 or false still replaces the
// preset's setting.
template <class T>
void over(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

ParticleConfig configOf(const ParticleLook& look) {
    ParticleConfig c = particlePreset(look.preset);
    // A plain int with 0 as its empty mark: a look can't ask for an empty pool, and a negative
    // count keeps the preset's too.
    if (look.totalParticles > 0) c.totalParticles = look.totalParticles;
    over(c.duration, look.duration);
    over(c.emissionRate, look.emissionRate);
    over(c.speed, look.speed);
    over(c.speedVar, look.speedVar);
    over(c.angle, look.angle);
    over(c.angleVar, look.angleVar);
    over(c.life, look.life);
    over(c.lifeVar, look.lifeVar);
    over(c.startSpin, look.startSpin);
    over(c.startSpinVar, look.startSpinVar);
    over(c.endSpin, look.endSpin);
    over(c.endSpinVar, look.endSpinVar);
    over(c.tangentialAccel, look.tangentialAccel);
    over(c.tangentialAccelVar, look.tangentialAccelVar);
    over(c.radialAccel, look.radialAccel);
    over(c.radialAccelVar, look.radialAccelVar);
    over(c.gravity, look.gravity);
    over(c.posVar, look.posVar);
    over(c.startColor, look.startColor);
    over(c.startColorVar, look.startColorVar);
    over(c.endColor, look.endColor);
    over(c.endColorVar, look.endColorVar);
    over(c.startSize, look.startSize);
    over(c.startSizeVar, look.startSizeVar);
    over(c.endSize, look.endSize);
    over(c.endSizeVar, look.endSizeVar);
    over(c.blendAdditive, look.blendAdditive);
    over(c.autoRemoveOnFinish, look.autoRemoveOnFinish);
    return c;
}

ParticleSystem* makeParticles(const ParticleLook& look) {
    // Passing the size at creation reserves the right pool at once. Otherwise a look with 1000
    // particles on a preset of 700 would reserve 700 first and then again in setConfig.
    ParticleSystem* p = look.totalParticles > 0 ? ParticleSystem::create(look.preset, look.totalParticles)
                                                : ParticleSystem::create(look.preset);
    p->setConfig(configOf(look));
    if (look.texture) p->setTexture(look.texture);
    if (look.position) p->setPosition(*look.position);
    if (look.scale) p->setScale(*look.scale);
    return p;
}

}  // namespace eng
