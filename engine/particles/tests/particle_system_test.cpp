/*
 * Checks the particle system mostly by calling update by hand with a chosen step, then reading
 * counts, world positions and sizes, or the quads caught by a recording renderer. One test instead
 * puts a system in a running scene, so the director's clock drives it and pausing can be tested.
 * Variances draw from one shared random stream, so the fixture seeds it before a test, and tests
 * that compare two runs seed it again before each run. Two further tests compare that stream with
 * the C library's own generator.
 */
#include "engine/particles/particle_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

// One step emits exactly one particle of a 60 per second stream, which is what makes the expected
// counts below easy to derive. The nearest float to 1/60 lies slightly above it, so 30 steps add
// up to just over half a second.
constexpr float kDt = 1.0f / 60;

class ParticleSystemTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        seedRandom(1234);
    }

    // One emitter that shoots a single steady stream: no variance, no colour change.
    static ParticleSystem* stream(int total = 100) {
        // With a rate of 60 and a life of 10 s nothing dies in a short test, and the count equals
        // the number of 1/60 s frames until the pool is full: 100 particles take 100 frames, about
        // 1.67 s. Tests that need deaths or movement set their own life and speed.
        ParticleSystem* ps = ParticleSystem::createWithTotalParticles(total);
        ps->setEmissionRate(60);
        ps->setLife(10);
        ps->setSpeed(0);
        return ps;
    }

    // Steps the system without a scene or director. The frame count is rounded rather than
    // truncated, so a quotient just under 30 for 0.5 s still gives 30 frames.
    static void run(ParticleSystem* ps, float seconds, float dt = kDt) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) ps->update(dt);
    }
};

// Keeps every quad that reaches it, in order.
class QuadRecorder : public Renderer {
public:
    // Copies the quads so they can be read after the draw has returned. Each call replaces the
    // previous batch; calls tells whether there was more than one.
    void drawQuads(Texture* texture, const Quad* q, std::size_t count, Blend blend) override {
        ++calls;
        lastTexture = texture;
        lastBlend = blend;
        quads.assign(q, q + count);
    }
    void setScissor(bool, const Rect&) override {}
    // Corners 0 and 3 are diagonal opposites, so their midpoint is the centre whatever the spin.
    static Point centre(const Quad& q) {
        return {(q.corners[0].pos.x + q.corners[3].pos.x) / 2, (q.corners[0].pos.y + q.corners[3].pos.y) / 2};
    }
    // Measured along the edge from corner 0 to corner 1, so spin does not change it, while the
    // node's scale does.
    static float width(const Quad& q) { return q.corners[0].pos.distance(q.corners[1].pos); }
    int calls = 0;
    Texture* lastTexture = nullptr;
    Blend lastBlend = Blend::Normal;
    std::vector<Quad> quads;
};

