#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/base/random.hpp"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Far above any scene's needs; a larger request is a mistake, not a wish.
constexpr int kMaxParticles = 200000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Four particles at a time in GCC's vector types (plain SSE2 on x86, NEON on ARM), the rest one
// by one: the same IEEE operations in the same order lane by lane, so a particle's numbers do
// not depend on whether it fell in a group of four. The compiler at -O2 leaves these loops
// scalar when written plainly.
using Floats4 = float __attribute__((vector_size(16)));
using Bits4 = std::uint32_t __attribute__((vector_size(16)));

template <class T>
inline T load(const float* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void store(float* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

template <class Body>
inline void forEachParticle(std::size_t n, Body body) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) body.template operator()<Floats4>(i);
    for (; i < n; ++i) body.template operator()<float>(i);
}

// 1 / sqrt(v) for v > 0 to float precision (three Newton steps from the classic bit-level
// guess), exact bit for bit with or without vectors.
template <class T>
inline T inverseSqrt(T v) {
    T r;
    if constexpr (std::is_same_v<T, float>) {
        r = std::bit_cast<float>(0x5f375a86u - (std::bit_cast<uint32_t>(v) >> 1));
    } else {
        r = reinterpret_cast<T>(0x5f375a86u - (reinterpret_cast<Bits4>(v) >> 1));
    }
    const T half = 0.5f * v;
    r = r * (1.5f - half * r * r);
    r = r * (1.5f - half * r * r);
    r = r * (1.5f - half * r * r);
    return r;
}

// v where v > 0, else +0 (NaN included).
template <class T>
inline T notBelowZero(T v) {
    if constexpr (std::is_same_v<T, float>) {
        return v > 0 ? v : 0;
    } else {
        return reinterpret_cast<T>(reinterpret_cast<Bits4>(v) & reinterpret_cast<Bits4>(v > 0.0f));
    }
}

// Velocity and offset under gravity and the pushes along and across the line from the birth
// point.
void moveParticles(std::size_t n, float dt, Point gravity, float* __restrict x, float* __restrict y,
                   float* __restrict dx, float* __restrict dy, const float* __restrict radial,
                   const float* __restrict tangential) {
    const float gx = gravity.x, gy = gravity.y;
    forEachParticle(n, [=]<class T>(std::size_t i) {
        T px = load<T>(x + i), py = load<T>(y + i);
        // At the birth point px = py = 0: the tiny term only keeps the result finite.
        T inv = inverseSqrt<T>(px * px + py * py + 1e-30f);
        T ux = px * inv, uy = py * inv;
        T rad = load<T>(radial + i), tan = load<T>(tangential + i);
        T ax = gx + ux * rad - uy * tan;
        T ay = gy + uy * rad + ux * tan;
        T vx = load<T>(dx + i) + ax * dt;
        T vy = load<T>(dy + i) + ay * dt;
        store(dx + i, vx);
        store(dy + i, vy);
        store(x + i, px + vx * dt);
        store(y + i, py + vy * dt);
    });
}

void ramp(std::size_t n, float dt, float* __restrict value, const float* __restrict delta) {
    forEachParticle(n, [=]<class T>(std::size_t i) { store(value + i, load<T>(value + i) + load<T>(delta + i) * dt); });
}

void rampNotBelowZero(std::size_t n, float dt, float* __restrict value, const float* __restrict delta) {
    forEachParticle(n, [=]<class T>(std::size_t i) {
        store(value + i, notBelowZero<T>(load<T>(value + i) + load<T>(delta + i) * dt));
    });
}

void age(std::size_t n, float dt, float* __restrict ttl) {
    forEachParticle(n, [=]<class T>(std::size_t i) { store(ttl + i, load<T>(ttl + i) - dt); });
}

uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

// Pool blocks of dead systems, kept for the next system of the same size. Bounded in count and
// bytes; never destroyed, since systems may die during static destruction.
class BlockCache {
public:
    static BlockCache& instance() {
        static BlockCache* cache = new BlockCache;
        return *cache;
    }
    void* take(std::size_t bytes) {
        for (Entry& e : entries_)
            if (e.block && e.bytes == bytes) {
                held_ -= bytes;
                return std::exchange(e.block, nullptr);
            }
        return ::operator new(bytes);
    }
    void give(void* block, std::size_t bytes) {
        if (!block) return;
        if (held_ + bytes <= kMaxBytes)
            for (Entry& e : entries_)
                if (!e.block) {
                    e = {block, bytes};
                    held_ += bytes;
                    return;
                }
        ::operator delete(block);
    }

private:
    static constexpr std::size_t kMaxBytes = 4u << 20;
    struct Entry {
        void* block = nullptr;
        std::size_t bytes = 0;
    };
    std::array<Entry, 16> entries_{};
    std::size_t held_ = 0;
};

constexpr std::size_t kFieldCount = 21;

std::size_t floatBytes(std::size_t capacity) {
    // Rounded so that the quads after the floats are aligned.
    const std::size_t bytes = kFieldCount * capacity * sizeof(float);
    return (bytes + alignof(Quad) - 1) / alignof(Quad) * alignof(Quad);
}
std::size_t blockBytes(std::size_t capacity) { return floatBytes(capacity) + capacity * sizeof(Quad); }

