// PNG decoding with libpng. libpng reports errors by longjmp, so everything that lives across
// a setjmp below is plain data (Reader, raw pointers); the C++ objects are made outside it.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng {
namespace {

constexpr png_uint_32 kMaxSide = 8192;
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 256;
// Deflate cannot inflate more than about 1032:1, so a header that promises more pixel data than
// the file could hold is a lie; catching it here avoids a large allocation for nothing.
constexpr double kMaxInflateRatio = 1040;

struct Reader {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    long fileBytes = 0;
    png_uint_32 width = 0, height = 0;
    int passes = 1;  // seven for an interlaced picture
    char error[192] = {};
    int readError = 0;  // errno when libpng gave up, for a file that stopped reading
};

void onError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    r->readError = errno;
    std::snprintf(r->error, sizeof r->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // recoverable; the picture still decodes

bool readHeader(Reader* r) {
    if (setjmp(png_jmpbuf(r->png))) return false;
    png_init_io(r->png, r->file);
    png_set_sig_bytes(r->png, 8);
    png_read_info(r->png, r->info);
    png_uint_32 w = png_get_image_width(r->png, r->info), h = png_get_image_height(r->png, r->info);
    int colorType = png_get_color_type(r->png, r->info), depth = png_get_bit_depth(r->png, r->info);
    int channels = png_get_channels(r->png, r->info);
    double packedBytes = double(h) * (1.0 + (double(w) * channels * depth + 7) / 8);
    if (packedBytes > double(r->fileBytes) * kMaxInflateRatio)
        png_error(r->png, "header promises more pixels than the file holds");
    if (depth == 16) png_set_strip_16(r->png);
    png_set_expand(r->png);  // palette, low-depth grey and tRNS to 8-bit channels (+ alpha)
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r->png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r->png, r->info, PNG_INFO_tRNS))
        png_set_filler(r->png, 0xff, PNG_FILLER_AFTER);
    r->passes = png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    if (png_get_rowbytes(r->png, r->info) != png_size_t(w) * 4) png_error(r->png, "unsupported pixel layout");
    r->width = w;
    r->height = h;
    return true;
}

bool readRows(Reader* r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r->png))) return false;
    png_read_image(r->png, rows);
    png_read_end(r->png, nullptr);
    return true;
}

// Reads every row of every pass into one row's room: the file is checked to its end as above,
// and nothing of the size of the picture is allocated.
bool readRowsThrough(Reader* r, png_bytep row) {
    if (setjmp(png_jmpbuf(r->png))) return false;
    for (int pass = 0; pass < r->passes; ++pass)
        for (png_uint_32 y = 0; y < r->height; ++y) png_read_row(r->png, row, nullptr);
    png_read_end(r->png, nullptr);
    return true;
}

// Why a read failed, for the log line.
std::string failure(const Reader& r) {
    if (std::ferror(r.file)) return std::string("cannot be read (") + std::strerror(r.readError) + ")";
    if (std::feof(r.file)) return "truncated PNG";
    return std::string("corrupt PNG (") + r.error + ")";
}

}  // namespace

bool decodePngFile(const std::string& file, Image& out, std::string& why, bool pixels) {
    Reader r;
    // Opened without waiting, and only a regular file is read: a named pipe at the name would
    // otherwise hold the app until something wrote into it, and a device could feed it for ever.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return false;
    }
    r.file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!r.file) {
        why = errno == ENOENT ? "missing" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool ok = false;
    unsigned char head[24];  // signature, then the IHDR chunk's length, type, width and height
    if (std::fseek(r.file, 0, SEEK_END) == 0) r.fileBytes = std::ftell(r.file);
    std::rewind(r.file);
    std::size_t got = std::fread(head, 1, sizeof head, r.file);
    const int readError = std::ferror(r.file) ? errno : 0;
    png_uint_32 headW = 0, headH = 0;
    if (got == sizeof head && std::memcmp(head + 12, "IHDR", 4) == 0) {
        headW = png_get_uint_32(head + 16);
        headH = png_get_uint_32(head + 20);
    }
    if (readError) {
        why = std::string("cannot be read (") + std::strerror(readError) + ")";
    } else if (got < 8 || png_sig_cmp(head, 0, 8) != 0) {
        why = "not a PNG";
    } else if (headW > kMaxSide || headH > kMaxSide) {
        why = "too large (" + std::to_string(headW) + " x " + std::to_string(headH) + ", over " +
              std::to_string(kMaxSide) + " px a side)";
    } else if (std::fseek(r.file, 8, SEEK_SET) != 0) {
        why = "unreadable";
    } else if (!(r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning)) ||
               !(r.info = png_create_info_struct(r.png))) {
        why = "out of memory";
    } else {
        png_set_user_limits(r.png, kMaxSide, kMaxSide);
        png_set_chunk_malloc_max(r.png, kMaxChunkBytes);
        png_set_chunk_cache_max(r.png, kMaxAncillaryChunks);
        // Only IHDR, PLTE, tRNS, IDAT and IEND shape the pixels; every other chunk is skipped
        // unread. libpng would otherwise allocate what an ancillary chunk's length claims (up to
        // 2 GB from a file of a few bytes) before finding the file too short.
        png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        if (!readHeader(&r)) {
            why = failure(r);
        } else if (!pixels) {
            std::vector<png_byte> row(std::size_t(r.width) * 4);
            if (readRowsThrough(&r, row.data())) {
                out = Image{int(r.width), int(r.height), {}};
                ok = true;
            } else {
                why = failure(r);
            }
        } else {
            Image image;
            image.width = int(r.width);
            image.height = int(r.height);
            image.rgba.resize(std::size_t(r.width) * r.height * 4);
            std::vector<png_bytep> rows(r.height);
            for (png_uint_32 y = 0; y < r.height; ++y) rows[y] = image.rgba.data() + std::size_t(y) * r.width * 4;
            if (readRows(&r, rows.data())) {
                out = std::move(image);
                ok = true;
            } else {
                why = failure(r);
            }
        }
    }
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    std::fclose(r.file);
    return ok;
}

}  // namespace eng