TEST_F(ParticleSystemTest, PresetsDifferWhereTheScenesRelyOnThem) {
    struct Case {
        ParticlePreset preset;
        bool endless;
        bool allDirections;
    };
    // clang-format off
    const Case cases[] = {
        {ParticlePreset::Sun, false, true},        {ParticlePreset::Flower, true, true},
        {ParticlePreset::Fireworks, false, true},  {ParticlePreset::Explosion, false, true},
        {ParticlePreset::Fire, false, false},      {ParticlePreset::Rain, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(particlePresetName(c.preset));
        ParticleSystem* ps = ParticleSystem::create(c.preset);
        ASSERT_NE(ps, nullptr);
        // Any negative duration counts as endless; kInfinite is -1.
        EXPECT_EQ(ps->duration() < 0, c.endless);
        // A variance reaches to both sides of the base angle, so 180 already covers the full
        // circle.
        EXPECT_EQ(ps->angleVar() >= 180, c.allDirections);
        EXPECT_GT(ps->totalParticles(), 0);
        EXPECT_GT(ps->emissionRate(), 0);
        EXPECT_GT(ps->life(), 0);
        // Each keeps its pool full: a burst within its duration, the others within one life.
        float fillTime = c.preset == ParticlePreset::Explosion ? ps->duration() : ps->life();
        // Rate times life is the number alive in a steady stream. When it matches the pool size,
        // the pool is used up without emission being cut short for long.
        EXPECT_NEAR(ps->emissionRate() * fillTime, float(ps->totalParticles()), 1.0f);
        EXPECT_FALSE(ps->isAutoRemoveOnFinish());
        run(ps, 0.5f);
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_LE(ps->particleCount(), ps->totalParticles());
    }
    // One rain covers the 1024-point-wide screen from its centre.
    EXPECT_NEAR(particlePreset(ParticlePreset::Rain).posVar.x, 512, 1);
    EXPECT_EQ(ParticleSystem::create(ParticlePreset::Explosion, 20)->totalParticles(), 20);
}

TEST_F(ParticleSystemTest, RemovesItselfOnceDurationAndLastLifeHavePassed) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        RefPtr<Node> parent = Node::create();
        ParticleSystem* ps = stream();
        ps->setDuration(0.5f);
        ps->setLife(0.2f);
        ps->setAutoRemoveOnFinish(autoRemove);
        parent->addChild(ps);

        // Thirty steps sum to just over 0.5, so the duration ends on the last of these frames.
        run(ps, 0.5f);
        EXPECT_FALSE(ps->isActive());
        // 0.2 s at 60 per second is 12 particles; one less is allowed for rounding at the moment
        // of death.
        EXPECT_GE(ps->particleCount(), 11);  // about 0.2 s of a 60/s stream still alive
        // The youngest particles are now about 0.15 s old with a life of 0.2 s, so some must
        // remain.
        run(ps, 0.15f);
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_EQ(ps->parent(), parent.get());  // duration over, but particles still live
        // This brings the time since the last birth to 0.25 s, past the life of every particle.
        run(ps, 0.1f);
        EXPECT_TRUE(ps->isFinished());
        EXPECT_EQ(ps->parent() == nullptr, autoRemove);
        EXPECT_EQ(parent->childCount(), autoRemove ? 0u : 1u);
    }
}

TEST_F(ParticleSystemTest, EndlessSystemNeverStopsOrRemovesItself) {
    RefPtr<Node> parent = Node::create();
    ParticleSystem* ps = ParticleSystem::create(ParticlePreset::Flower);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);
    run(ps, 120, 0.1f);
    // Being finished requires an inactive system, so the auto-remove mark has no effect while the
    // duration is endless.
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->parent(), parent.get());

    // The touch sparkle idles at rate 0 and must come back when the rate rises.
    ps->setEmissionRate(0);
    run(ps, 10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    // An empty pool alone must not count as finished, or an idle emitter would drop out of the
    // tree here.
    EXPECT_EQ(ps->parent(), parent.get());
    ps->setEmissionRate(15);
    run(ps, 1);
    EXPECT_NEAR(ps->particleCount(), 15, 1);  // plus any fraction owed from before
}

