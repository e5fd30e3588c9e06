/*
 * Turns script text into commands in one pass. Each line loses its comment, is split at
 * whitespace, is matched against a table of command shapes, and has its argument count, numbers
 * and ranges checked before its command is stored. The first bad line ends the parse with an error
 * that names it. Commands from earlier lines stay in the result even then, so a caller must check
 * ok() before using them.
 */
#include "hosts/headless/script.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/terminal_text.hpp"

namespace headless {
using eng::excerpt;

namespace {

struct Spec {
    const char* name;
    Op op;
    int numbers;     // how many numeric arguments
    bool takesText;  // one word argument after the numbers
};

// Every command the runner knows, with the shape of its arguments.
// clang-format off
constexpr Spec kSpecs[] = {
    {"wait", Op::Wait, 1, false},
    {"frames", Op::Frames, 1, false},
    {"tap", Op::Tap, 2, false},
    {"down", Op::Down, 2, false},
    {"move", Op::Move, 2, false},
    {"up", Op::Up, 2, false},
    {"drag", Op::Drag, 5, false},
    {"back", Op::Back, 0, false},
    {"background", Op::Background, 0, false},
    {"foreground", Op::Foreground, 0, false},
    {"context-lost", Op::ContextLost, 0, false},
    {"banner-loaded", Op::BannerLoaded, 0, false},
    {"banner-failed", Op::BannerFailed, 0, false},
    {"open", Op::Open, 0, true},
    {"dump", Op::Dump, 0, true},
    {"shot", Op::Shot, 0, true},
    {"quit", Op::Quit, 0, false},
};
// clang-format on

bool parseNumber(const std::string& word, double& out) {
    // strtod stops at the first character it cannot use, so the whole word counts as a number only
    // if end reaches the terminator: "1.5" passes, "1.5s" does not. The isfinite test refuses
    // "inf", "nan" and overflow such as "1e999".
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// Far past any real run, and small enough that the runner's frame counts (seconds times up to
// 1000 frames a second) stay exact in a long.
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxFrames = 1e12;

// Touches far off the screen are fine; past this a coordinate would not even fit a float.
constexpr double kMaxCoordinate = 1e6;

bool isTime(double seconds) { return seconds >= 0 && seconds <= kMaxSeconds; }
// Comparing with the floor refuses fractions: 2.5 fails, while "1e3" passes as 1000.
bool isFrameCount(double n) { return n >= 0 && n <= kMaxFrames && n == std::floor(n); }

std::string fail(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

ParseResult parseScript(const std::string& source) {
    ParseResult result;
    std::istringstream lines(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // The cut falls at the first '#' even inside a word, so "shot a#b.png" is read as "shot
        // a". Lines left empty are skipped below but still counted, which keeps error line numbers
        // true to the source.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const Spec* spec = nullptr;
        for (const Spec& s : kSpecs)
            if (w[0] == s.name) spec = &s;
        if (!spec) {
            result.error = fail(lineNo, "unknown command \"" + excerpt(w[0]) + "\"");
            return result;
        }
        // The count includes the command word: drag needs 1 + 5 = 6 words, open 1 + 0 + 1 = 2.
        size_t expected = 1 + spec->numbers + (spec->takesText ? 1 : 0);
        // An exact match is what keeps the indexing below in range, and it means a text argument
        // cannot contain spaces.
        if (w.size() != expected) {
            result.error = fail(lineNo, std::string(spec->name) + " takes " + std::to_string(expected - 1) +
                                            " argument(s), got " + std::to_string(w.size() - 1));
            return result;
        }
        Command cmd{spec->op, lineNo, {}, {}};
        for (int i = 0; i < spec->numbers; ++i) {
            double v = 0;
            if (!parseNumber(w[1 + i], v)) {
                result.error = fail(lineNo, "bad number \"" + excerpt(w[1 + i]) + "\"");
                return result;
            }
            cmd.numbers.push_back(v);
        }
        if (spec->takesText) cmd.text = w.back();
        // The op is tested first because commands such as back have no numbers to index. Drag's
        // fifth number is its duration, after two points.
        bool badTime = (spec->op == Op::Wait && !isTime(cmd.numbers[0])) ||
                       (spec->op == Op::Drag && !isTime(cmd.numbers[4]));
        bool badFrames = spec->op == Op::Frames && !isFrameCount(cmd.numbers[0]);
        // Every command's numbers but wait's, frames' and drag's last are coordinates.
        const int coordinates = spec->op == Op::Drag ? 4 : spec->op == Op::Wait || spec->op == Op::Frames ? 0 : spec->numbers;
        bool badPoint = false;
        for (int i = 0; i < coordinates; ++i) badPoint = badPoint || std::fabs(cmd.numbers[i]) > kMaxCoordinate;
        if (badTime || badFrames || badPoint) {
            result.error = fail(lineNo, std::string(spec->name) + ": bad argument (" +
                                            (badTime     ? "seconds from 0 to 1e9"
                                             : badFrames ? "a whole frame count from 0 to 1e12"
                                                         : "coordinates from -1e6 to 1e6") +
                                            ")");
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace headless
