#include "scenes/clip_node.hpp"

#include "engine/base/log.hpp"
#include "engine/render/renderer.hpp"

ClipNode::ClipNode() = default;

ClipNode::~ClipNode() = default;

void ClipNode::setScale(float s) {
    eng::log("ClipNode::setScale %f", static_cast<double>(s));
    Node::setScale(s);
    setClippingRegion(clippingRegion);
}

// The origin is halved and the size is not: the rectangle the collection's strip was laid out for.
void ClipNode::setClippingRegion(eng::Rect region) {
    clippingRegion = region;
    setContentSize(region.size);
    const float sx = scaleX(), sy = scaleY();
    scissorRect = eng::Rect(region.origin.x * sx * 0.5f, region.origin.y * sy * 0.5f, region.size.width * sx,
                            region.size.height * sy);
}

void ClipNode::visit(eng::Renderer& renderer, const eng::Affine& parentWorld) {
    if (!isVisible()) return;
    const bool clips = clipsToBounds;
    if (clips) renderer.setScissor(true, scissorRect);
    Node::visit(renderer, parentWorld);
    if (clips) renderer.setScissor(false, scissorRect);
}