TEST_F(ParticleSystemTest, RunsOnTheSceneClockAndFreezesWhenPaused) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    step();
    // Held by a reference because the system leaves the scene by itself and is still read
    // afterwards.
    RefPtr<ParticleSystem> ps = stream();
    ps->setDuration(1);
    ps->setLife(0.2f);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    step(30);
    const int alive = ps->particleCount();
    EXPECT_GT(alive, 0);

    ps->pauseSchedulerAndActions();
    step(60);
    // Paused, the system gets no updates, so neither the particles' age nor the elapsed duration
    // moves on.
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_TRUE(ps->isActive());

    ps->resumeSchedulerAndActions();
    // Duration plus life is 1.2 s, so 1.5 s is enough for both to run out, whatever had already
    // passed before the pause.
    advance(1.5);
    EXPECT_EQ(ps->parent(), nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheLivingRunOut) {
    ParticleSystem* ps = stream();
    ps->setLife(1);
    ps->setSpeed(30);
    run(ps, 0.5f);
    const int alive = ps->particleCount();
    // The oldest particle is only about half a second into a life of one second, so all 30 births
    // are still alive.
    ASSERT_EQ(alive, 30);
    Point before = ps->particleWorldPosition(0);

    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    ps->update(kDt);
    EXPECT_EQ(ps->particleCount(), alive);  // nothing new, nothing killed at once
    EXPECT_NE(ps->particleWorldPosition(0), before);  // and they keep moving
    // About 1.1 s after the start, the particles born in the first tenth of a second are gone and
    // the later ones are not. The next run passes 1.5 s, when even the last one born has died.
    run(ps, 0.6f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), alive);
    run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    run(ps, 0.5f);
    // The same count as on the first run shows that nothing from before the reset is left in the
    // pool or the timing.
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, FractionalEmissionIsCarriedAndRepeatsExactly) {
    // 30 per second at 60 frames a second: half a particle a frame, one every second frame.
    ParticleSystem* half = stream();
    half->setEmissionRate(30);
    std::vector<int> firstFrames;
    for (int i = 0; i < 6; ++i) {
        half->update(kDt);
        firstFrames.push_back(half->particleCount());
    }
    // The carry goes 0.5, 1.0, 0.5, 1.0 and so on, and a particle is born each time it reaches a
    // whole one.
    EXPECT_EQ(firstFrames, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    run(half, 54 * kDt);
    EXPECT_EQ(half->particleCount(), 30);

    // A finite duration emits rate x duration, however the frames fall.
    ParticleSystem* burst = stream(1000);
    burst->setEmissionRate(100);
    burst->setDuration(0.25f);
    run(burst, 1, 0.1f);  // the third frame ends past the duration
    // The frames contribute 10, 10 and then 5, since only 0.05 s of the third lies within the
    // duration. The life of 10 s keeps all 25 alive to be counted.
    EXPECT_EQ(burst->particleCount(), 25);

    // The same uneven frames give the same counts and the same particles on every run.
    const float dts[] = {0.016f, 0.033f, 0.0071f, 0.1f, 0.0f, 0.05f, 0.0166f, 0.021f};
    auto record = [&] {
        // Seeding inside the lambda gives both recordings the same draws.
        seedRandom(77);
        ParticleSystem* ps = ParticleSystem::create(ParticlePreset::Fireworks, 200);
        ps->setEmissionRate(37.3f);
        ps->setLife(0.1f);
        std::vector<float> trace;
        for (int round = 0; round < 20; ++round) {
            for (float dt : dts) {
                ps->update(dt);
                trace.push_back(float(ps->particleCount()));
            }
        }
        // Positions catch a change in the order or number of random draws that the counts alone
        // would not show.
        for (int i = 0; i < ps->particleCount(); ++i) trace.push_back(ps->particleWorldPosition(i).x);
        return trace;
    };
    EXPECT_EQ(record(), record());
}

TEST_F(ParticleSystemTest, PoolNeverOverflowsAndShrinksOnRequest) {
    ParticleSystem* ps = ParticleSystem::create(ParticlePreset::Explosion, 20);
    // Emission has to outlast the run below, so that particles that die are replaced and the pool
    // stays full.
    ps->setDuration(5);
    ps->update(kDt);
    EXPECT_EQ(ps->particleCount(), 20);  // 7000 a second: full at once
    run(ps, 1);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isFull());

    ps->setTotalParticles(5);
    // The surplus dies within the setter itself; no update lies between.
    EXPECT_EQ(ps->particleCount(), 5);
    ps->setTotalParticles(50);
    ps->update(kDt);
    // One frame at 7000 per second offers about 116 particles, more than the 45 free places.
    EXPECT_EQ(ps->particleCount(), 50);
}

// The stream is the C library's: the same numbers as lrand48 after the same seed.
TEST(RandomStream, DrawsWhatTheCLibraryDraws) {
    // The seeds include zero, a negative one and one wider than 32 bits, because srand48 uses only
    // the low 32 bits of its argument.
    for (long seed : {0L, 1L, -1L, 1234L, 0x1234ABCDL, (1L << 40) + 7}) {
        srand48(seed);
        seedRandom(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomLong(), lrand48()) << "seed " << seed << " draw " << i;
    }
    srand48(99);
    seedRandom(99);
    // The comparison is exact, so the same float rounding is required. The divisor rounds to
    // 2147483648, and the largest draws round up to it as well, so the result can be exactly 1.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random0To1(), float(lrand48()) / 2147483647.0f);
}

