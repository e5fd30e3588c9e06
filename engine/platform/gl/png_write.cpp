// PNG writing for frame read-backs. libpng reports errors by longjmp, so the function holding
// the setjmp keeps only plain data.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/platform/gl/headless_context.hpp"

namespace eng {
namespace {

bool writeRows(png_structp png, png_infop info, FILE* file, png_uint_32 w, png_uint_32 h, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePng(const std::string& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        log("writePng %s: no pixels", file.c_str());
        return false;
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        int err = errno;
        log("writePng %s: cannot open for writing (%s)", file.c_str(), std::strerror(err));
        errno = err;  // still the reason for the caller, after the log line
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.rgba.data() + std::size_t(y) * image.width * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && writeRows(png, info, out, png_uint_32(image.width), png_uint_32(image.height), rows.data());
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) log("writePng %s: write failed", file.c_str());
    return ok;
}

}  // namespace eng
