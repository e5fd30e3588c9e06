#pragma once
// A quad particle system as a scene node: emits into a fixed pool allocated once, moves the
// particles (gravity mode) in its per-frame update and draws them in one drawQuads call.
// Particles are free: each keeps the world point where it was born, so a moving emitter leaves
// a trail; the node's world scale and rotation apply to their size and travel.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace eng {

enum class ParticlePreset { Sun, Flower, Fireworks, Explosion, Fire, Rain };

// Every setting of a system. Angles in degrees counter-clockwise from +x (270 points down);
// spins in degrees clockwise, like node rotation; times in seconds; lengths in the node's
// points. Each *Var field is a variance v: a particle takes base + v * rand(-1, 1).
struct ParticleConfig {
    static constexpr float kInfinite = -1;     // duration: emit until stopped
    static constexpr float kSameAsStart = -1;  // endSize: keep the start size

    int totalParticles = 100;
    float duration = kInfinite;
    float emissionRate = 0;  // particles per second
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;
    float life = 1, lifeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;  // positive pushes away from the birth point
    Point gravity;
    Point sourcePosition;  // the emitter within the node
    Point posVar;          // birth offset around the emitter
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float startSize = 10, startSizeVar = 0;
    float endSize = kSameAsStart, endSizeVar = 0;
    bool blendAdditive = false;
    bool autoRemoveOnFinish = false;
};

// The engine's presets: every setting a scene does not override.
const ParticleConfig& particlePreset(ParticlePreset preset);
const char* particlePresetName(ParticlePreset preset);

class ParticleSystem : public Node {
public:
    using Preset = ParticlePreset;
    static constexpr float kInfinite = ParticleConfig::kInfinite;
    static constexpr float kSameAsStart = ParticleConfig::kSameAsStart;

    static ParticleSystem* create(Preset preset);
    // The preset with another pool size; the preset's emission rate stays.
    static ParticleSystem* create(Preset preset, int totalParticles);
    // A blank system (the ParticleConfig defaults) for hand configuration.
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    // One step: ages and moves the living particles, emits, ends the duration and, when
    // finished and marked so, removes the system from its parent. Scheduled every frame while
    // running; tests may call it directly.
    void update(float dt);
    // Ends emission; living particles run out their life.
    void stopSystem();
    // Kills every particle and starts emitting afresh (elapsed time back to 0).
    void resetSystem();
    bool isActive() const { return active_; }
    // Whether the duration has passed (or the system was stopped) and no particle is left.
    bool isFinished() const { return !active_ && count_ == 0; }
    int particleCount() const { return static_cast<int>(count_); }
    bool isFull() const { return static_cast<int>(count_) >= config_.totalParticles; }
    float elapsed() const { return static_cast<float>(elapsed_); }

    const ParticleConfig& config() const { return config_; }
    // Replaces every setting at once (the pool grows when needed; living particles stay).
    void setConfig(const ParticleConfig& config);

