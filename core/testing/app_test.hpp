#pragma once
// A fixture for application and scene tests on the simulated clock: a recording sound player
// and a recording host installed for each test, GlobalVar back at its process-start state, and
// helpers to run a scene, tap, press back and read what was heard and asked of the host since
// a mark. Frames are stepped with step() / advance() of EngineTest.
#include <cstddef>
#include <string>
#include <vector>

#include "core/recording_host.hpp"
#include "engine/services/sound_recorder.hpp"
#include "engine/testing/engine_test.hpp"

class AppTest : public eng::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs T::scene() as the first scene and steps one frame so that it has entered.
    template <class T>
    void runScene() {
        director().runWithScene(T::scene());
        step();
    }

    // Touch down at a design point, one frame, touch up, one frame.
    void tap(float x, float y);
    // The back key, delivered on the frame this runs.
    void back();

    // A point in both recordings; the *Since helpers look at what came after it.
    struct Mark {
        std::size_t sounds = 0, hostCalls = 0;
    };
    Mark mark() const { return {heard_.size(), host.calls().size()}; }
    // Sound calls after the mark as "<ev> <op> <name>", e.g. "effect play sfx/touch.mp3".
    std::vector<std::string> soundsSince(const Mark& m) const;
    // Files of the effects played after the mark ("sfx/touch.mp3"), in order.
    std::vector<std::string> effectsPlayedSince(const Mark& m) const;
    // Host calls after the mark as HostCall::text(), e.g. "logEvent(\"SceneMenu\")".
    std::vector<std::string> hostCallsSince(const Mark& m) const;

    eng::SoundRecorder sound;
    RecordingHost host;

private:
    std::vector<eng::SoundCall> heard_;  // every call, unbounded, unlike sound.calls()
    int nextTouchId_ = 1;
};