int sanitizedTotal(int total) {
    if (total < 0) {
        log("ParticleSystem: total particles %d below 0, using 0", total);
        return 0;
    }
    if (total > kMaxParticles) {
        log("ParticleSystem: total particles %d above %d, using %d", total, kMaxParticles, kMaxParticles);
        return kMaxParticles;
    }
    return total;
}

}  // namespace

// Every per-particle array, for resizing and for moving the last particle into a freed slot.
// clang-format off
const ParticleSystem::Field ParticleSystem::kFields[21] = {
    &ParticleSystem::Pool::originX, &ParticleSystem::Pool::originY, &ParticleSystem::Pool::x,
    &ParticleSystem::Pool::y,       &ParticleSystem::Pool::dirX,    &ParticleSystem::Pool::dirY,
    &ParticleSystem::Pool::radial,  &ParticleSystem::Pool::tangential, &ParticleSystem::Pool::r,
    &ParticleSystem::Pool::g,       &ParticleSystem::Pool::b,       &ParticleSystem::Pool::a,
    &ParticleSystem::Pool::dr,      &ParticleSystem::Pool::dg,      &ParticleSystem::Pool::db,
    &ParticleSystem::Pool::da,      &ParticleSystem::Pool::size,    &ParticleSystem::Pool::dsize,
    &ParticleSystem::Pool::spin,    &ParticleSystem::Pool::dspin,   &ParticleSystem::Pool::ttl,
};
// clang-format on

ParticleSystem* ParticleSystem::make(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    system->config_ = config;
    if (!system->init()) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::create(Preset preset) { return make(particlePreset(preset)); }

ParticleSystem* ParticleSystem::create(Preset preset, int totalParticles) {
    ParticleConfig config = particlePreset(preset);
    config.totalParticles = totalParticles;
    return make(config);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    ParticleConfig config;
    config.totalParticles = totalParticles;
    return make(config);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() { BlockCache::instance().give(block_, blockBytes(capacity_)); }

bool ParticleSystem::init() {
    config_.totalParticles = sanitizedTotal(config_.totalParticles);
    reservePool(static_cast<std::size_t>(config_.totalParticles));
    return true;
}

void ParticleSystem::reservePool(std::size_t capacity) {
    static_assert(sizeof(Pool) == std::size(kFields) * sizeof(float*) && std::size(kFields) == kFieldCount,
                  "every pool array must be listed in kFields");
    // Implicit-lifetime types: operator new's storage holds them as soon as they are written.
    static_assert(std::is_aggregate_v<Quad> && std::is_trivially_destructible_v<Quad>);
    if (capacity <= capacity_ && block_) return;
    void* block = BlockCache::instance().take(blockBytes(capacity));
    auto* floats = static_cast<float*>(block);
    auto* quads = reinterpret_cast<Quad*>(static_cast<char*>(block) + floatBytes(capacity));
    Pool pool;
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        pool.*kFields[k] = floats + k * capacity;
        std::copy_n(pool_.*kFields[k], count_, pool.*kFields[k]);  // the living particles
    }
    BlockCache::instance().give(block_, blockBytes(capacity_));
    block_ = block;
    capacity_ = capacity;
    pool_ = pool;
    quads_ = quads;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    setTotalParticles(config.totalParticles);
}

void ParticleSystem::setTotalParticles(int total) {
    total = sanitizedTotal(total);
    reservePool(static_cast<std::size_t>(total));
    config_.totalParticles = total;
    count_ = std::min(count_, static_cast<std::size_t>(total));
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture; }

void ParticleSystem::setTexture(const std::string& file) { texture_ = TextureCache::instance().addImage(file); }

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCarry_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    count_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule(&ParticleSystem::update, 0);
}

