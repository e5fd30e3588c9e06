#pragma once
// A built-in 5 x 7 pixel font (printable ASCII) for labelling placeholder pictures, so that a
// missing picture can be told apart on screen without any font file.
#include <cstdint>
#include <string_view>

#include "engine/base/color.hpp"
#include "engine/render/texture.hpp"

namespace eng::font5x7 {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6, kLineHeight = 8;

// Seven rows, top first; bit 4 is the leftmost pixel. Characters outside ASCII 32-126 draw as '?'.
const uint8_t* glyph(char c);
// Pixel width of a line of text at scale 1 (no trailing gap).
int textWidth(std::string_view text);
// Draws text with its top-left corner at (x, y) (pixels, top row 0), each font pixel scale x
// scale, clipped to the image.
void drawText(Image& image, int x, int y, std::string_view text, int scale, Color4B color);

}  // namespace eng::font5x7
