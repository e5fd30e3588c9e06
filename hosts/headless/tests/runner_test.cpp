// Runs the built singalong-headless on small scripts and checks its contract: exit codes, the
// trace's events, the dump's fields and the screenshots.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/json.hpp"
#include "hosts/headless/script.hpp"

namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("singalong-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with the script; returns its exit status, stderr in `errors`.
    int run(const std::string& script, const std::string& extra = "--no-render") {
        write("script.txt", script);
        std::string cmd = std::string(SINGALONG_HEADLESS_BIN) + " --script " + path("script.txt") + " --trace " +
                          path("trace.jsonl") + " --seed 7 " + extra + " 2>" + path("stderr.txt");
        int status = std::system(("cd " + dir.string() + " && " + cmd).c_str());
        errors = read("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the program with these arguments from the test's folder; stderr in `errors`.
    int runArgs(const std::string& args) { return shell(std::string(SINGALONG_HEADLESS_BIN) + " " + args); }
    // Runs a command line from the test's folder; stderr in `errors`.
    int shell(const std::string& command) {
        std::string cmd = "cd " + dir.string() + " && " + command + " 2>" + path("stderr.txt");
        int status = std::system(cmd.c_str());
        errors = read("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Whether this machine gives the runner a GL context (shots need one).
    static bool rendering() {
        static const bool yes = [] {
            std::string cmd = std::string(SINGALONG_HEADLESS_BIN) + " --seconds 0 --shots /tmp 2>&1";
            FILE* out = popen(cmd.c_str(), "r");
            std::string text;
            char buffer[512];
            while (out && std::fgets(buffer, sizeof buffer, out)) text += buffer;
            if (out) pclose(out);
            return text.find("no headless GL context") == std::string::npos;
        }();
        return yes;
    }
    static long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
    std::vector<std::string> traceLines() const {
        std::vector<std::string> lines;
        std::istringstream in(read("trace.jsonl"));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Index of the first trace line at or after `from` holding every fragment, or -1.
    int find(const std::vector<std::string>& lines, std::initializer_list<std::string> fragments, int from = 0) const {
        for (int i = from; i < int(lines.size()); ++i) {
            bool all = true;
            for (const auto& f : fragments) all = all && lines[i].find(f) != std::string::npos;
            if (all) return i;
        }
        return -1;
    }

    fs::path dir;
    std::string errors;
};

TEST_F(RunnerTest, BadScriptsStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* line;
    };
    for (Case c : {Case{"wait 1\njump 3\n", "line 2"}, Case{"# comment\n\ntap 10\n", "line 3"},
                   Case{"wait soon\n", "line 1"}, Case{"frames 1.5\n", "line 1"},
                   Case{"open\n", "line 1"}}) {
        EXPECT_EQ(run(c.script), 2) << c.script;
        EXPECT_NE(errors.find(c.line), std::string::npos) << c.script << " -> " << errors;
    }
}

TEST_F(RunnerTest, TraceRecordsTheRoadInOrder) {
    ASSERT_EQ(run("wait 0.5\nopen Lagu1AlphabethSong\nwait 2\nback\nwait 2\nquit\n"), 0) << errors;
    auto lines = traceLines();
    ASSERT_FALSE(lines.empty());
    int runAt = find(lines, {"\"ev\":\"run\"", "\"scene\":\"SceneSplash\""});
    int open = find(lines, {"\"ev\":\"replace\"", "\"scene\":\"Lagu1AlphabethSong\"", "\"transition\":\"none\""});
    int event = find(lines, {"\"ev\":\"host\"", "\"call\":\"logEvent\"", "\"args\":[\"Lagu1AlphabethSong\"]"});
    int title = find(lines, {"\"ev\":\"effect\"", "\"op\":\"play\"", "sfx/title_lagu1"});
    int home = find(lines, {"\"ev\":\"replace\"", "\"scene\":\"SceneMenu\"", "\"transition\":\"fade\""}, open);
    int exitAt = find(lines, {"\"ev\":\"exit\""});
    EXPECT_GE(runAt, 0);
    EXPECT_GT(open, runAt);
    EXPECT_GE(event, 0);
    EXPECT_GT(title, runAt);
    EXPECT_GT(home, open);
    EXPECT_EQ(exitAt, int(lines.size()) - 1);
    EXPECT_EQ(lines[0].rfind("{\"t\":0.0000,", 0), 0u) << lines[0];
    EXPECT_GE(find(lines, {"\"ev\":\"missing\"", "\"path\":\"gfx/"}), 0);
}

TEST_F(RunnerTest, DumpHasTheContractFields) {
    ASSERT_EQ(run("open Lagu1AlphabethSong\nwait 1\ndump tree.json\n"), 0) << errors;
    std::string dump = read("tree.json");
    for (const char* field : {"\"t\":", "\"scene\":\"Lagu1AlphabethSong\"", "\"root\":", "\"class\":", "\"picture\":",
                              "\"tag\":", "\"z\":", "\"x\":", "\"y\":", "\"world\":[", "\"anchor\":[", "\"size\":[",
                              "\"scale\":[", "\"rotation\":", "\"opacity\":", "\"visible\":", "\"flip\":[",
                              "\"enabled\":", "\"actions\":", "\"children\":["})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
    auto count = [&dump](const std::string& s) {
        int n = 0;
        for (auto at = dump.find(s); at != std::string::npos; at = dump.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"flip\":["), count("\"class\":"));  // on every node, not only sprites
}

TEST_F(RunnerTest, OpenOfAnUnknownClassStopsBeforeTheRunAndListsTheClasses) {
    EXPECT_EQ(run("wait 1\nopen NoSuchScene\n"), 2);
    EXPECT_NE(errors.find("line 2: unknown scene class \"NoSuchScene\"; the classes are:"), std::string::npos) << errors;
    for (const char* cls : {"SceneMenu", "Lagu1AlphabethSong", "Lagu10WheelOnTheBus"})
        EXPECT_NE(errors.find(cls), std::string::npos) << cls;
    EXPECT_TRUE(traceLines().empty());  // nothing ran
}

// What the runner is given but cannot use stops it before the run, with one line naming it.
TEST_F(RunnerTest, UnusableFilesAndFoldersStopWithStatusTwoNamingThem) {
    write("plain", "x");
    write("script.txt", "wait 0.1\n");
    fs::create_directories(dir / "empty");
    const std::string bin = SINGALONG_HEADLESS_BIN;
    const struct {
        std::string args;
        std::string error;
    } cases[] = {
        {"--script " + dir.string(), "--script " + dir.string() + ": cannot read it (Is a directory)"},
        {"--script /proc/self/mem", "--script /proc/self/mem: cannot read it (Input/output error)"},
        // Standard input by the same reader: a folder, a failed read, closed, open for writing only.
        {"--script - <" + dir.string(), "--script -: cannot read it (Is a directory)"},
        {"--script - </proc/self/mem", "--script -: cannot read it (Input/output error)"},
        {"--script - <&-", "--script -: cannot read it (Bad file descriptor)"},
        {"--script - 0>" + path("written"), "--script -: cannot read it (Bad file descriptor)"},
        {"--shots " + path("plain") + "/shots", "--shots " + path("plain") + "/shots: cannot make the folder ("},
        {"--assets " + path("nowhere"), "--assets " + path("nowhere") + ": does not exist"},
        {"--assets " + path("empty"), "--assets " + path("empty") + ": is empty"},
        {"--assets " + path("plain"), "--assets " + path("plain") + ": is not a folder"},
        {"--trace " + path("nowhere") + "/t.jsonl",
         "--trace " + path("nowhere") + "/t.jsonl: cannot write it (No such file"},
    };
    for (const auto& c : cases) {
        std::string args = c.args.rfind("--script", 0) == 0 ? c.args : "--script " + path("script.txt") + " " + c.args;
        int status = std::system((bin + " --no-render " + args + " 2>" + path("stderr.txt")).c_str());
        std::string err = read("stderr.txt");
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << c.args;
        EXPECT_EQ(err.rfind("singalong-headless: " + c.error, 0), 0u) << c.args << " -> " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// A shot or dump that cannot be written ends the run with status 1 and one line on stderr, with
// or without a trace; the trace's log has the same words.
TEST_F(RunnerTest, AFailedShotOrDumpIsOneLineOnStderrWithOrWithoutATrace) {
    const struct {
        const char* script;
        bool needsGL;
        const char* line;
    } cases[] = {
        {"wait 0.1\ndump nowhere/tree.json\n", false,
         "singalong-headless: line 2: dump nowhere/tree.json: cannot write the file (No such file or directory)\n"},
        {"wait 0.1\nshot nowhere/frame.png\n", true,
         "singalong-headless: line 2: shot nowhere/frame.png: cannot write the file (No such file or directory)\n"},
    };
    for (const auto& c : cases) {
        if (c.needsGL && !rendering()) continue;
        const std::string render = c.needsGL ? "" : "--no-render";
        EXPECT_EQ(run(c.script, render), 1) << c.script;
        EXPECT_EQ(errors, c.line);
        EXPECT_GE(find(traceLines(), {"\"ev\":\"log\"", "cannot write the file"}), 0) << c.script;
        ASSERT_FALSE(traceLines().empty());
        EXPECT_EQ(traceLines().back(), "{\"t\":0.1000,\"ev\":\"exit\"}");  // it stopped there, and says so
        write("script.txt", c.script);
        EXPECT_EQ(runArgs("--script script.txt --seed 7 " + render), 1) << c.script;  // the log on stderr
        EXPECT_EQ(errors.substr(errors.size() - std::min(errors.size(), std::string(c.line).size())), c.line);
        EXPECT_EQ(errors.find("cannot write the file"), errors.rfind("cannot write the file")) << errors;
    }
    if (!rendering()) GTEST_SKIP() << "no headless GL context here: no shots";
}

// A timed play's shots fail as a script's do; a shots folder that cannot take a file stops the run
// before it starts, as one that cannot be made does.
TEST_F(RunnerTest, ATimedPlayThatCannotWriteItsShotsFails) {
    EXPECT_EQ(runArgs("--seconds 2 --shots /proc/self --trace trace.jsonl"), 2);
    EXPECT_EQ(errors.rfind("singalong-headless: --shots /proc/self: cannot write into it (", 0), 0u) << errors;
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_TRUE(traceLines().empty());
    if (!rendering()) GTEST_SKIP() << "no headless GL context here: no shots";

    fs::create_directories(dir / "shots" / "shot-0002.png");  // the second shot cannot be a file
    for (const std::string trace : {"--trace trace.jsonl", ""}) {
        EXPECT_EQ(runArgs("--seconds 3 --shots shots " + trace), 1) << trace;
        EXPECT_EQ(errors.substr(errors.rfind("singalong-headless: ")),
                  "singalong-headless: shot shots/shot-0002.png: cannot write the file (Is a directory)\n");
        EXPECT_EQ(errors.find("shot-0002.png"), errors.rfind("shot-0002.png")) << errors;
        EXPECT_TRUE(fs::exists(dir / "shots" / "shot-0001.png"));
        EXPECT_FALSE(fs::exists(dir / "shots" / "shot-0003.png"));  // it stopped there
    }
}

// The run goes on past it (the script's dump is still written), and ends with status 1.
TEST_F(RunnerTest, ATraceThatCannotBeWrittenIsSaidOnceAndFails) {
    write("script.txt", "wait 1\ndump tree.json\nquit\n");
    for (const std::string play : {"--script script.txt", "--seconds 1"}) {
        EXPECT_EQ(runArgs(play + " --no-render --trace /dev/full"), 1) << play;
        EXPECT_EQ(errors, "singalong-headless: trace /dev/full: cannot write the file (No space left on device)\n");
    }
    EXPECT_NE(read("tree.json").find("\"scene\":\"SceneSplash\""), std::string::npos);
}

// A disk that fills (here a file size limit) during a shot or dump leaves no cut file at its
// name, nor a temporary one beside it; a file that was there before stays as it was.
TEST_F(RunnerTest, AFailedShotOrDumpLeavesNoFileAtItsName) {
    const struct {
        const char* script;
        const char* file;
        bool needsGL;
    } cases[] = {
        {"open Lagu1AlphabethSong\nwait 1\ndump out/tree.json\n", "out/tree.json", false},
        {"open SceneMenu\nwait 1\nshot out/frame.png\n", "out/frame.png", true},
    };
    for (const auto& c : cases) {
        if (c.needsGL && !rendering()) continue;
        SCOPED_TRACE(c.script);
        for (bool before : {false, true}) {
            fs::remove_all(dir / "out");
            fs::create_directories(dir / "out");
            if (before) write(c.file, "the last run's");
            write("script.txt", c.script);
            const std::string limited = "bash -c \"ulimit -f 4; trap '' XFSZ; exec " +
                                        std::string(SINGALONG_HEADLESS_BIN) + " --script script.txt --trace /dev/null" +
                                        (c.needsGL ? "" : " --no-render") + "\"";
            EXPECT_EQ(shell(limited), 1) << errors;
            EXPECT_NE(errors.find(std::string(c.file) + ": cannot write the file (File too large)"), std::string::npos)
                << errors;
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(dir / "out")) left.push_back(entry.path().filename());
            EXPECT_EQ(left,
                      before ? std::vector<std::string>{fs::path(c.file).filename()} : std::vector<std::string>{});
            if (before) {
                EXPECT_EQ(read(c.file), "the last run's");
            }
        }
    }
}

// A named pipe as the script is read once its writer comes; <(...) and standard input still work.
TEST_F(RunnerTest, AScriptFromAPipeIsWaitedFor) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const std::string bin = SINGALONG_HEADLESS_BIN;
    const std::string script = "printf 'open SceneMenu\\nwait 1\\nquit\\n'";
    // The writer gives up after a few seconds, so that a runner that did not wait leaves nothing behind.
    std::string cmd = "cd " + dir.string() + " && { (sleep 0.5; timeout 5 sh -c \"" + script + " > fifo\") & " + bin +
                      " --no-render --script fifo --trace trace.jsonl 2>stderr.txt; s=$?; wait; exit $s; }";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << read("stderr.txt");
    auto lines = traceLines();
    EXPECT_GE(find(lines, {"\"ev\":\"replace\"", "\"scene\":\"SceneMenu\""}), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "{\"t\":1.0000,\"ev\":\"exit\"}");

    for (const std::string& from :
         {bin + " --script <(printf 'wait 0.5\\nquit\\n')", "printf 'wait 0.5\\nquit\\n' | " + bin + " --script -"}) {
        status = std::system(
            ("cd " + dir.string() + " && bash -c \"" + from + " --no-render --trace trace.jsonl\"").c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << from;
        lines = traceLines();
        ASSERT_FALSE(lines.empty()) << from;
        EXPECT_EQ(lines.back(), "{\"t\":0.5000,\"ev\":\"exit\"}") << from;
    }
}

TEST_F(RunnerTest, HelpAndBadOptions) {
    EXPECT_EQ(runArgs("--help >/dev/null"), 0);
    EXPECT_EQ(errors, "");
    const struct {
        const char* args;
        const char* line;  // after "singalong-headless: ", before "; see --help"
    } cases[] = {
        {"--seconds abc", "--seconds: \"abc\" is not a number"},
        {"--seconds -1", "--seconds: \"-1\" is not from 0 to 1e9 seconds"},
        {"--seconds 1e300", "--seconds: \"1e300\" is not from 0 to 1e9 seconds"},
        {"--fps 0", "--fps: \"0\" is not a whole number from 1 to 1000"},
        {"--fps 2.5", "--fps: \"2.5\" is not a whole number from 1 to 1000"},
        {"--seed x", "--seed: \"x\" is not a number"},
        {"--seed 1e300", "--seed: \"1e300\" is not a whole number from -9e15 to 9e15"},
        // A value is quoted as a script's bad word is: short, and nothing a terminal acts on.
        {"--seconds \"$(printf '\\033[2J')\"", "--seconds: \"?[2J\" is not a number"},
        {"--script", "--script: needs a value"},
        {"--frobnicate", "--frobnicate: unknown option"},
        // An empty value (an unset variable) is no value, not the option left out.
        {"--script ''", "--script: the value is empty"},
        {"--trace ''", "--trace: the value is empty"},
        {"--shots ''", "--shots: the value is empty"},
        {"--assets ''", "--assets: the value is empty"},
        {"--settings ''", "--settings: the value is empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runArgs(std::string("--no-render ") + c.args), 2) << c.args;
        EXPECT_EQ(errors, std::string("singalong-headless: ") + c.line + "; see --help\n");
    }
}

// A bad word of a script is quoted short, with no byte that a terminal would act on.
TEST_F(RunnerTest, BadWordsAreQuotedShortWithNothingUnprintable) {
    const std::string bin = SINGALONG_HEADLESS_BIN;
    std::string giant(1 << 20, 'x');
    write("giant.txt", giant + "\n");
    write("number.txt", "wait 1\ntap 1 \x1b[2J\n");
    write("scene.txt", "open \x1b]0;title\x07\n");
    const struct {
        std::string command;
        std::string line;
    } cases[] = {
        {"printf 'wait 1\\n\\033]0;title\\007\\033[2J\\n' | " + bin + " --script -",
         "singalong-headless: -: line 2: unknown command \"?]0;title??[2J\"\n"},
        {bin + " --script giant.txt",
         "singalong-headless: giant.txt: line 1: unknown command \"" + std::string(40, 'x') + "...\"\n"},
        {bin + " --script number.txt", "singalong-headless: number.txt: line 2: bad number \"?[2J\"\n"},
        {bin + " --script scene.txt",
         "singalong-headless: scene.txt: line 1: unknown scene class \"?]0;title?\"; the classes are:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell(c.command + " --no-render"), 2) << c.command;
        EXPECT_EQ(errors.substr(0, c.line.size()), c.line);
        EXPECT_EQ(lineCount(errors), 1);
        EXPECT_LT(errors.size(), 600u);
    }
}

// Every trace line is UTF-8, whatever bytes a script's file name holds.
TEST_F(RunnerTest, TheTraceIsValidUtf8WhateverTheScriptHolds) {
    EXPECT_EQ(headless::jsonString("a\xff\xfe\xc3\xa9\xed\xa0\x80\xf0\x9f\x8e\xb5\xc0\xaf"),
              "\"a\\ufffd\\ufffd\xc3\xa9\\ufffd\\ufffd\\ufffd\xf0\x9f\x8e\xb5\\ufffd\\ufffd\"");  // é and a note kept
    EXPECT_EQ(headless::jsonString("\x01\"\\"), "\"\\u0001\\\"\\\\\"");
    ASSERT_EQ(run("shot /nonexistent/\xff\xfe\n"), 0) << errors;
    const std::string trace = read("trace.jsonl");
    EXPECT_NE(trace.find("shot /nonexistent/\\ufffd\\ufffd skipped"), std::string::npos) << trace;
    EXPECT_EQ(trace.find('\xff'), std::string::npos);
}

// Without a GL context (here no EGL vendor at all) a run that would draw cannot: its shots
// fail. A run that draws nothing (--no-render) still runs without one.
TEST_F(RunnerTest, AShotWithoutAGLContextFails) {
    const std::string noGL =
        "env __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json " + std::string(SINGALONG_HEADLESS_BIN);
    int status = shell(noGL + " --seconds 3 --shots s --trace t.jsonl");
    if (status == 0 && !fs::is_empty(dir / "s"))
        GTEST_SKIP() << "this EGL is not libglvnd's: the variable leaves GL on";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.rfind("singalong-headless: shot s/shot-0001.png: cannot draw it (no headless GL context: ", 0), 0u)
        << errors;
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_TRUE(fs::is_empty(dir / "s"));
    write("script.txt", "wait 1\nshot a.png\n");
    EXPECT_EQ(shell(noGL + " --script script.txt --trace t.jsonl"), 1);
    EXPECT_EQ(errors.rfind("singalong-headless: line 2: shot a.png: cannot draw it (no headless GL context: ", 0), 0u)
        << errors;
    EXPECT_EQ(shell(noGL + " --script script.txt --trace t.jsonl --no-render"), 0) << errors;
}

TEST_F(RunnerTest, ShotWritesAFullSizePng) {
    if (!rendering()) GTEST_SKIP() << "no headless GL context here: no shots";
    ASSERT_EQ(run("wait 0.2\nshot frame.png\n", ""), 0) << errors;
    FILE* f = std::fopen(path("frame.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char header[24] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
    std::fclose(f);
    EXPECT_EQ(png_sig_cmp(header, 0, 8), 0);
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 1024);
    EXPECT_EQ(be32(20), 768);
}

TEST(ScriptParser, ReadsEveryCommandShape) {
    auto parsed = headless::parseScript(
        "wait 1.5 # comment\nframes 3\ntap 1 2\ndown 1 2\nmove 3 4\nup 5 6\ndrag 1 2 3 4 0.5\nback\n"
        "background\nforeground\ncontext-lost\nbanner-loaded\nbanner-failed\nopen SceneMenu\n"
        "dump a.json\nshot a.png\nquit\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 17u);
    EXPECT_EQ(parsed.commands[0].numbers, std::vector<double>{1.5});
    EXPECT_EQ(parsed.commands[6].numbers.size(), 5u);
    EXPECT_EQ(parsed.commands[13].text, "SceneMenu");
    EXPECT_EQ(parsed.commands[16].line, 17);
}

}  // namespace

// Times and frame counts must fit a long once converted (else the conversion is undefined) and
// give at least a frame; coordinates must fit a float.
TEST(ScriptParser, TimesAndFrameCountsMustBeCountableAndCoordinatesFitAFloat) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"wait 1e9", true},        {"frames 1e12", true},        {"drag 0 0 1 1 1e9", true},
        {"wait 1.1e9", false},     {"wait 1e300", false},        {"wait -0.5", false},
        {"frames 1e300", false},   {"frames 1000000000001", false}, {"frames -1", false},
        {"drag 0 0 1 1 1e300", false},
        {"tap -1e6 1e6", true},    {"tap 1e39 1e300", false},    {"move 0 -2e6", false},
        {"drag 0 0 1e7 1 1", false}, {"down 3e38 0", false},     {"up 0 1e6", true},
    };
    for (const auto& c : cases) {
        auto parsed = headless::parseScript(std::string("tap 1 2\n") + c.line + "\n");
        EXPECT_EQ(parsed.ok(), c.ok) << c.line << " -> " << parsed.error;
        if (!c.ok) {
            EXPECT_EQ(parsed.error.rfind("line 2: ", 0), 0u) << parsed.error;
        }
    }
}
