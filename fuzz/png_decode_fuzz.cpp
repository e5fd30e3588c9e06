// Any bytes as a PNG file: the decoder either gives a whole straight-RGBA picture within the
// side limit, or fails with a reason and leaves the image as it was; reading only the size
// agrees with it on both.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/render/texture.hpp"
#include "fuzz/scratch_file.hpp"

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "png_decode_fuzz: %s\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file = fuzz::writeScratch("picture.png", data, size);
    eng::Image image;
    image.width = -1;
    std::string why;
    const bool decoded = eng::decodePngFile(file, image, why);
    if (decoded) {
        check(image.width >= 1 && image.width <= 8192 && image.height >= 1 && image.height <= 8192,
              "a decoded picture is outside 1..8192 px a side");
        check(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4,
              "the pixel buffer does not match the size");
    } else {
        check(!why.empty(), "a failure without a reason");
        check(image.width == -1 && image.rgba.empty(), "a failure changed the image");
    }
    eng::Image sizeOnly;
    std::string sizeWhy;
    const bool sized = eng::decodePngFile(file, sizeOnly, sizeWhy, false);
    check(sized == decoded, "reading only the size disagrees on whether the file decodes");
    check(!sized || (sizeOnly.width == image.width && sizeOnly.height == image.height && sizeOnly.rgba.empty()),
          "reading only the size gives another size, or pixels");
    return 0;
}
