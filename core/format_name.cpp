/*
 * Formats through the engine's va_list formatter, closing the argument list before returning.
 */
#include "core/format_name.hpp"

#include <cstdarg>

#include "engine/base/log.hpp"

std::string formatName(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = eng::formatv(format, args);
    va_end(args);
    return out;
}
