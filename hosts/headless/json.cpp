/*
 * Turns strings and numbers into JSON text, always giving output a JSON reader accepts, whatever
 * bytes or values come in.
 */
#include "hosts/headless/json.hpp"

#include <cmath>
#include <cstdio>

#include "engine/base/terminal_text.hpp"

namespace headless {
using eng::utf8Length;

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {  // not UTF-8: a JSON line must be, so the byte stands as U+FFFD
            out += "\\ufffd";
            ++i;
            continue;
        }
        // A character of several bytes is copied whole; JSON needs no escape for it.
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v, int decimals) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Only digits after a point are cut: 0.5000 becomes 0.5 and 12.0000 becomes 12, but 100
    // written with no decimals keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.00001 is rounded to -0.0000 and cut to -0.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace headless
