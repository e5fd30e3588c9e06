#pragma once
// Where a picture can show at all: a convex polygon in texture coordinates outside which every
// bilinear sample of the picture has alpha 0. Such samples leave the frame as it was under either
// blending, so drawing only the polygon of a quad instead of the whole quad gives the same pixels
// with fewer fragments; on a software GPU each blended fragment is what a frame costs.
#include <array>

#include "engine/base/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace eng {
struct Image;
}

namespace eng::gl {

struct AlphaOutline {
    static constexpr int kMaxCorners = 12;  // the picture's rectangle cut by eight edges
    std::array<Point, kMaxCorners> uv{};    // x = u, y = v (v = 0 at the top), convex, in order
    int count = 0;
    float boxU0 = 0, boxV0 = 0, boxU1 = 1, boxV1 = 1;  // the polygon's bounding box
    bool empty = false;  // nothing of the picture shows
    bool whole = true;   // the polygon is nearly the whole picture: not worth cutting
    // A rectangle in uv where every bilinear sample is fully opaque (none when opaqueU1 <= opaqueU0).
    float opaqueU0 = 0, opaqueV0 = 0, opaqueU1 = 0, opaqueV1 = 0;
};

// Fragments go through the shader in 4 x 4 blocks, and a block that an inner edge of the polygon
// crosses is shaded once for each triangle: below about this many pixels a quad saves more by
// staying two triangles (cut to its box) than by the polygon's corners.
constexpr float kPolygonMinPixels = 200 * 200;

// Scans the alpha channel once (straight RGBA8, top row first).
AlphaOutline outlineOf(const Image& image);

// The part of `quad` that can show, as a convex polygon with its corners in order (a triangle fan)
// in `out` (room for kMaxTrimCorners): the outline, or with `polygon` false only its box (four
// corners). Returns how many corners, 0 when nothing of it shows, or -1 when the quad is best drawn
// whole (not an affine image of a texture rectangle, corners of different colours, or little to
// cut away).
constexpr int kMaxTrimCorners = AlphaOutline::kMaxCorners + 4;
int trimQuad(const AlphaOutline& outline, const Quad& quad, bool polygon, Vertex* out);

// A quad in one fully opaque colour, split into its opaque middle (four corners, a fan), which
// needs no blending, and up to four convex pieces around it (the rest of what trimQuad would draw).
struct OpaqueSplit {
    Vertex middle[4];
    Vertex rim[4][kMaxTrimCorners];
    int rimCount[4] = {};
};
// False when the quad has no opaque middle worth a draw of its own.
bool splitOpaque(const AlphaOutline& outline, const Quad& quad, bool polygon, OpaqueSplit& out);

}  // namespace eng::gl
