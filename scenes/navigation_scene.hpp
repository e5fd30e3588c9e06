#pragma once
// What the navigation scenes share on top of the scene kit: a way out that replaces the running
// scene once per layer, so a second back key, close or tap before the transition takes over
// does nothing, and the dialogs' closing into the menu.
#include "core/scene_kit.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"

class NavigationLayer : public eng::Layer {
public:
    bool isLeaving() const { return exit_.leaving(); }

protected:
    NavigationLayer() = default;
    // Asks the director for next() under the transition (seconds); false, and nothing built,
    // once this layer has left.
    bool leaveFor(eng::Scene* (*next)(), eng::TransitionKind kind, float seconds);
    // The same with a scene already built (dropped when this layer has left).
    bool leaveTo(eng::Scene* next, eng::TransitionKind kind, float seconds);
    // The dialogs' and the loading screen's closing: stops the layer's actions and every effect,
    // then, for exit code 0 (the only one they set), fades into the main menu in 0.35 s. The
    // music plays on.
    void closeIntoMenu(int exitCode);

private:
    SceneExit exit_;
};

// A navigation scene class T: its create() and scene(), the layer under Tag.
template <class T, int Tag = kLayerTag>
using NavigationScene = SceneOf<T, NavigationLayer, Tag>;
