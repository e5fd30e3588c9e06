// PNG writing for frame read-backs. libpng reports errors by longjmp, so the function holding
// the setjmp keeps only plain data.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/base/write_file.hpp"
#include "engine/platform/gl/headless_context.hpp"

namespace eng {
namespace {

struct WriteError {
    char message[160] = {};
    int err = 0;  // errno when libpng gave up, as its own message does not say why
};

void onError(png_structp png, png_const_charp message) {
    auto* e = static_cast<WriteError*>(png_get_error_ptr(png));
    e->err = errno;
    std::snprintf(e->message, sizeof e->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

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

// Writes the file; false with the reason in `why`.
bool write(const std::string& file, const Image& image, std::string& why) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        why = "no pixels";
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.rgba.data() + std::size_t(y) * image.width * 4);
    // Into a temporary file that becomes `file` only once whole: a full disk leaves no cut picture.
    return writeFileWhole(
        file,
        [&](FILE* out, std::string& reason) {
            WriteError error;
            errno = 0;
            png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
            png_infop info = png ? png_create_info_struct(png) : nullptr;
            bool ok =
                info && writeRows(png, info, out, png_uint_32(image.width), png_uint_32(image.height), rows.data());
            if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
            if (!ok) reason = error.err ? std::strerror(error.err) : error.message[0] ? error.message : "out of memory";
            return ok;
        },
        why);
}

}  // namespace

bool writePng(const std::string& file, const Image& image, std::string* why) {
    std::string reason;
    if (write(file, image, reason)) return true;
    if (why)
        *why = reason;
    else
        log("writePng %s: cannot write the file (%s)", file.c_str(), reason.c_str());
    return false;
}

}  // namespace eng
