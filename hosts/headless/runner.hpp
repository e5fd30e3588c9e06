#pragma once
// The headless runner: the app on a simulated clock, driven by a script, writing a trace, dumps
// and screenshots. It stands in for the Java host: every host method records into the trace.
#include <memory>
#include <string>

#include "hosts/headless/script.hpp"

namespace headless {

struct Options {
    std::string script;      // file, "-" for standard input, empty: play for `seconds`
    double seconds = 12;
    int fps = 60;
    std::string trace;
    std::string shots = ".";
    bool shotsGiven = false;
    std::string assets;      // empty: the repository's assets/
    std::string settings;    // empty: a fresh temporary file
    bool seeded = false;
    long seed = 0;
    bool render = true;
    // The recording host keeps a list of every call besides tracing it; off, as nothing here reads
    // it and it grows with every scene for as long as the app runs.
    bool keepHostCalls = false;
    // Log lines go only to the trace, not to stderr even without one (benchmarks).
    bool quiet = false;
    // A context loss finds no new context, as a device may refuse one (for tests).
    bool refuseNewContext = false;
    // The program that names itself on the run's failure lines.
    std::string program = "singalong-headless";
    // The trace is added to, not started afresh: a driver's later launches of the app.
    bool appendTrace = false;
    // No GL context is a failure to start, not a run without drawing (the drivers' --render).
    bool requireRender = false;
    // Seconds of a run before its progress line shows on a terminal.
    double progressDelay = 3;
};

// Parses argv; returns 0 to go on, otherwise the exit status (help: 0 with `done` set).
int parseOptions(int argc, char** argv, Options& out, bool& done);

class Runner {
public:
    explicit Runner(Options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Sets everything up and launches the app; false when it cannot start.
    bool start();
    // Runs the commands; returns the exit status (1 when the trace could not be written, after
    // the commands have all run; 128 + the signal when SIGINT or SIGTERM stopped it).
    int run(const std::vector<Command>& commands);
    // Plays for options.seconds with a screenshot each second; a shot that cannot be written
    // ends it with status 1.
    int play();
    // Runs one command (the trace's exit line is not written): -1 to go on, otherwise the exit
    // status a script would end with here (1 for a failed shot or dump, or a context loss with no
    // new context, after which the runner goes on without drawing). A trace that cannot be
    // written does not stop the commands: see traceFailed. For drivers that make their commands
    // as they go.
    int execute(const Command& command);
    // Writes the trace's exit line, for a driver ending a launch (run and play write their own).
    void finish();
    // True once the app has asked to end.
    bool ended() const;
    // True once a line of the trace could not be written (said once on stderr).
    bool traceFailed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace headless
