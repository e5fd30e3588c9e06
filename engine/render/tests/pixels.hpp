#pragma once
// Pixel helpers shared by the render and GL tests: read one pixel, print colours readably.
#include <ostream>

#include "engine/base/color.hpp"
#include "engine/render/texture.hpp"

namespace eng {

// Image coordinates: x from the left, y from the top row.
inline Color4B pixelAt(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

}  // namespace eng
