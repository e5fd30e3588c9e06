/*
 * Converts between UTF-8 and UTF-16 one code point at a time, by way of a 32-bit value. The two
 * directions treat bad input differently: utf8ToUtf16 rejects the whole string at the first
 * malformed sequence, while utf16ToUtf8 replaces a lone surrogate and carries on. Text that
 * utf8ToUtf16 accepts therefore comes back unchanged.
 */
#include "engine/platform/jni/utf16.hpp"

namespace eng::jni {

std::optional<std::u16string> utf8ToUtf16(std::string_view in) {
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes becomes one unit, and four
    // bytes become two.
    out.reserve(in.size());
    const std::size_t n = in.size();
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        // The length test comes first, so a sequence cut off at the end fails before a byte past
        // it is read.
        return k < n && byte(k) >= lo && byte(k) <= hi;
    };
    while (i < n) {
        unsigned b = byte(i);
        char32_t cp;
        if (b < 0x80) {
            cp = b;
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (!cont(i + 1)) return std::nullopt;
            // For C3 A9 this is (3 << 6) | 0x29, or 0xE9.
            cp = ((b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            // The second byte's range excludes overlong forms (E0) and surrogates (ED).
            unsigned lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
            if (!cont(i + 1, lo, hi) || !cont(i + 2)) return std::nullopt;
            cp = ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // Likewise overlong forms (F0) and code points past U+10FFFF (F4).
            unsigned lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
            if (!cont(i + 1, lo, hi) || !cont(i + 2) || !cont(i + 3)) return std::nullopt;
            cp = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
                 (byte(i + 3) & 0x3F);
            i += 4;
        } else {
            // Reached by stray continuation bytes 80 to BF, by C0 and C1, which could start only
            // overlong forms, and by F5 to FF.
            return std::nullopt;
        }
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    // Only a starting size, since one unit can need three bytes.
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            // The low half is already used; visiting it again would add a U+FFFD.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace eng::jni