void ParticleSystem::onExit() {
    unschedule(&ParticleSystem::update);
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    // One plain loop per group of arrays, each of which the compiler vectorises.
    const std::size_t n = count_;
    Pool& p = pool_;
    moveParticles(n, dt, config_.gravity, p.x, p.y, p.dirX, p.dirY, p.radial, p.tangential);
    ramp(n, dt, p.r, p.dr);
    ramp(n, dt, p.g, p.dg);
    ramp(n, dt, p.b, p.db);
    ramp(n, dt, p.a, p.da);
    ramp(n, dt, p.spin, p.dspin);
    rampNotBelowZero(n, dt, p.size, p.dsize);
    age(n, dt, p.ttl);
    const float* ttl = p.ttl;
    for (std::size_t i = 0; i < count_;) {
        if (ttl[i] <= 0)
            killParticle(i);
        else
            ++i;
    }

    if (active_) {
        const bool finite = config_.duration >= 0;
        double emitTime = dt;
        if (finite) emitTime = std::clamp(double(config_.duration) - elapsed_, 0.0, emitTime);
        if (config_.emissionRate > 0) {
            emitCarry_ += double(config_.emissionRate) * emitTime;
            // The epsilon keeps a whole count that rounding left a hair short from slipping a frame.
            double whole = std::floor(emitCarry_ + 1e-6);
            emitCarry_ = std::max(0.0, emitCarry_ - whole);
            std::size_t room = static_cast<std::size_t>(config_.totalParticles) - count_;
            // What does not fit now is dropped, not owed: a full pool must not burst later.
            auto spawn = static_cast<std::size_t>(std::min(whole, double(room)));
            if (spawn > 0) emit(spawn, nodeToWorldTransform().apply(config_.sourcePosition));
        }
        elapsed_ += dt;
        if (finite && elapsed_ >= config_.duration) stopSystem();
    }

    if (config_.autoRemoveOnFinish && isFinished() && parent()) {
        // Kept alive to the end of the frame: this may be running inside our own schedule.
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

void ParticleSystem::emit(std::size_t n, Point origin) {
    const ParticleConfig& c = config_;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = count_++;
        float life = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
        float inv = life > 0 ? 1.0f / life : 0.0f;
        pool_.ttl[i] = life;
        pool_.originX[i] = origin.x;
        pool_.originY[i] = origin.y;
        pool_.x[i] = c.posVar.x * randomMinus1To1();
        pool_.y[i] = c.posVar.y * randomMinus1To1();

        Color4F s{clamp01(c.startColor.r + c.startColorVar.r * randomMinus1To1()),
                  clamp01(c.startColor.g + c.startColorVar.g * randomMinus1To1()),
                  clamp01(c.startColor.b + c.startColorVar.b * randomMinus1To1()),
                  clamp01(c.startColor.a + c.startColorVar.a * randomMinus1To1())};
        Color4F e{clamp01(c.endColor.r + c.endColorVar.r * randomMinus1To1()),
                  clamp01(c.endColor.g + c.endColorVar.g * randomMinus1To1()),
                  clamp01(c.endColor.b + c.endColorVar.b * randomMinus1To1()),
                  clamp01(c.endColor.a + c.endColorVar.a * randomMinus1To1())};
        pool_.r[i] = s.r, pool_.g[i] = s.g, pool_.b[i] = s.b, pool_.a[i] = s.a;
        pool_.dr[i] = (e.r - s.r) * inv, pool_.dg[i] = (e.g - s.g) * inv;
        pool_.db[i] = (e.b - s.b) * inv, pool_.da[i] = (e.a - s.a) * inv;

        float startSize = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
        pool_.size[i] = startSize;
        if (c.endSize < 0) {
            pool_.dsize[i] = 0;
        } else {
            float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
            pool_.dsize[i] = (endSize - startSize) * inv;
        }

        float startSpin = c.startSpin + c.startSpinVar * randomMinus1To1();
        float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
        pool_.spin[i] = startSpin;
        pool_.dspin[i] = (endSpin - startSpin) * inv;

        float angle = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
        float speed = c.speed + c.speedVar * randomMinus1To1();
        pool_.dirX[i] = std::cos(angle) * speed;
        pool_.dirY[i] = std::sin(angle) * speed;
        pool_.radial[i] = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        pool_.tangential[i] = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    }
}

void ParticleSystem::killParticle(std::size_t i) {
    const std::size_t last = --count_;
    if (i == last) return;
    for (Field f : kFields) (pool_.*f)[i] = (pool_.*f)[last];
}

Point ParticleSystem::particleWorldPosition(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= count_) return {};
    Affine w = nodeToWorldTransform();
    float px = pool_.x[i], py = pool_.y[i];
    return {pool_.originX[i] + w.a * px + w.c * py, pool_.originY[i] + w.b * px + w.d * py};
}

float ParticleSystem::particleSize(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= count_) return 0;
    return pool_.size[i];
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    if (count_ == 0) return;
    const float fade = opacity() / 255.0f;
    for (std::size_t i = 0; i < count_; ++i) {
        float px = pool_.x[i], py = pool_.y[i];
        Point c{pool_.originX[i] + world.a * px + world.c * py, pool_.originY[i] + world.b * px + world.d * py};
        // Half-size axes of the particle, spun clockwise, then through the node's scale and rotation.
        float h = pool_.size[i] * 0.5f;
        float t = pool_.spin[i] * kDegToRad;
        float cs = std::cos(t) * h, sn = std::sin(t) * h;
        Point e1{world.a * cs - world.c * sn, world.b * cs - world.d * sn};
        Point e2{world.a * sn + world.c * cs, world.b * sn + world.d * cs};
        Color4B color{toByte(pool_.r[i]), toByte(pool_.g[i]), toByte(pool_.b[i]), toByte(pool_.a[i] * fade)};
        Quad& q = quads_[i];
        q.corners[0] = {c - e1 - e2, 0, 1, color};
        q.corners[1] = {c + e1 - e2, 1, 1, color};
        q.corners[2] = {c - e1 + e2, 0, 0, color};
        q.corners[3] = {c + e1 + e2, 1, 0, color};
    }
    renderer.drawQuads(texture_.get(), quads_, count_, blend());
}

}  // namespace eng
