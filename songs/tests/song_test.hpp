#pragma once
// Song scene tests: AppTest with its clock as the song clock (seconds since the layer's first
// frame), starting a song at a chosen frame length, and the running song layer.
#include <string>
#include <vector>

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
