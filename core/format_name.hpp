#pragma once
// printf-style formatting into a std::string of whatever length the result needs, for picture
// and sound names built from a pattern ("sfx/title_sub%d", "collections/education/%s.png").
#include <string>

[[gnu::format(printf, 1, 2)]] std::string formatName(const char* format, ...);
