// Stand-ins for pictures that are missing or undecodable: a translucent tint that differs from
// path to path, an opaque outline, and the picture's base name in the built-in font.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/font5x7.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {

constexpr int kDefaultSide = 64;
constexpr int kMaxSide = 4096;  // a bad manifest line must not cost a huge allocation
constexpr int kOutline = 2;
constexpr int kMargin = 4;
constexpr uint8_t kTintAlpha = 120;

// FNV-1a: the same tint for the same path on every platform and run.
uint32_t hashPath(std::string_view path) {
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    return h;
}

std::string_view baseName(std::string_view path) {
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (auto dot = path.find_last_of('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return path;
}

// Splits the name into lines of at most `perLine` characters, at most `maxLines` lines.
std::vector<std::string_view> wrap(std::string_view text, int perLine, int maxLines) {
    std::vector<std::string_view> lines;
    while (!text.empty() && int(lines.size()) < maxLines) {
        lines.push_back(text.substr(0, std::size_t(perLine)));
        text.remove_prefix(std::min(text.size(), std::size_t(perLine)));
    }
    return lines;
}

void drawLabel(Image& image, std::string_view name) {
    using namespace font5x7;
    int roomW = image.width - 2 * kMargin, roomH = image.height - 2 * kMargin;
    if (name.empty() || roomW < kGlyphWidth || roomH < kGlyphHeight) return;
    int scale = std::clamp(std::min(roomW / std::max(1, textWidth(name)), roomH / (kGlyphHeight * 3)), 1, 4);
    int perLine = std::max(1, (roomW / scale + (kAdvance - kGlyphWidth)) / kAdvance);
    int maxLines = std::max(1, (roomH / scale + 1) / kLineHeight);
    std::vector<std::string_view> lines = wrap(name, perLine, maxLines);
    int blockH = (int(lines.size()) * kLineHeight - 1) * scale;
    int top = (image.height - blockH) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = (image.width - textWidth(lines[i]) * scale) / 2;
        int y = top + int(i) * kLineHeight * scale;
        // A dark shadow keeps the white text readable over any tint and background.
        drawText(image, x + 1, y + 1, lines[i], scale, Color4B{0, 0, 0, 255});
        drawText(image, x, y, lines[i], scale, Color4B{255, 255, 255, 255});
    }
}

}  // namespace

Image makePlaceholderImage(const std::string& path, int width, int height, bool pixels) {
    Image image;
    image.width = width > 0 ? std::min(width, kMaxSide) : kDefaultSide;
    image.height = height > 0 ? std::min(height, kMaxSide) : kDefaultSide;
    if (!pixels) return image;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    uint32_t h = hashPath(path);
    uint8_t r = uint8_t(64 + (h & 0xbf)), g = uint8_t(64 + ((h >> 8) & 0xbf)), b = uint8_t(64 + ((h >> 16) & 0xbf));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool edge = x < kOutline || y < kOutline || x >= image.width - kOutline || y >= image.height - kOutline;
            uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
            p[0] = edge ? uint8_t(r / 2) : r;
            p[1] = edge ? uint8_t(g / 2) : g;
            p[2] = edge ? uint8_t(b / 2) : b;
            p[3] = edge ? 255 : kTintAlpha;
        }
    }
    drawLabel(image, baseName(path));
    return image;
}

}  // namespace eng
