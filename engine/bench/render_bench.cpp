// Frame time of the GLES2 renderer on the headless context: a full-screen background, 200
// sprites of 128 x 128 and two particle systems of 200 particles, drawn and finished each
// iteration; counters give the draw calls per frame against the texture changes in drawing order.
// llvmpipe uses 8 threads unless LP_NUM_THREADS says otherwise.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/base/random.hpp"
#include "engine/base/ref.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/gl/headless_context.hpp"

namespace {

// Counts how often the texture changes from one drawQuads call to the next.
class ChangeCounter : public eng::Renderer {
public:
    explicit ChangeCounter(eng::Renderer& inner) : inner_(inner) {}
    void beginFrame() override {
        changes = 0;
        first_ = true;
        inner_.beginFrame();
    }
    void endFrame() override { inner_.endFrame(); }
    void drawQuads(eng::Texture* t, const eng::Quad* q, std::size_t n, eng::Blend b) override {
        if (first_ || t != texture_) ++changes;
        first_ = false;
        texture_ = t;
        inner_.drawQuads(t, q, n, b);
    }
    void setScissor(bool enabled, const eng::Rect& r) override { inner_.setScissor(enabled, r); }
    int changes = 0;

private:
    eng::Renderer& inner_;
    eng::Texture* texture_ = nullptr;
    bool first_ = true;
};

// A picture with soft transparent edges, so blending does real work.
eng::Texture* disc(const char* name, int w, int h) {
    eng::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) * 2;
            uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = uint8_t(255 * x / w);
            p[1] = uint8_t(255 * y / h);
            p[2] = 180;
            p[3] = uint8_t(255 * std::fmax(0.0f, std::fmin(1.0f, (1 - d) * 4)));
        }
    return eng::Texture::create(name, std::move(image), false);
}

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

eng::ParticleSystem* particles(eng::Texture* texture, eng::Point at) {
    eng::ParticleSystem* ps = eng::ParticleSystem::createWithTotalParticles(200);
    ps->setTexture(texture);
    ps->setBlendAdditive(true);
    ps->setEmissionRate(200 * 60);
    ps->setLife(1e6f);
    ps->setSpeed(60);
    ps->setSpeedVar(30);
    ps->setAngleVar(360);
    ps->setStartSize(24);
    ps->setStartColor({1, 0.8f, 0.4f, 0.8f});
    ps->setSourcePosition(at);
    for (int i = 0; i < 60; ++i) ps->update(1.0f / 60);  // the pool fills and spreads out
    return ps;
}

void BM_RenderFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 0);
    auto context = std::make_unique<eng::HeadlessContext>(1024, 768);
    if (!context->ok()) {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    eng::GLView view;
    auto renderer = std::make_unique<eng::GLRenderer>(view);
    ChangeCounter counter(*renderer);
    eng::seedRandom(7);

    eng::RefPtr<eng::Node> root = eng::Node::create();
    const int parts = int(state.range(0));
    eng::Sprite* background = eng::Sprite::createWithTexture(disc("bench/background", 1024, 768));
    background->setPosition(512, 384);
    if (parts & 1) root->addChild(background);
    eng::Texture* sprite = disc("bench/sprite", 128, 128);
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(sprite);
        s->setPosition(eng::random0To1() * 1024, eng::random0To1() * 768);
        s->setRotation(eng::random0To1() * 360);
        if (parts & 2) root->addChild(s);
    }
    eng::Texture* dot = disc("bench/particle", 32, 32);
    if (parts & 4) {
        root->addChild(particles(dot, {300, 400}));
        root->addChild(particles(dot, {700, 400}));
    }
    eng::AutoreleasePool::drain();

    double cpuBefore = processCpuMs();
    for (auto _ : state) {
        counter.beginFrame();
        root->visit(counter, eng::Affine());
        counter.endFrame();
        glFinish();
    }
    // llvmpipe's threads included: on a busy machine this, divided by the thread count, is
    // closer to an idle machine's frame time than the wall clock is.
    state.counters["cpu_ms_all_threads"] = (processCpuMs() - cpuBefore) / double(state.iterations());
    state.counters["draw_calls"] = double(renderer->drawCallsLastFrame());
    state.counters["texture_changes"] = counter.changes;
    state.counters["quads"] = double(renderer->quadsLastFrame());
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "default"));
    root.reset();
    eng::AutoreleasePool::drain();
    renderer.reset();
}
// parts: 1 background, 2 sprites, 4 particles; 7 is the whole scene, the others its shares.
BENCHMARK(BM_RenderFrame)
    ->ArgName("parts")
    ->Arg(7)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