// Unseeded, as the app runs, it also starts where the library's own stream does. Checked in a
// fresh run of this program, where nothing has drawn or seeded yet.
TEST(RandomStreamDeathTest, UnseededDrawsWhatTheCLibraryDrawsUnseeded) {
    // The threadsafe style starts the program again for the statement below. The fast style would
    // fork this process and inherit streams that other tests have already seeded and used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 1000; ++i)
                if (randomLong() != lrand48()) std::_Exit(1);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Pools go back to a cache and are handed to the next system of their size without clearing:
// a system on a used pool must behave as on a fresh one. Growing keeps the living particles.
TEST_F(ParticleSystemTest, ReusedAndGrownPoolsKeepParticlesExact) {
    auto play = [] {
        seedRandom(5);
        ParticleSystem* ps = ParticleSystem::create(ParticlePreset::Fireworks, 64);
        // An own reference, given up below together with the pool's, so that the system dies
        // inside play and its block is in the cache before the next call.
        ps->retain();
        std::vector<float> trace;
        for (int f = 0; f < 40; ++f) {
            ps->update(kDt);
            for (int i = 0; i < ps->particleCount(); ++i)
                trace.insert(trace.end(), {ps->particleWorldPosition(i).x, ps->particleWorldPosition(i).y,
                                           ps->particleSize(i)});
        }
        ps->release();
        AutoreleasePool::drain();
        return trace;
    };
    const std::vector<float> fresh = play();
    EXPECT_FALSE(fresh.empty());
    // Exact equality is intended: a position or size input left over from the earlier system would
    // show up here as a different number.
    EXPECT_EQ(play(), fresh);  // the second system runs on the first one's pool

    ParticleSystem* ps = ParticleSystem::create(ParticlePreset::Fireworks, 10);
    run(ps, 0.5f);
    ASSERT_EQ(ps->particleCount(), 10);
    std::vector<Point> before;
    for (int i = 0; i < 10; ++i) before.push_back(ps->particleWorldPosition(i));
    ps->setTotalParticles(100);
    ASSERT_EQ(ps->particleCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // No update ran since the positions were noted, so growing has to carry the particles over
        // bit for bit.
        EXPECT_EQ(ps->particleWorldPosition(i).x, before[size_t(i)].x);
        EXPECT_EQ(ps->particleWorldPosition(i).y, before[size_t(i)].y);
    }
    run(ps, 1);
    EXPECT_GT(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, AngleIsCounterClockwiseFromPlusX) {
    struct Case {
        float angle;
        Point direction;
    };
    // 450 and 360 check that angles beyond one turn wrap round.
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}, {450, {0, 1}}, {360, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ParticleSystem* ps = stream();
        ps->setPosition(300, 300);
        ps->setAngle(c.angle);
        ps->setSpeed(100);
        // A particle does not move in the frame of its birth, so this step only creates it. The 60
        // frames that follow carry it 100 points at speed 100.
        ps->update(kDt);
        ASSERT_EQ(ps->particleCount(), 1);
        run(ps, 1);
        Point p = ps->particleWorldPosition(0);
        EXPECT_NEAR(p.x, 300 + 100 * c.direction.x, 0.5);
        EXPECT_NEAR(p.y, 300 + 100 * c.direction.y, 0.5);
    }
}

TEST_F(ParticleSystemTest, RadialAndTangentialPushesActFromTheBirthPoint) {
    struct Case {
        float radial, tangential;
        float expectDx, expectDy;  // sign of the change against a plain +x flight
    };
    // The flight is along +x, so a positive radial push speeds it up along +x, and a positive
    // tangential one bends it a quarter turn counter-clockwise, towards +y.
    const Case cases[] = {{200, 0, 1, 0}, {-200, 0, -1, 0}, {0, 200, 0, 1}, {0, -200, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.radial << " " << c.tangential);
        ParticleSystem* ps = stream();
        ps->setAngle(0);
        ps->setSpeed(50);
        ps->setRadialAccel(c.radial);
        ps->setTangentialAccel(c.tangential);
        ps->update(kDt);
        run(ps, 0.5f);
        Point p = ps->particleWorldPosition(0);
        // Speed 50 for half a second, without any push. A radial push of 200 adds about 0.5 * 200
        // * 0.25 = 25 points, well clear of the margin of 5.
        const float plainX = 25;
        if (c.expectDx != 0) {
            EXPECT_GT((p.x - plainX) * c.expectDx, 5);
        }
        if (c.expectDy != 0) {
            EXPECT_GT(p.y * c.expectDy, 5);
        }
    }
}

TEST_F(ParticleSystemTest, VarianceSpreadsAroundTheBase) {
    // speed 100 +- 50: after one frame each particle has travelled speed * dt.
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(2000);
    // Enough to fill the whole pool in a single frame, so that all particles have the same age.
    ps->setEmissionRate(2000 * 60);
    ps->setLife(5);
    ps->setSpeed(100);
    ps->setSpeedVar(50);
    ps->setAngleVar(180);
    ps->update(kDt);
    ASSERT_EQ(ps->particleCount(), 2000);
    // The first movement of the particles born in the step before.
    ps->update(kDt);
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < ps->particleCount(); ++i) {
        Point p = ps->particleWorldPosition(i);
        // The node and its emitter sit at the origin, so the world position is the distance
        // travelled in one step.
        float speed = std::hypot(p.x, p.y) / kDt;
        lo = std::min(lo, speed);
        hi = std::max(hi, speed);
    }
    EXPECT_GE(lo, 50 - 0.1f);
    EXPECT_LE(hi, 150 + 0.1f);
    // Speeds run evenly from 50 to 150, so about one in twenty falls below 55 and as many above
    // 145; among 2000 particles both ends are sure to be reached.
    EXPECT_LT(lo, 55);
    EXPECT_GT(hi, 145);
}

