/*
 * Formats log lines and hands each to one process-wide sink, which can be swapped at run time. The
 * mutex guards the sink itself, not the calls made to it. A capture is a sink that stores lines
 * and puts its predecessor back when it ends.
 */
#include "engine/base/log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/terminal_text.hpp"

namespace eng {
namespace {
std::mutex g_mutex;
// Call with g_mutex held, since the reference is to the shared sink.
LogSink& sink() {
    // A log line can carry outside text (a file name, a bad line): no byte of it reaches the
    // terminal as a control sequence.
    static LogSink s = [](const std::string& line) { std::fprintf(stderr, "%s\n", forTerminal(line).c_str()); };
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    LogSink current;
    {
        // Copied under the lock but called after it is released, so a sink may itself log or
        // replace the sink without deadlocking.
        std::lock_guard<std::mutex> lock(g_mutex);
        current = sink();
    }
    if (current) current(line);
}

std::string formatv(const char* format, va_list args) {
    // Each vsnprintf pass consumes its list, so measuring and writing need separate copies.
    va_list sizing, writing;
    va_copy(sizing, args);
    va_copy(writing, args);
    int n = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, writing);
    va_end(writing);
    return out;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatv(format, args);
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
    // The sink holds this, so nested captures must end in reverse order of creation.
    previous_ = setLogSink([this](const std::string& line) {
        lines_.push_back(line);
        if (echo_ && previous_) previous_(line);
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    // Counts matching lines, not occurrences.
    for (auto& l : lines_) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace eng
