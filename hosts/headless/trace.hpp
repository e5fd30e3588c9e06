#pragma once
// The runner's trace: one JSON object a line, {"t": simulated seconds (4 decimals), "ev": ...}.
// Events: run, replace, music, effect, host, log, missing, exit.
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace headless {

class Trace {
public:
    explicit Trace(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // No file: events are dropped. `append` adds to what the file holds (a driver's later launches).
    bool open(const std::string& file, bool append = false);
    // True once a write failed; onFailure hears of the first failure (the system's reason).
    bool failed() const { return failed_; }
    std::function<void(const std::string& why)> onFailure;

    void run(const std::string& scene);
    void replace(const std::string& scene, const std::string& transition, double duration);
    void music(const std::string& op, const std::string& name, bool loop);
    void effect(const std::string& op, const std::string& name);
    // args are already JSON values (numbers, strings with quotes).
    void host(const std::string& call, const std::vector<std::string>& args);
    void log(const std::string& text);
    void missing(const std::string& path);  // once per path
    void exit();

private:
    void write(const std::string& ev, const std::string& fields);
    std::function<double()> clock_;
    std::FILE* file_ = nullptr;
    std::set<std::string> missing_;
    bool failed_ = false;
};

}  // namespace headless
