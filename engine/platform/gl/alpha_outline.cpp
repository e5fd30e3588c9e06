/*
 * Scans a picture's alpha for a convex polygon outside which nothing shows and a rectangle inside
 * which all is opaque, then uses both to cut quads. outlineOf measures in texels and stores its
 * result in texture coordinates from 0 to 1. trimQuad and splitOpaque clip that result to the
 * texture rectangle a quad shows, then map the corners back to the quad's positions. The cutting
 * goes through clip, one straight edge at a time. No state is kept between calls, so an outline
 * holds only as long as the pixels it was made from stay the same.
 */
#include "engine/platform/gl/alpha_outline.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng::gl {
namespace {

constexpr int kDirections = 8;
// Cutting a convex polygon by one edge adds at most one corner: it loses at least one and gains
// two. The picture's 4 corners and 8 cuts give 12, the quad's 4 sides give 16, and four more are
// spare for the cuts in splitOpaque.
constexpr int kMaxWork = kMaxTrimCorners + 4;
// Slack beyond a bilinear footprint, in texels, for rounding in the sampler and the rasterizer.
constexpr float kSlack = 0.05f;
// Cut only when it saves at least this share of the quad's area.
constexpr float kWorthCutting = 0.9f;

struct Polygon {
    Point p[kMaxWork];
    int n = 0;
};

// Keeps the part of `in` where nx * x + ny * y <= h (Sutherland-Hodgman on one edge).
void clip(const Polygon& in, float nx, float ny, float h, Polygon& out) {
    // `in` and `out` must be different objects, because the output is emptied before the input is
    // read.
    out.n = 0;
    for (int i = 0; i < in.n; ++i) {
        Point a = in.p[i], b = in.p[(i + 1) % in.n];
        float da = nx * a.x + ny * a.y - h, db = nx * b.x + ny * b.y - h;
        // A corner exactly on the line (da == 0) is kept here, and the strict tests below ignore
        // it, so it is not added a second time as a crossing.
        if (da <= 0 && out.n < kMaxWork) out.p[out.n++] = a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // da and db have opposite signs here, so the divisor is not zero. With da = -1 and db
            // = 3, t is 0.25, a quarter of the way from a to b.
            float t = da / (da - db);
            if (out.n < kMaxWork) out.p[out.n++] = a + (b - a) * t;
        }
    }
}

