#include "engine/base/log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
LogSink& sink() {
    static LogSink s = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    LogSink current;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        current = sink();
    }
    if (current) current(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    logLine(line);
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = setLogSink([this](const std::string& line) {
        lines_.push_back(line);
        if (echo_ && previous_) previous_(line);
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines_) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace eng
