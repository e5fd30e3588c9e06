#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/log.hpp"
#include "engine/base/terminal_text.hpp"

namespace eng {
namespace {

// What a terminal would act on, or cannot show, becomes '?'; every valid character stays.
TEST(TerminalText, ControlBytesAndBrokenUtf8BecomeQuestionMarks) {
    // clang-format off
    const struct { std::string in, out; } cases[] = {
        {"plain words 1.5",          "plain words 1.5"},
        {"\x1b]0;title\x07",         "?]0;title?"},
        {"\x1b[2J\r\n\t\x7f",        "?[2J????"},
        {"\xc2\x9b" "2J",            "?2J"},            // CSI as a C1 character in UTF-8
        {"caf\xc3\xa9 \xf0\x9f\x8e\xb5", "caf\xc3\xa9 \xf0\x9f\x8e\xb5"},
        {"\xff\xfe",                 "??"},
        {"\xc0\xaf",                 "??"},             // an overlong '/'
        {"\xed\xa0\x80",             "???"},            // a surrogate
        {"\xe2\x82",                 "??"},             // cut short
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(forTerminal(c.in), c.out) << c.in;
}

TEST(TerminalText, AnExcerptIsShortAndNeverCutsACharacter) {
    EXPECT_EQ(excerpt(std::string(50, 'a')), std::string(40, 'a') + "...");
    EXPECT_EQ(excerpt(std::string(39, 'a') + "\xc3\xa9" + "tail"), std::string(39, 'a') + "...");
    EXPECT_EQ(excerpt("short\x1b"), "short?");
}

// The default sink is the one the window and every program without a sink of its own use: a
// logged file name or bad line must not drive the terminal either.
TEST(TerminalText, TheDefaultLogSinkWritesNoControlByte) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fflush(stderr);
    const int saved = ::dup(2);
    ASSERT_GE(saved, 0);
    ::dup2(::fileno(file), 2);
    log("picture %s: missing", "a\x1b[2Jb.png");
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);

    std::rewind(file);
    char text[128] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "picture a?[2Jb.png: missing\n");
}

}  // namespace
}  // namespace eng