// Shoelace sum; the absolute value makes it work for either winding. An empty polygon gives 0.
float area(const Polygon& poly) {
    float twice = 0;
    for (int i = 0; i < poly.n; ++i) {
        Point a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

bool sameColor(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The largest rectangle of safe cells of the picture's proportions around the middle of the safe
// ones (a sample anywhere in a safe cell reads only opaque texels; clamping repeats edge texels).
void findOpaqueRectangle(const Image& image, AlphaOutline& outline) {
    const int w = image.width, h = image.height;
    auto opaque = [&](int x, int y) {
        // Reads outside the picture repeat the edge texel, as GL_CLAMP_TO_EDGE does when the
        // texture is sampled.
        x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
        return image.rgba[(std::size_t(y) * w + x) * 4 + 3] == 255;
    };
    // Three across, then three down.
    std::vector<uint8_t> across(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) across[std::size_t(y) * w + x] = opaque(x - 1, y) && opaque(x, y) && opaque(x + 1, y);
    auto acrossAt = [&](int x, int y) { return across[std::size_t(std::clamp(y, 0, h - 1)) * w + x] != 0; };
    // unsafe: summed count of cells that are not safe, for O(1) rectangle tests.
    std::vector<int> unsafe(std::size_t(w + 1) * (h + 1), 0);
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool safe = acrossAt(x, y - 1) && acrossAt(x, y) && acrossAt(x, y + 1);
            // Tracks the bounding box of the safe cells; x1 stays -1 when there are none, which is
            // the test after the loop.
            if (safe) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            unsafe[std::size_t(y + 1) * (w + 1) + x + 1] = !safe + unsafe[std::size_t(y) * (w + 1) + x + 1] +
                                                            unsafe[std::size_t(y + 1) * (w + 1) + x] -
                                                            unsafe[std::size_t(y) * (w + 1) + x];
        }
    if (x1 < 0) return;
    auto clean = [&](int ax, int ay, int bx, int by) {  // cells [ax, bx) x [ay, by)
        if (ax < 0 || ay < 0 || bx > w || by > h || ax >= bx || ay >= by) return false;
        auto at = [&](int x, int y) { return unsafe[std::size_t(y) * (w + 1) + x]; };
        // The total up to the far corner, less the strips above and to the left, plus the corner
        // both strips removed. Zero means that no cell inside is unsafe.
        return at(bx, by) - at(ax, by) - at(bx, ay) + at(ax, ay) == 0;
    };
    // Cells x0 to x1 cover [x0, x1 + 1). With x0 = 2 and x1 = 5 the centre is 4 and the half width
    // 2, so scale 1 gives cells [2, 6).
    float cx = (float(x0) + float(x1) + 1) / 2, cy = (float(y0) + float(y1) + 1) / 2;
    float hw = (float(x1) - float(x0) + 1) / 2, hh = (float(y1) - float(y0) + 1) / 2;
    auto cells = [&](float s, int& ax, int& ay, int& bx, int& by) {
        // Rounds inwards, so the whole cells never reach beyond the scaled rectangle.
        ax = int(std::ceil(cx - s * hw)), bx = int(std::floor(cx + s * hw));
        ay = int(std::ceil(cy - s * hh)), by = int(std::floor(cy + s * hh));
        return clean(ax, ay, bx, by);
    };
    float lo = 0, hi = 1;
    int ax, ay, bx, by;
    if (cells(1, ax, ay, bx, by)) {
        lo = 1;
    } else {
        // Bisects the scale: lo moves up to a size that passed, hi down to one that failed, and 20
        // halvings bring them within about a millionth of each other.
        for (int step = 0; step < 20; ++step) {
            float mid = (lo + hi) / 2;
            (cells(mid, ax, ay, bx, by) ? lo : hi) = mid;
        }
    }
    // Computed again for lo, since the last probe may have been a failed one and left its own
    // cells behind. If no size passed, lo is still 0, the range is empty and the outline keeps no
    // opaque rectangle.
    if (!cells(lo, ax, ay, bx, by)) return;
    if (float(bx - ax) * float(by - ay) < 0.1f * float(w) * float(h)) return;  // not worth a draw
    outline.opaqueU0 = float(ax) / float(w);
    outline.opaqueU1 = float(bx) / float(w);
    outline.opaqueV0 = float(ay) / float(h);
    outline.opaqueV1 = float(by) / float(h);
}

}  // namespace

AlphaOutline outlineOf(const Image& image) {
    AlphaOutline outline;
    const int w = image.width, h = image.height;
    // A picture without enough pixels keeps the default outline, whose `whole` is true, so its
    // quads are drawn uncut.
    if (w <= 0 || h <= 0 || image.rgba.size() < std::size_t(w) * std::size_t(h) * 4) return outline;
    float nx[kDirections], ny[kDirections], support[kDirections];
    for (int k = 0; k < kDirections; ++k) {
        float angle = float(k) * 6.2831853f / kDirections;
        nx[k] = std::cos(angle);
        ny[k] = std::sin(angle);
        // support[k] becomes the furthest reach of visible texels in direction k, so any real
        // corner must replace the starting value.
        support[k] = -INFINITY;
    }
    // A bilinear sample at p reads the texels whose centres lie within one texel of p on each
    // axis, so texel (x, y) can colour samples in the open square [x - 0.5, x + 1.5] x
    // [y - 0.5, y + 1.5]. Per row only the outermost visible texels matter to a convex outline.
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.rgba.data() + std::size_t(y) * std::size_t(w) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3]) {
                first = x;
                break;
            }
        // A row with no visible texel pushes no edge outwards.
        if (first < 0) continue;
        for (int x = w - 1; x >= first; --x)
            if (row[x * 4 + 3]) {
                last = x;
                break;
            }
        any = true;
        // The square that a texel can colour, taken for the row's two outermost texels. For first
        // = last = 10 it runs from x = 9.5 to 11.5, so direction (1, 0) gets support 11.5 and
        // direction (-1, 0) gets -9.5.
        const Point corners[4] = {{float(first) - 0.5f, float(y) - 0.5f}, {float(first) - 0.5f, float(y) + 1.5f},
                                  {float(last) + 1.5f, float(y) - 0.5f}, {float(last) + 1.5f, float(y) + 1.5f}};
        for (int k = 0; k < kDirections; ++k)
            for (Point c : corners) support[k] = std::fmax(support[k], nx[k] * c.x + ny[k] * c.y);
    }
    if (!any) {
        outline.empty = true;
        // `whole` has to be cleared as well: trimQuad tests it first and would return -1 before it
        // got to `empty`.
        outline.whole = false;
        return outline;
    }
    findOpaqueRectangle(image, outline);
    Polygon poly, next;
    // Starting from the picture's own rectangle keeps the result inside it, although the supports
    // may reach past its edges.
    poly.p[0] = {0, 0};
    poly.p[1] = {float(w), 0};
    poly.p[2] = {float(w), float(h)};
    poly.p[3] = {0, float(h)};
    poly.n = 4;
    for (int k = 0; k < kDirections; ++k) {
        clip(poly, nx[k], ny[k], support[k] + kSlack, next);
        poly = next;
    }
    if (poly.n < 3 || poly.n > AlphaOutline::kMaxCorners) return outline;  // cannot happen; draw whole
    // Still in texels here: a 100 x 100 picture counts as whole from an area of 9000 up.
    outline.whole = area(poly) >= kWorthCutting * float(w) * float(h);
    outline.count = poly.n;
    // The box starts inside out, so the first corner sets all four sides.
    outline.boxU0 = outline.boxV0 = 1;
    outline.boxU1 = outline.boxV1 = 0;
    for (int i = 0; i < poly.n; ++i) {
        Point uv{poly.p[i].x / float(w), poly.p[i].y / float(h)};
        outline.uv[std::size_t(i)] = uv;
        outline.boxU0 = std::fmin(outline.boxU0, uv.x);
        outline.boxU1 = std::fmax(outline.boxU1, uv.x);
        outline.boxV0 = std::fmin(outline.boxV0, uv.y);
        outline.boxV1 = std::fmax(outline.boxV1, uv.y);
    }
    return outline;
}

