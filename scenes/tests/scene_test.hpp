#pragma once
// Navigation scene tests: AppTest with its clock as the scene clock (seconds of actions run
// since the scene's first frame), the running layer, and touch helpers.
// Pictures come from the repository's asset folder, so missing ones stand in at the sizes its
// manifest lists (the touch areas depend on them).
#include <string>
#include <vector>

#include "core/testing/app_test.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/texture.hpp"

class SceneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& textures = eng::TextureCache::instance();
        if (textures.assetRoot() != SINGALONG_ASSET_ROOT) {
            textures.removeAllTextures();
            textures.setAssetRoot(SINGALONG_ASSET_ROOT);
        }
    }

    // Runs T's scene; scene time 0 is the moment it enters, when its actions start.
    template <class T>
    T* start() {
        director().runWithScene(T::scene());
        restartClock();
        return layer<T>();
    }

    // The running scene's layer, if it is a T.
    template <class T>
    T* layer() {
        eng::Scene* scene = director().runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children().front()) : nullptr;
    }
    std::string runningClass() {
        eng::Scene* scene = director().runningScene();
        return scene && !scene->children().empty() ? scene->children().front()->className() : "";
    }

    // Scene time 0 is where restartClock() was last called (after a replacement, the frame the
    // new scene entered in).
    double sceneTime() { return elapsed(); }
    double sceneTimeAt(double directorTime) const { return elapsedAt(directorTime); }
    // Steps through a running transition; the new scene's clock starts where it entered.
    void finishTransition() {
        while (director().isInTransition()) step(1, dt);
    }

    // Down at `from`, moved to `to` in one step, up at `to`; one frame each.
    void drag(eng::Point from, eng::Point to) {
        int id = 1000 + nextDragId_++;
        touch(eng::TouchPhase::Began, id, from);
        step(1, dt);
        touch(eng::TouchPhase::Moved, id, to);
        step(1, dt);
        touch(eng::TouchPhase::Ended, id, to);
        step(1, dt);
    }

    static int count(const std::vector<std::string>& list, const std::string& item) {
        int n = 0;
        for (const auto& s : list) n += s == item;
        return n;
    }

private:
    int nextDragId_ = 0;
};
