// Any text as a headless script: the parser either gives commands the runner can execute as they
// are, or one error naming a line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/headless/script.hpp"

namespace {
using headless::Op;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "script_fuzz: %s\n", what);
        std::abort();
    }
}

// How many numbers each command carries, as the runner reads them.
size_t numbersOf(Op op) {
    switch (op) {
        case Op::Wait: case Op::Frames: return 1;
        case Op::Tap: case Op::Down: case Op::Move: case Op::Up: return 2;
        case Op::Drag: return 5;
        default: return 0;
    }
}

// The runner turns seconds into frames with lround(seconds * fps), fps up to 1000, and frame
// counts into a long: both must be exact there.
bool fitsALong(double frames) { return std::fabs(frames) < 9.0e15; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    headless::ParseResult parsed = headless::parseScript(source);
    if (!parsed.ok()) {
        check(parsed.error.rfind("line ", 0) == 0, "an error that names no line");
        check(parsed.commands.size() <= size, "more commands than bytes");
        return 0;
    }
    int lastLine = 0;
    for (const headless::Command& c : parsed.commands) {
        check(c.line > lastLine, "commands out of line order");
        lastLine = c.line;
        check(c.numbers.size() == numbersOf(c.op), "a command with the wrong count of numbers");
        for (double n : c.numbers) check(std::isfinite(n), "a number that is not finite");
        bool takesText = c.op == Op::Open || c.op == Op::Dump || c.op == Op::Shot;
        check(takesText != c.text.empty(), "a text argument where none belongs, or none where one does");
        if (c.op == Op::Wait) check(c.numbers[0] >= 0 && fitsALong(c.numbers[0] * 1000), "a wait the runner cannot count");
        if (c.op == Op::Drag) check(c.numbers[4] >= 0 && fitsALong(c.numbers[4] * 1000), "a drag the runner cannot count");
        if (c.op == Op::Frames)
            check(c.numbers[0] >= 0 && c.numbers[0] == std::floor(c.numbers[0]) && fitsALong(c.numbers[0]),
                  "a frame count the runner cannot count");
    }
    return 0;
}
