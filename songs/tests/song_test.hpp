#pragma once
// Song scene tests: AppTest with its clock as the song clock (seconds since the layer's first
// frame), starting a song at a chosen frame length, and the running song layer.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene_table.hpp"
#include "core/testing/app_test.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/menu.hpp"
#include "songs/song_layer.hpp"

class SongTest : public AppTest {
protected:
    // Runs T's scene; song time 0 is its entry (the timeline's first call).
    template <class T>
    T* start(double frame = 1.0 / 60) {
        startScene(T::scene(), frame);
        return layer<T>();
    }
    // Song n from the app's scene table.
    SongLayer* startSong(int n, double frame = 1.0 / 60) {
        startScene(songScene(n), frame);
        return layer();
    }
    void startScene(eng::Scene* scene, double frame = 1.0 / 60) {
        dt = frame;
        director().runWithScene(scene);
        restartClock();
    }

    // The song layer of the running scene, or null.
    template <class T = SongLayer>
    T* layer() {
        eng::Scene* scene = director().runningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(kLayerTag)) : nullptr;
    }

    double songTime() { return elapsed(); }

    // A step of the timeline and how to tell it has run.
    struct FrameProbe {
        const char* frame;
        double at;  // song time it is due
        std::function<bool()> ran;
        int late = 1;  // frames it may be seen after its time (2: called from a dancer's action)
    };
    // Steps the song until `until` and checks that each step is first seen on a frame from its
    // time to `late` frames after. A probe is looked at from `lookAhead` seconds before its time
    // (its sign may show earlier, left by the step before); inOrder looks at each only once the
    // one before it has been seen.
    void expectFramesOnTime(const std::vector<FrameProbe>& probes, double until, double lookAhead = 1e9,
                            bool inOrder = false) {
        std::vector<double> seen(probes.size(), -1);
        while (songTime() < until) {
            for (std::size_t i = 0; i < probes.size(); ++i) {
                if (seen[i] >= 0 || songTime() < probes[i].at - lookAhead) continue;
                if (inOrder && i > 0 && seen[i - 1] < 0) continue;
                if (probes[i].ran()) seen[i] = songTime();
            }
            step(1, dt);
        }
        for (std::size_t i = 0; i < probes.size(); ++i) {
            SCOPED_TRACE(probes[i].frame);
            EXPECT_GE(seen[i], probes[i].at - 1e-6);
            EXPECT_LE(seen[i], probes[i].at + probes[i].late * dt + 1e-6);
        }
    }
    double songTimeAt(double directorTime) const { return elapsedAt(directorTime); }
};

// Children of a node that are of type T.
template <class T>
std::vector<T*> childrenOf(eng::Node* parent) {
    std::vector<T*> out;
    for (eng::Node* n : parent->children())
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
}

// True once the song's title is being written (its bar display is on the layer).
inline bool titleShown(SongLayer* song) {
    for (eng::Node* n : song->children())
        if (auto* bar = dynamic_cast<eng::ProgressBar*>(n); bar && bar->sprite()->picturePath() == song->song().titlePicture)
            return true;
    return false;
}

// A node's children in drawing order as "<z> <what>": a sprite's picture, "bar <picture>",
// "menu", "particles <picture>".
inline std::vector<std::string> drawOrder(eng::Node* parent) {
    std::vector<std::string> out;
    for (eng::Node* n : parent->children()) {
        std::string what = "?";
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n))
            what = "particles " + (p->texture() ? p->texture()->path() : std::string());
        else if (auto* b = dynamic_cast<eng::ProgressBar*>(n))
            what = "bar " + b->sprite()->picturePath();
        else if (dynamic_cast<eng::Menu*>(n))
            what = "menu";
        else if (auto* s = dynamic_cast<eng::Sprite*>(n))
            what = s->picturePath();
        out.push_back(std::to_string(n->zOrder()) + " " + what);
    }
    return out;
}
