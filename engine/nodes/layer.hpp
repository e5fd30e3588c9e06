#pragma once
// Scene, layers and colour layers. A scene and a layer are placed by their bottom-left corner
// with the design size as content size. A layer with touches on registers as a standard
// delegate of priority 0 while it is in the running scene; with the back key on, it gets it.
#include "engine/input/touch.hpp"
#include "engine/nodes/node.hpp"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    Scene() = default;
};

class Layer : public Node, public StandardTouchDelegate, public BackKeyDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    Layer() = default;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Affine& world) override;

    LayerColor() = default;
};

}  // namespace eng
