#pragma once
// The engine's one log call: printf-style, no levels. Tests capture lines with LogCapture.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace eng {

[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);
// The printf-style text of format and args, at whatever length it needs; args is left unread.
[[gnu::format(printf, 1, 0)]] std::string formatv(const char* format, va_list args);
void logLine(const std::string& line);

// Where finished lines go (default: stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives (and still forwards them to the previous sink
// only when echo is true).
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
    bool echo_;
};

}  // namespace eng
