#pragma once
// The headless runner's script: one command a line, '#' starts a comment. Parsing checks every
// line up front, so a bad line stops the run before anything is simulated.
#include <string>
#include <vector>

namespace headless {

enum class Op {
    Wait, Frames, Tap, Down, Move, Up, Drag, Back, Background, Foreground, ContextLost,
    BannerLoaded, BannerFailed, Open, Dump, Shot, Quit
};

struct Command {
    Op op;
    int line = 0;
    std::vector<double> numbers;  // coordinates, seconds or a frame count
    std::string text;             // a class name or a file
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when the script is bad
    bool ok() const { return error.empty(); }
};

ParseResult parseScript(const std::string& source);

}  // namespace headless
