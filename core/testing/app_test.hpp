#pragma once
// A fixture for application and scene tests on the simulated clock: a recording sound player
// and a recording host installed for each test, GlobalVar back at its process-start state, a
// log of the scene replacements asked for, a clock restarted where a scene enters, and helpers
// to run a scene, touch, tap, press back and read what was heard and asked of the host since a
// mark. Frames are stepped with step() / advance() of EngineTest, or runUntil() on the clock.
// The scenes lead each other through the app's scene table, which the test programs' main
// (app/testing/app_test_main.cpp) installs before the first test.
#include <cstddef>
#include <string>
#include <vector>

#include "core/recording_host.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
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

    // Seconds since restartClock(), the end of the frame then last run. The director's clock
    // moves at the start of a frame, so the time read inside a frame (in a callback) is the
    // time its actions advance to.
    void restartClock() { clockStart_ = director().time(); }
    double elapsed() { return director().time() - clockStart_; }
    // The clock time of a director time stamp (sound calls carry one).
    double elapsedAt(double directorTime) const { return directorTime - clockStart_; }
    // Steps frames of dt until the clock reaches t (the frame on which a call due at t fires).
    void runUntil(double t);

    // Queued for the next frame, in design coordinates.
    void touch(eng::TouchPhase phase, int id, eng::Point p);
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

    struct Replacement {
        std::string layerClass;  // class of the new scene's first child, its layer
        eng::TransitionKind kind;
        float duration;
        double at;  // clock time when asked for
    };

    eng::SoundRecorder sound;
    RecordingHost host;
    double dt = 1.0 / 60;  // runUntil's frame length
    std::vector<Replacement> replacements;

private:
    std::vector<eng::SoundCall> heard_;  // every call, unbounded, unlike sound.calls()
    double clockStart_ = 0;
    int nextTouchId_ = 1;
};
