#pragma once
// What nodes draw through. Quads arrive in traversal order, already in world points; the
// scissor is set in points and applies to the quads that follow it. A backend may batch
// consecutive quads of the same texture, blending and scissor.
#include <cstddef>

#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"

namespace eng {

class Texture;

enum class Blend { Normal, Additive };

struct Vertex {
    Point pos;      // world, design points
    float u, v;     // texture coordinates 0..1, v = 0 at the picture's top
    Color4B color;  // tint and opacity
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex corners[4];
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // texture null: a solid colour quad.
    virtual void drawQuads(Texture* texture, const Quad* quads, std::size_t count, Blend blend) = 0;
    void drawQuad(Texture* texture, const Quad& quad, Blend blend) { drawQuads(texture, &quad, 1, blend); }
    // Points in design space; applies in traversal order.
    virtual void setScissor(bool enabled, const Rect& points) = 0;
};

// Counts what would be drawn; for tests that need no pixels.
class NullRenderer : public Renderer {
public:
    void drawQuads(Texture*, const Quad*, std::size_t count, Blend) override { quads += count; ++batches; }
    void setScissor(bool enabled, const Rect&) override { scissorChanges += 1; scissorOn = enabled; }
    std::size_t quads = 0, batches = 0, scissorChanges = 0;
    bool scissorOn = false;
};

}  // namespace eng
