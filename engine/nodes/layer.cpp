/*
 * Builds scenes and layers at the design size and ties a layer's touch and back-key registration
 * to its time in the running scene. The two flags hold what was asked for: the setters register at
 * once when the layer is running, otherwise onEnter does it, and onExit withdraws the registration
 * but leaves the flags set for the next entry. Colour layers add a single tinted quad.
 */
#include "engine/nodes/layer.hpp"

#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        TouchDispatcher::instance().addStandardDelegate(this, kLayerTouchPriority, this);
    else
        TouchDispatcher::instance().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        BackKeyDispatcher::instance().addDelegate(this, this);
    else
        BackKeyDispatcher::instance().removeDelegate(static_cast<BackKeyDelegate*>(this));
}

void Layer::onEnter() {
    // Registered before Node::onEnter brings in the children, so at equal priority a parent layer
    // comes ahead of layers that enter with it.
    if (touchEnabled_) TouchDispatcher::instance().addStandardDelegate(this, kLayerTouchPriority, this);
    if (keypadEnabled_) BackKeyDispatcher::instance().addDelegate(this, this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::instance().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    if (keypadEnabled_) BackKeyDispatcher::instance().removeDelegate(static_cast<BackKeyDelegate*>(this));
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) {
    Size s = Director::instance().winSize();
    return create(color, s.width, s.height);
}

// Does not call init, which would set the design size instead of the given one.
LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    layer->setContentSize(Size(width, height));
    layer->setColor(Color3B{color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->autorelease();
    return layer;
}

// Anchor and position are already in world, so the local box starts at (0, 0): a 100 by 50 layer
// has its corners at (0, 0), (100, 0), (0, 50) and (100, 50) before the transform.
void LayerColor::draw(Renderer& renderer, const Affine& world) {
    Size s = contentSize();
    Color3B c = color();
    Color4B tint{c.r, c.g, c.b, opacity()};
    Quad q;
    q.corners[0] = {world.apply({0, 0}), 0, 1, tint};
    q.corners[1] = {world.apply({s.width, 0}), 1, 1, tint};
    q.corners[2] = {world.apply({0, s.height}), 0, 0, tint};
    q.corners[3] = {world.apply({s.width, s.height}), 1, 0, tint};
    renderer.drawQuad(nullptr, q, Blend::Normal);
}

}  // namespace eng
