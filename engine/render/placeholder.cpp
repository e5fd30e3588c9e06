#include <cstdint>
#include <functional>

#include "engine/render/texture.hpp"

namespace eng {

Image makePlaceholderImage(const std::string& path, int width, int height) {
    Image image;
    image.width = width > 0 ? width : 64;
    image.height = height > 0 ? height : 64;
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    uint32_t h = static_cast<uint32_t>(std::hash<std::string>{}(path));
    uint8_t r = 96 + (h & 0x7f), g = 96 + ((h >> 8) & 0x7f), b = 96 + ((h >> 16) & 0x7f);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool edge = x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2;
            uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            p[0] = edge ? 255 : r;
            p[1] = edge ? 255 : g;
            p[2] = edge ? 255 : b;
            p[3] = edge ? 230 : 128;
        }
    }
    return image;
}

}  // namespace eng
