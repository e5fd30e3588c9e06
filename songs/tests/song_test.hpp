#pragma once
// Song scene tests: AppTest plus a song clock (seconds since the layer's first frame), stepping
// to a song time at a chosen frame length, the running song layer, and a log of the scene
// replacements the songs ask for.
#include <cmath>
#include <string>
#include <vector>

#include "core/testing/app_test.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/particles/particle_system.hpp"
#include "songs/song_layer.hpp"

class SongTest : public AppTest {
protected:
    struct Replacement {
        std::string layerClass;  // class of the new scene's layer
        eng::TransitionKind kind;
        float duration;
        double at;  // song time when asked for
    };

    void SetUp() override {
        AppTest::SetUp();
        director().onReplace = [this](eng::Scene* scene, eng::TransitionKind kind, float duration) {
            const auto& kids = scene->children();
            replacements.push_back({kids.empty() ? "" : kids.front()->className(), kind, duration, inFrameTime()});
        };
    }

    // Runs T's scene; song time 0 is its entry (the timeline's first call).
    template <class T>
    T* start(double frame = 1.0 / 60) {
        startScene(T::scene(), frame);
        return layer<T>();
    }
    void startScene(eng::Scene* scene, double frame = 1.0 / 60) {
        dt = frame;
        director().runWithScene(scene);
        // Song time 0 is the moment the scene enters, when its timeline starts.
        start_ = director().time();
    }

    // The song layer (tag 1) of the running scene, or null.
    template <class T = SongLayer>
    T* layer() {
        eng::Scene* scene = director().runningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(1)) : nullptr;
    }

    // Actions have run for this long when the last stepped frame is drawn.
    double songTime() { return director().time() - start_; }

    // The song time of the frame being run, for callbacks during a frame.
    double inFrameTime() { return director().time() - start_; }
    // The song time of a director time stamp (sound calls carry one).
    double songTimeAt(double directorTime) const { return directorTime - start_; }

    // Steps until the song clock reaches t (the frame on which a call due at t fires).
    void runUntil(double t) {
        while (songTime() < t - 1e-9) step(1, dt);
    }

    void touch(eng::TouchPhase phase, int id, eng::Point p) {
        eng::TouchDispatcher::instance().queueTouch(phase, id, p);
    }

    double dt = 1.0 / 60;
    std::vector<Replacement> replacements;

private:
    double start_ = 0;
};

// Children of a node that are of type T.
template <class T>
std::vector<T*> childrenOf(eng::Node* parent) {
    std::vector<T*> out;
    for (eng::Node* n : parent->children())
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
