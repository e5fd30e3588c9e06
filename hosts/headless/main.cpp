// singalong-headless: the app without a display, on a simulated clock.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "engine/base/read_file.hpp"
#include "hosts/headless/runner.hpp"
#include "hosts/headless/scene_registry.hpp"

namespace {
constexpr std::size_t kMaxScriptBytes = std::size_t(256) << 20;
}

int main(int argc, char** argv) {
    headless::Options options;
    bool done = false;
    if (int status = headless::parseOptions(argc, argv, options, done); status != 0 || done) return status;

    std::vector<headless::Command> commands;
    if (!options.script.empty()) {
        std::stringstream source;
        if (options.script == "-") {
            source << std::cin.rdbuf();
        } else {
            // A pipe is fine (--script <(...)); a folder or a failed read stops the run.
            eng::FileRead read = eng::readWholeFile(options.script, kMaxScriptBytes, true);
            if (!read.ok) {
                std::fprintf(stderr, "singalong-headless: cannot read script %s (%s)\n", options.script.c_str(),
                             read.error.c_str());
                return 2;
            }
            source << read.text;
        }
        headless::ParseResult parsed = headless::parseScript(source.str());
        if (!parsed.ok()) {
            std::fprintf(stderr, "singalong-headless: %s: %s\n", options.script.c_str(), parsed.error.c_str());
            return 2;
        }
        commands = std::move(parsed.commands);
        if (const headless::Command* open = headless::firstUnknownOpen(commands)) {
            std::fprintf(stderr, "singalong-headless: %s: line %d: %s\n", options.script.c_str(), open->line,
                         headless::unknownSceneClass(open->text).c_str());
            return 2;
        }
    }

    headless::Runner runner(options);
    if (!runner.start()) return 2;  // what it was given cannot be used: said on stderr
    return options.script.empty() ? runner.play() : runner.run(commands);
}
