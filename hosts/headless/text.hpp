#pragma once
// Text from outside (a script's words, file names) made safe to show: on a terminal no control
// byte or broken UTF-8 gets through to retitle or clear it, and a bad word is quoted short.
#include <cstddef>
#include <string>

namespace headless {

// The length of the valid UTF-8 character at s[at] (1 to 4), or 0 when the byte starts none.
std::size_t utf8Length(const std::string& s, std::size_t at);
// The text with every control character (C0, DEL, C1) and every byte of broken UTF-8 as '?'.
std::string forTerminal(const std::string& text);
// The first characters of a bad word or line, as forTerminal shows them, with "..." when cut.
std::string excerpt(const std::string& text, std::size_t maxBytes = 40);

}  // namespace headless
