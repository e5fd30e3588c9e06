#pragma once
// What the navigation scenes share: create() and scene() for each class, the building of a
// cast from a table, and a way out that replaces the running scene once per layer, so a second
// back key, close or tap before the transition takes over does nothing.
#include <span>

#include "engine/base/geometry.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"

class NavigationLayer : public eng::Layer {
public:
    bool isLeaving() const { return leaving_; }

protected:
    NavigationLayer() = default;
    // Asks the director for next() under the transition (seconds); false, and nothing built,
    // once this layer has left.
    bool leaveFor(eng::Scene* (*next)(), eng::TransitionKind kind, float seconds);
    // The dialogs' and the loading screen's closing: stops the layer's actions and every effect,
    // then, for exit code 0 (the only one they set), fades into the main menu in 0.35 s. The
    // music plays on.
    void closeIntoMenu(int exitCode);

private:
    bool leaving_ = false;
};

// Gives a navigation scene class T its create() and scene(): the layer, under Tag, in a new scene.
template <class T, int Tag = 1>
class NavigationScene : public NavigationLayer {
public:
    // The built layer, autoreleased; null when the build fails.
    static T* create() { return eng::makeAutoreleased<T>(); }
    // An empty scene when the layer cannot be built.
    static eng::Scene* scene() {
        eng::Scene* scene = eng::Scene::create();
        if (T* layer = create()) scene->addChild(layer, 0, Tag);
        return scene;
    }

protected:
    NavigationScene() = default;
};

// One sprite of a layer's cast. The anchor is set after the position, so the position stays and
// the picture shifts about it.
template <class L>
struct CastRow {
    eng::Sprite* L::*field;
    const char* picture;
    eng::Point at;
    eng::Point anchor = {0.5f, 0.5f};
    int z = 0;
    float scale = 1;
};

// Creates the sprites, adds them to the layer in table order and fills their fields.
template <class L>
void addCast(L* layer, std::span<const CastRow<L>> rows) {
    for (const CastRow<L>& row : rows) {
        eng::Sprite* sprite = eng::Sprite::create(row.picture);
        sprite->setPosition(row.at);
        sprite->setAnchorPoint(row.anchor);
        sprite->setScale(row.scale);
        layer->addChild(sprite, row.z);
        layer->*row.field = sprite;
    }
}