int trimQuad(const AlphaOutline& outline, const Quad& quad, bool polygon, Vertex* out) {
    if (outline.whole) return -1;
    const Vertex &bl = quad.corners[0], &br = quad.corners[1], &tl = quad.corners[2], &tr = quad.corners[3];
    // u runs along the bottom edge only and v along the left edge only: a texture rectangle,
    // upright or flipped, under an affine map.
    if (bl.u != tl.u || br.u != tr.u || bl.v != br.v || tl.v != tr.v || bl.u == br.u || bl.v == tl.v) return -1;
    // The cut corners all take the colour of bl, which is only right when the four colours are
    // equal.
    if (!sameColor(bl.color, br.color) || !sameColor(bl.color, tl.color) || !sameColor(bl.color, tr.color))
        return -1;
    Point across = br.pos - bl.pos, up = tl.pos - bl.pos;
    // How far the fourth corner lies from where a parallelogram would put it. The tolerance grows
    // with the quad: for 100 x 50 the extent is 150 and up to about 0.015 is let through.
    Point off = tr.pos - (br.pos + up);
    float extent = std::fabs(across.x) + std::fabs(across.y) + std::fabs(up.x) + std::fabs(up.y);
    if (std::fabs(off.x) + std::fabs(off.y) > 1e-4f * (1 + extent)) return -1;
    // Comes after the shape and colour tests, so a quad that fails those is drawn whole even when
    // the picture is empty.
    if (outline.empty) return 0;

    float u0 = std::fmin(bl.u, br.u), u1 = std::fmax(bl.u, br.u);
    float v0 = std::fmin(bl.v, tl.v), v1 = std::fmax(bl.v, tl.v);
    Polygon poly, next;
    if (polygon) {
        for (int i = 0; i < outline.count; ++i) poly.p[i] = outline.uv[std::size_t(i)];
        poly.n = outline.count;
    } else {
        poly.p[0] = {outline.boxU0, outline.boxV0};
        poly.p[1] = {outline.boxU1, outline.boxV0};
        poly.p[2] = {outline.boxU1, outline.boxV1};
        poly.p[3] = {outline.boxU0, outline.boxV1};
        poly.n = 4;
    }
    // Keeps u >= u0, written as -u <= -u0 to suit clip. The four cuts alternate between the two
    // buffers and end in poly.
    clip(poly, -1, 0, -u0, next);
    clip(next, 1, 0, u1, poly);
    clip(poly, 0, -1, -v0, next);
    clip(next, 0, 1, v1, poly);
    if (poly.n < 3) return 0;
    // Compared with the part of the texture this quad shows, not with the whole picture, so a quad
    // showing only a solid part is left alone.
    if (area(poly) >= kWorthCutting * (u1 - u0) * (v1 - v0) || poly.n > kMaxTrimCorners) return -1;

    // The differences are not zero, as the test for a texture rectangle above ruled that out. They
    // may be negative for a flipped quad: with bl.u = 1 and br.u = 0, u = 0.25 gives a = 0.75.
    float su = 1 / (br.u - bl.u), sv = 1 / (tl.v - bl.v);
    for (int i = 0; i < poly.n; ++i) {
        float a = (poly.p[i].x - bl.u) * su, b = (poly.p[i].y - bl.v) * sv;
        out[i] = {bl.pos + across * a + up * b, poly.p[i].x, poly.p[i].y, bl.color};
    }
    return poly.n;
}

}  // namespace eng::gl

