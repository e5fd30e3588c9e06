#pragma once
// Text from outside (a script's words, file names) made safe to show: on a terminal no control
// byte or broken UTF-8 gets through to retitle or clear it, and a bad word is quoted short.
// Header-only: the script fuzz target compiles the script parser on its own.
#include <cstddef>
#include <string>

namespace eng {

// The length of the valid UTF-8 character at s[at] (1 to 4), or 0 when the byte starts none.
inline std::size_t utf8Length(const std::string& s, std::size_t at) {
    auto byte = [&s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    auto continues = [](unsigned c) { return c >= 0x80 && c <= 0xbf; };
    const unsigned c = byte(at), next = byte(at + 1);
    if (c < 0x80) return 1;
    if (c >= 0xc2 && c <= 0xdf) return continues(next) ? 2 : 0;
    // The second byte's range keeps out overlong forms, surrogates and code points past U+10FFFF.
    unsigned lo = 0x80, hi = 0xbf;
    std::size_t length = 0;
    if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        if (c == 0xe0) lo = 0xa0;
        if (c == 0xed) hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;
    } else {
        return 0;
    }
    if (next < lo || next > hi) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!continues(byte(at + i))) return 0;
    return length;
}

// The text with every control character (C0, DEL, C1) and every byte of broken UTF-8 as '?'.
inline std::string forTerminal(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        const unsigned c = static_cast<unsigned char>(text[i]);
        const bool control =
            n == 1 ? (c < 0x20 || c == 0x7f) : n == 2 && c == 0xc2 && (unsigned char)text[i + 1] < 0xa0;
        if (n == 0 || control) {
            out += '?';
            i += n == 0 ? 1 : n;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// The first characters of a bad word or line, as forTerminal shows them, with "..." when cut.
inline std::string excerpt(const std::string& text, std::size_t maxBytes = 40) {
    if (text.size() <= maxBytes) return forTerminal(text);
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;  // not inside a character
    return forTerminal(text.substr(0, cut)) + "...";
}

}  // namespace eng