TEST_F(ParticleSystemTest, MovingEmitterLeavesItsParticlesBehind) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(10, 20);
    ParticleSystem* ps = stream();
    ps->setPosition(100, 100);
    parent->addChild(ps);
    run(ps, 0.1f);  // 6 particles at the first place
    ASSERT_EQ(ps->particleCount(), 6);

    ps->setPosition(400, 100);
    run(ps, 0.1f);
    parent->setPosition(0, 0);  // moving the parent does not carry them either

    int atFirst = 0, atSecond = 0;
    for (int i = 0; i < ps->particleCount(); ++i) {
        Point p = ps->particleWorldPosition(i);
        // The birth point is the parent's position plus the node's: 10 + 100 and 20 + 100. The
        // speed is 0, so the particles stay exactly there.
        atFirst += p.distance({110, 120}) < 0.01f;
        atSecond += p.distance({410, 120}) < 0.01f;
    }
    EXPECT_EQ(atFirst, 6);
    EXPECT_EQ(atSecond, 6);

    // Drawn where they were born, in one call, with the system's texture and blending.
    QuadRecorder rec;
    Texture* tex = TextureCache::instance().addImage("gfx/Star.png");
    ps->setTexture(tex);
    ps->setBlendAdditive(true);
    // The parent now stands at 0, 0, so the quads land on 110, 120 only if the stored birth points
    // place them and not the node's current transform.
    parent->visit(rec, Affine{});
    ASSERT_EQ(rec.calls, 1);
    EXPECT_EQ(rec.lastTexture, tex);
    EXPECT_EQ(rec.lastBlend, Blend::Additive);
    ASSERT_EQ(rec.quads.size(), 12u);
    int drawnAtFirst = 0;
    for (const Quad& q : rec.quads) drawnAtFirst += QuadRecorder::centre(q).distance({110, 120}) < 0.01f;
    EXPECT_EQ(drawnAtFirst, 6);
}

