// Particle update cost per particle per frame with a full pool of live particles.
#include <benchmark/benchmark.h>

#include "engine/base/random.hpp"
#include "engine/base/ref.hpp"
#include "engine/particles/particle_system.hpp"

namespace {

// Every push in use (gravity, radial, tangential, colour, size, spin) and lives long enough
// that the pool stays full for the whole run.
eng::ParticleSystem* fullSystem(int count) {
    eng::seedRandom(42);
    eng::ParticleSystem* ps = eng::ParticleSystem::createWithTotalParticles(count);
    ps->setEmissionRate(float(count) * 60);
    ps->setLife(1e6f);
    ps->setSpeed(80);
    ps->setSpeedVar(20);
    ps->setAngleVar(360);
    ps->setGravity({10, -50});
    ps->setRadialAccel(-20);
    ps->setRadialAccelVar(5);
    ps->setTangentialAccel(15);
    ps->setStartColor({0.5f, 0.5f, 0.5f, 1});
    ps->setEndColor({0, 0, 0, 0});
    ps->setStartSize(30);
    ps->setEndSize(10);
    ps->setStartSpin(180);
    ps->retain();
    ps->update(1.0f / 60);
    return ps;
}

void BM_ParticleUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::ParticleSystem* ps = fullSystem(count);
    for (auto _ : state) {
        ps->update(1.0f / 60);
        benchmark::DoNotOptimize(ps->particleCount());
    }
    if (ps->particleCount() != count) state.SkipWithError("pool not full");
    state.counters["ns_per_particle"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ps->release();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_ParticleUpdate)->Arg(10000)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
