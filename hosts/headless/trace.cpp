/*
 * Turns each event into one JSON line and writes it to the open file. The event methods build the
 * fields that follow the event name and pass them to write, which adds the clock's time and the
 * name, then flushes the line. Until open succeeds, and after the first failed write, events are
 * dropped.
 */
#include "hosts/headless/trace.hpp"

#include <cerrno>
#include <cstring>

#include "hosts/headless/json.hpp"

namespace headless {

Trace::~Trace() {
    if (file_) std::fclose(file_);  // every line was flushed, and a failure said, as it was written
}

bool Trace::open(const std::string& file, bool append) {
    file_ = std::fopen(file.c_str(), append ? "a" : "w");
    return file_ != nullptr;
}

void Trace::write(const std::string& ev, const std::string& fields) {
    if (!file_ || failed_) return;  // a trace that failed once is not written to again
    char t[32];
    std::snprintf(t, sizeof t, "%.4f", clock_());
    std::string line = std::string("{\"t\":") + t + ",\"ev\":" + jsonString(ev);
    if (!fields.empty()) line += "," + fields;
    line += "}\n";
    // Cleared so that a failure below can't be blamed on a stale errno; if it is still 0 then, the
    // generic "write failed" is reported.
    errno = 0;
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        failed_ = true;
        if (onFailure) onFailure(errno ? std::strerror(errno) : "write failed");
    }
}

void Trace::run(const std::string& scene) { write("run", "\"scene\":" + jsonString(scene)); }

void Trace::replace(const std::string& scene, const std::string& transition, double duration) {
    write("replace", "\"scene\":" + jsonString(scene) + ",\"transition\":" + jsonString(transition) +
                         ",\"duration\":" + jsonNumber(duration));
}

void Trace::music(const std::string& op, const std::string& name, bool loop) {
    write("music", "\"op\":" + jsonString(op) + ",\"name\":" + jsonString(name) +
                       ",\"loop\":" + (loop ? "true" : "false"));
}

void Trace::effect(const std::string& op, const std::string& name) {
    write("effect", "\"op\":" + jsonString(op) + ",\"name\":" + jsonString(name));
}

void Trace::host(const std::string& call, const std::vector<std::string>& args) {
    std::string list;
    // The values are joined unescaped, so 1 and "a" become [1,"a"], and no arguments give [].
    for (const auto& a : args) list += (list.empty() ? "" : ",") + a;
    write("host", "\"call\":" + jsonString(call) + ",\"args\":[" + list + "]");
}

void Trace::log(const std::string& text) { write("log", "\"text\":" + jsonString(text)); }

void Trace::missing(const std::string& path) {
    // The path is remembered even when write drops the event, so one first missed before open is
    // not traced later.
    if (missing_.insert(path).second) write("missing", "\"path\":" + jsonString(path));
}

void Trace::exit() { write("exit", ""); }

}  // namespace headless