    // --- texture and blending ---
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture);
    // Through the TextureCache; a missing picture gives its placeholder.
    void setTexture(const std::string& file);
    bool isBlendAdditive() const { return config_.blendAdditive; }
    void setBlendAdditive(bool additive) { config_.blendAdditive = additive; }
    Blend blend() const { return config_.blendAdditive ? Blend::Additive : Blend::Normal; }

    // --- emission ---
    // Grows the pool when larger than before; when smaller, the surplus particles die.
    int totalParticles() const { return config_.totalParticles; }
    void setTotalParticles(int total);
    float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float emissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    bool isAutoRemoveOnFinish() const { return config_.autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool remove) { config_.autoRemoveOnFinish = remove; }
    Point sourcePosition() const { return config_.sourcePosition; }
    void setSourcePosition(Point p) { config_.sourcePosition = p; }
    Point posVar() const { return config_.posVar; }
    void setPosVar(Point v) { config_.posVar = v; }

    // --- motion ---
    float speed() const { return config_.speed; }
    void setSpeed(float v) { config_.speed = v; }
    float speedVar() const { return config_.speedVar; }
    void setSpeedVar(float v) { config_.speedVar = v; }
    float angle() const { return config_.angle; }
    void setAngle(float degrees) { config_.angle = degrees; }
    float angleVar() const { return config_.angleVar; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }
    Point gravity() const { return config_.gravity; }
    void setGravity(Point g) { config_.gravity = g; }
    float tangentialAccel() const { return config_.tangentialAccel; }
    void setTangentialAccel(float v) { config_.tangentialAccel = v; }
    float tangentialAccelVar() const { return config_.tangentialAccelVar; }
    void setTangentialAccelVar(float v) { config_.tangentialAccelVar = v; }
    float radialAccel() const { return config_.radialAccel; }
    void setRadialAccel(float v) { config_.radialAccel = v; }
    float radialAccelVar() const { return config_.radialAccelVar; }
    void setRadialAccelVar(float v) { config_.radialAccelVar = v; }

    // --- life, spin, size, colour ---
    float life() const { return config_.life; }
    void setLife(float seconds) { config_.life = seconds; }
    float lifeVar() const { return config_.lifeVar; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    float startSpin() const { return config_.startSpin; }
    void setStartSpin(float degrees) { config_.startSpin = degrees; }
    float startSpinVar() const { return config_.startSpinVar; }
    void setStartSpinVar(float degrees) { config_.startSpinVar = degrees; }
    float endSpin() const { return config_.endSpin; }
    void setEndSpin(float degrees) { config_.endSpin = degrees; }
    float endSpinVar() const { return config_.endSpinVar; }
    void setEndSpinVar(float degrees) { config_.endSpinVar = degrees; }
    float startSize() const { return config_.startSize; }
    void setStartSize(float points) { config_.startSize = points; }
    float startSizeVar() const { return config_.startSizeVar; }
    void setStartSizeVar(float points) { config_.startSizeVar = points; }
    float endSize() const { return config_.endSize; }
    void setEndSize(float points) { config_.endSize = points; }
    float endSizeVar() const { return config_.endSizeVar; }
    void setEndSizeVar(float points) { config_.endSizeVar = points; }
    Color4F startColor() const { return config_.startColor; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    Color4F startColorVar() const { return config_.startColorVar; }
    void setStartColorVar(Color4F c) { config_.startColorVar = c; }
    Color4F endColor() const { return config_.endColor; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    Color4F endColorVar() const { return config_.endColorVar; }
    void setEndColorVar(Color4F c) { config_.endColorVar = c; }

    // Where particle i is drawn, in world points (i < particleCount()); for tests and traces.
    Point particleWorldPosition(int i) const;
    // Particle i's current size in the node's points, before the node's scale.
    float particleSize(int i) const;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Affine& world) override;

    ParticleSystem();
    bool init() override;

protected:
    ~ParticleSystem() override;

private:
    static ParticleSystem* make(const ParticleConfig& config);
    void reservePool(std::size_t capacity);
    void emit(std::size_t n, Point origin);
    void killParticle(std::size_t i);

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    bool active_ = true;
    double elapsed_ = 0;
    double emitCarry_ = 0;  // fractional particles owed to the next frame
    std::size_t count_ = 0;

    // The pool: one array per field and the quads, all in one block of `capacity_` particles;
    // living particles are [0, count_). Blocks are not cleared (emit writes every field) and go
    // back to a small cache when the system dies, so a scene that keeps starting bursts of the
    // same size neither allocates nor touches fresh pages for them.
    struct Pool {
        float *originX, *originY;  // world point of birth
        float *x, *y;              // offset from the origin, node points
        float *dirX, *dirY;        // velocity, node points per second
        float *radial, *tangential;
        float *r, *g, *b, *a, *dr, *dg, *db, *da;
        float *size, *dsize;
        float *spin, *dspin;
        float* ttl;  // seconds left
    } pool_{};
    using Field = float* Pool::*;
    static const Field kFields[21];
    void* block_ = nullptr;
    std::size_t capacity_ = 0;
    Quad* quads_ = nullptr;
};

}  // namespace eng
