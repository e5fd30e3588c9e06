// singalong-headless: the app without a display, on a simulated clock.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/read_file.hpp"
#include "engine/base/terminal_text.hpp"
#include "hosts/headless/runner.hpp"
#include "hosts/headless/scene_registry.hpp"
#include "hosts/headless/stop_signal.hpp"

namespace {
using eng::forTerminal;

constexpr std::size_t kMaxScriptBytes = std::size_t(256) << 20;

// A failure before the run: one line, `singalong-headless: WHAT: WHY`.
int cannot(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "singalong-headless: %s: %s\n", forTerminal(what).c_str(), forTerminal(why).c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    headless::Options options;
    bool done = false;
    if (int status = headless::parseOptions(argc, argv, options, done); status != 0 || done) return status;

    std::vector<headless::Command> commands;
    if (!options.script.empty()) {
        // Standard input or a file, by one reader and one limit. A pipe is fine (--script <(...));
        // a folder, a closed or write-only input or a failed read stops the run.
        const bool standardInput = options.script == "-";
        eng::FileRead read = standardInput ? eng::readWholeDescriptor(STDIN_FILENO, kMaxScriptBytes)
                                           : eng::readWholeFile(options.script, kMaxScriptBytes, true);
        if (!read.ok) return cannot("--script " + options.script, "cannot read it (" + read.error + ")");
        headless::ParseResult parsed = headless::parseScript(read.text);
        if (!parsed.ok()) return cannot(options.script, parsed.error);
        commands = std::move(parsed.commands);
        if (const headless::Command* open = headless::firstUnknownOpen(commands))
            return cannot(options.script,
                          "line " + std::to_string(open->line) + ": " + headless::unknownSceneClass(open->text));
    }

    headless::catchStopSignals();  // from here on the run has files of its own to clean up
    int status = 2;
    {
        headless::Runner runner(options);
        if (runner.start()) status = options.script.empty() ? runner.play() : runner.run(commands);
        // else what it was given cannot be used: said on stderr
    }
    headless::endByStopSignal();
    return status;
}