TEST_F(ParticleSystemTest, ScaleScalesTravelAndSize) {
    auto flight = [&](float scale) {
        // Both flights draw the same birth offset, angle and speed, so the scale is the only
        // difference between them.
        seedRandom(5);
        ParticleSystem* ps = stream();
        ps->setPosition(200, 200);
        ps->setScale(scale);
        ps->setSpeed(40);
        ps->setSpeedVar(10);
        ps->setAngleVar(90);
        ps->setPosVar({30, 10});
        ps->setStartSize(16);
        ps->update(kDt);
        run(ps, 1);
        QuadRecorder rec;
        ps->visit(rec, Affine{});
        struct {
            Point offset;
            float width;
        } out{ps->particleWorldPosition(0) - Point(200, 200), QuadRecorder::width(rec.quads.at(0))};
        return out;
    };
    auto one = flight(1), two = flight(2);
    // The offset holds both the random birth offset and the travel, so this also checks that the
    // birth offset is scaled.
    EXPECT_NEAR(two.offset.x, 2 * one.offset.x, 1e-3);
    EXPECT_NEAR(two.offset.y, 2 * one.offset.y, 1e-3);
    // Guards the two checks above, which offsets of zero would also pass.
    EXPECT_GT(std::hypot(one.offset.x, one.offset.y), 10);
    EXPECT_NEAR(one.width, 16, 1e-3);
    EXPECT_NEAR(two.width, 32, 1e-3);
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinRunFromStartToEndOverLife) {
    ParticleSystem* ps = stream();
    ps->setLife(1);
    ps->setStartColor({1, 0, 0, 1});
    ps->setEndColor({0, 0, 1, 0});
    ps->setStartSize(10);
    ps->setEndSize(30);
    ps->setStartSpin(90);
    ps->setEndSpin(0);
    ps->update(kDt);
    // Leaves exactly one particle, whose age is then known.
    ps->stopSystem();
    run(ps, 0.5f);
    QuadRecorder rec;
    ps->visit(rec, Affine{});
    ASSERT_EQ(rec.quads.size(), 1u);
    const Quad& q = rec.quads[0];
    // Half of the life has passed: red has fallen from 1 to 0.5, which is about 128 of 255, while
    // blue has risen to the same value.
    EXPECT_NEAR(q.corners[0].color.r, 128, 2);
    EXPECT_NEAR(q.corners[0].color.g, 0, 1);
    EXPECT_NEAR(q.corners[0].color.b, 128, 2);
    EXPECT_NEAR(q.corners[0].color.a, 128, 2);
    EXPECT_NEAR(ps->particleSize(0), 20, 0.1);
    // 45 degrees of spin: the bottom edge runs diagonally.
    Point edge = q.corners[1].pos - q.corners[0].pos;
    // Spin is clockwise and atan2 measures counter-clockwise, so halfway from 90 to 0 reads as
    // -45.
    EXPECT_NEAR(std::atan2(edge.y, edge.x) * 180 / 3.14159265f, -45, 0.5);

    // End size -1 keeps the start size.
    ParticleSystem* same = stream();
    same->setStartSize(12);
    same->setEndSize(ParticleSystem::kSameAsStart);
    run(same, 1);
    EXPECT_FLOAT_EQ(same->particleSize(0), 12);
}

TEST_F(ParticleSystemTest, BadSettingsAreLoggedAndSurvived) {
    LogCapture log;
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(-5);
    ASSERT_NE(ps, nullptr);
    // A negative size is logged and becomes an empty pool, which emission must then cope with.
    EXPECT_EQ(ps->totalParticles(), 0);
    EXPECT_TRUE(log.contains("total particles -5"));
    ps->setEmissionRate(100);
    run(ps, 1);
    EXPECT_EQ(ps->particleCount(), 0);

    ParticleSystem* odd = stream();
    // NaN would stay in any running sum it was added to, so such a step has to be dropped before
    // it reaches the elapsed time or the carry.
    odd->update(std::nanf(""));
    odd->update(-1);
    EXPECT_EQ(odd->particleCount(), 0);
    odd->setTexture("gfx/no-such-picture.png");
    ASSERT_NE(odd->texture(), nullptr);
    EXPECT_TRUE(odd->texture()->isPlaceholder());
    run(odd, 0.1f);
    NullRenderer null;
    odd->visit(null, Affine{});
    // Six frames give six particles, which shows that the bad steps left no trace in the timing
    // and that a placeholder texture is still drawn.
    EXPECT_EQ(null.quads, 6u);
}

}  // namespace
}  // namespace eng
