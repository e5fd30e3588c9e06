/*
 * Puts the recorders into the engine's shared slots before each test and takes them out after it,
 * so the code under test runs as usual while its sounds, host calls and scene replacements are
 * logged. Touches and the back key are queued on the engine's dispatchers and reach the scene in
 * the next stepped frame. The *Since helpers read the logs from a mark's index on.
 */
#include "core/testing/app_test.hpp"

#include "core/global_var.hpp"
#include "engine/nodes/layer.hpp"

void AppTest::SetUp() {
    EngineTest::SetUp();
    GlobalVar::resetForTest();
    director().setOpenGLView(nullptr);
    sound.reset();
    sound.setListener([this](const eng::SoundCall& call) { heard_.push_back(call); });
    eng::SoundPlayer::setShared(&sound);
    Host::setCurrent(&host);
    // A scene with no children, as SceneOf::scene() gives when its layer cannot be built, is
    // logged with an empty class name.
    director().onReplace = [this](eng::Scene* scene, eng::TransitionKind kind, float duration) {
        const auto& kids = scene->children();
        replacements.push_back({kids.empty() ? "" : kids.front()->className(), kind, duration, elapsed()});
    };
}

void AppTest::TearDown() {
    EngineTest::TearDown();
    director().setOpenGLView(nullptr);
    Host::setCurrent(nullptr);
    eng::SoundPlayer::setShared(nullptr);
    sound.setListener({});
    GlobalVar::resetForTest();
}

// The 1e-9 absorbs rounding in the summed frame times: 60 frames of 1/60 may end a hair short of
// 1.0, which would otherwise cost a 61st frame.
void AppTest::runUntil(double t) {
    while (elapsed() < t - 1e-9) step(1, dt);
}

void AppTest::touch(eng::TouchPhase phase, int id, eng::Point p) {
    eng::TouchDispatcher::instance().queueTouch(phase, id, p);
}

// The frame between the two events lets the layer handle Began before Ended is queued.
void AppTest::tap(float x, float y) {
    int id = nextTouchId_++;
    eng::TouchDispatcher::instance().queueTouch(eng::TouchPhase::Began, id, {x, y});
    step();
    eng::TouchDispatcher::instance().queueTouch(eng::TouchPhase::Ended, id, {x, y});
    step();
}

void AppTest::back() {
    eng::BackKeyDispatcher::instance().queueBack();
    step();
}

std::vector<std::string> AppTest::soundsSince(const Mark& m) const {
    std::vector<std::string> out;
    for (std::size_t i = m.sounds; i < heard_.size(); ++i) {
        const eng::SoundCall& c = heard_[i];
        // A call without a name gives just "music stop", with no trailing space.
        out.push_back(c.ev + " " + c.op + (c.name.empty() ? "" : " " + c.name));
    }
    return out;
}

std::vector<std::string> AppTest::effectsPlayedSince(const Mark& m) const {
    std::vector<std::string> out;
    for (std::size_t i = m.sounds; i < heard_.size(); ++i) {
        if (heard_[i].ev == "effect" && heard_[i].op == "play") out.push_back(heard_[i].name);
    }
    return out;
}

std::vector<std::string> AppTest::hostCallsSince(const Mark& m) const { return host.callTexts(m.hostCalls); }