namespace eng::gl {

bool splitOpaque(const AlphaOutline& outline, const Quad& quad, bool polygon, OpaqueSplit& out) {
    // Also turns away empty pictures, for which no opaque rectangle is searched. `out` is left
    // untouched wherever this function returns false.
    if (outline.opaqueU1 <= outline.opaqueU0) return false;
    const Vertex &bl = quad.corners[0], &br = quad.corners[1], &tl = quad.corners[2], &tr = quad.corners[3];
    if (bl.u != tl.u || br.u != tr.u || bl.v != br.v || tl.v != tr.v || bl.u == br.u || bl.v == tl.v) return false;
    // The middle is drawn without blending, so the quad's own alpha must be 255 too; opaque texels
    // alone are not enough.
    if (bl.color.a != 255 || !sameColor(bl.color, br.color) || !sameColor(bl.color, tl.color) ||
        !sameColor(bl.color, tr.color))
        return false;
    Point across = br.pos - bl.pos, up = tl.pos - bl.pos;
    Point off = tr.pos - (br.pos + up);
    float extent = std::fabs(across.x) + std::fabs(across.y) + std::fabs(up.x) + std::fabs(up.y);
    if (std::fabs(off.x) + std::fabs(off.y) > 1e-4f * (1 + extent)) return false;
    float u0 = std::fmin(bl.u, br.u), u1 = std::fmax(bl.u, br.u);
    float v0 = std::fmin(bl.v, tl.v), v1 = std::fmax(bl.v, tl.v);
    float iu0 = std::fmax(u0, outline.opaqueU0), iu1 = std::fmin(u1, outline.opaqueU1);
    float iv0 = std::fmax(v0, outline.opaqueV0), iv1 = std::fmin(v1, outline.opaqueV1);
    // The opaque part must cover at least a tenth of what the quad shows, or the extra draw is not
    // taken.
    if (iu1 <= iu0 || iv1 <= iv0 || (iu1 - iu0) * (iv1 - iv0) < 0.1f * (u1 - u0) * (v1 - v0)) return false;

    float su = 1 / (br.u - bl.u), sv = 1 / (tl.v - bl.v);
    auto corner = [&](Point uv) {
        float a = (uv.x - bl.u) * su, b = (uv.y - bl.v) * sv;
        return Vertex{bl.pos + across * a + up * b, uv.x, uv.y, bl.color};
    };
    const Point middle[4] = {{iu0, iv0}, {iu1, iv0}, {iu1, iv1}, {iu0, iv1}};
    for (int i = 0; i < 4; ++i) out.middle[i] = corner(middle[i]);

    // What trimQuad would draw (or the whole quad), less the middle: above, below, left, right.
    Polygon outer, next, piece;
    if (!outline.whole && polygon) {
        for (int i = 0; i < outline.count; ++i) outer.p[i] = outline.uv[std::size_t(i)];
        outer.n = outline.count;
    } else {
        const Point box[4] = {{outline.boxU0, outline.boxV0}, {outline.boxU1, outline.boxV0},
                              {outline.boxU1, outline.boxV1}, {outline.boxU0, outline.boxV1}};
        // For a whole picture this spells out the unit square in order: (0, 0), (1, 0), (1, 1),
        // (0, 1).
        for (int i = 0; i < 4; ++i) outer.p[i] = outline.whole ? Point{i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f} : box[i];
        outer.n = 4;
    }
    clip(outer, -1, 0, -u0, next);
    clip(next, 1, 0, u1, outer);
    clip(outer, 0, -1, -v0, next);
    clip(next, 0, 1, v1, outer);
    // Above and below take the full width, while left and right are held between iv0 and iv1. The
    // pieces therefore do not overlap, as an overlap would be blended twice.
    for (int k = 0; k < 4; ++k) {
        if (k == 0) clip(outer, 0, 1, iv0, piece);                 // v <= iv0
        if (k == 1) clip(outer, 0, -1, -iv1, piece);               // v >= iv1
        if (k >= 2) {
            clip(outer, 0, -1, -iv0, next);
            clip(next, 0, 1, iv1, piece);
            // A copy, because clip cannot read from and write to the same polygon.
            Polygon band = piece;
            if (k == 2) clip(band, 1, 0, iu0, piece);              // u <= iu0
            if (k == 3) clip(band, -1, 0, -iu1, piece);            // u >= iu1
        }
        // Pieces with no area get a count of 0, which tells the caller to skip them.
        out.rimCount[k] = piece.n >= 3 && area(piece) > 0 ? piece.n : 0;
        for (int i = 0; i < out.rimCount[k]; ++i) out.rim[k][i] = corner(piece.p[i]);
    }
    return true;
}

}  // namespace eng::gl
