// Runs the built singalong-headless on small scripts and checks its contract: exit codes, the
// trace's events, the dump's fields and the screenshots.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        {"--script " + dir.string(), "cannot read script " + dir.string() + " (Is a directory)"},
        {"--script /proc/self/mem", "cannot read script /proc/self/mem (Input/output error)"},
        {"--shots " + path("plain") + "/shots", "cannot make the shots folder " + path("plain") + "/shots ("},
        {"--assets " + path("nowhere"), "the asset root " + path("nowhere") + " does not exist"},
        {"--assets " + path("empty"), "the asset root " + path("empty") + " is empty"},
        {"--assets " + path("plain"), "the asset root " + path("plain") + " is not a folder"},
        {"--trace " + path("nowhere") + "/t.jsonl", "cannot write trace " + path("nowhere") + "/t.jsonl (No such file"},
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

TEST_F(RunnerTest, AFailedShotOrDumpSaysWhichOnStderrEvenWithATrace) {
    EXPECT_EQ(run("wait 0.1\ndump nowhere/tree.json\n"), 1);
    EXPECT_NE(errors.find("singalong-headless: line 2: dump nowhere/tree.json: cannot write the file (No such file"),
              std::string::npos)
        << errors;
    EXPECT_EQ(run("wait 0.1\nshot nowhere/frame.png\n", ""), 1);
    EXPECT_NE(errors.find("singalong-headless: line 2: shot nowhere/frame.png: cannot write the file (No such file"),
              std::string::npos)
        << errors;
}

TEST_F(RunnerTest, HelpAndBadOptions) {
    const std::string bin = SINGALONG_HEADLESS_BIN;
    auto status = [](const std::string& cmd) {
        int s = std::system((cmd + " >/dev/null 2>&1").c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(status(bin + " --help"), 0);
    for (const char* bad : {"--fps 0", "--seconds -1", "--seconds 1e300", "--seed x", "--seed 1e300", "--script",
                            "--frobnicate"})
        EXPECT_EQ(status(bin + " --no-render " + bad), 2) << bad;
}

TEST_F(RunnerTest, ShotWritesAFullSizePng) {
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

// Times and frame counts past what the runner can count in a long were once taken, and then
// converted out of range (undefined) or rounded to no frames at all; so were coordinates past a float.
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
