#pragma once
// Re-anchoring a node in place: the anchor moves by d and the position by d times the content
// size, so an unscaled, unrotated picture stays where it is.
#include "engine/nodes/node.hpp"

namespace eng {

inline void setAnchorInPlace(Node* node, Point anchor) {
    Point d = anchor - node->anchorPoint();
    node->setAnchorPoint(anchor);
    Size size = node->contentSize();
    node->setPosition(node->position() + Point(d.x * size.width, d.y * size.height));
}

}  // namespace eng
