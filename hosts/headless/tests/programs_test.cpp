// The testers (singalong-monkey, singalong-soak) and the window (singalong) as programs: what
// they do with a trace that fails, a GL context that is not there, a stop signal, and options
// and asset roots they cannot use. Each runs as a process, as a user or CI starts it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program built beside singalong-headless.
std::string program(const std::string& name) {
    return (fs::path(SINGALONG_HEADLESS_BIN).parent_path() / name).string();
}

class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("singalong-programs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "tmp");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        std::istringstream in(read(name));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // Runs a shell command line in the test's folder under a time limit; stdout in `output`,
    // stderr in `errors`. Returns the exit status (124 when the limit ran out).
    int shell(const std::string& command, int limitSeconds = 120) {
        std::string cmd = "cd " + dir.string() + " && timeout -s KILL " + std::to_string(limitSeconds) + " " + command +
                          " >stdout.txt 2>stderr.txt";
        int status = std::system(cmd.c_str());
        output = read("stdout.txt");
        errors = read("stderr.txt");
        if (!WIFEXITED(status)) return -1;
        return WEXITSTATUS(status) == 137 ? 124 : WEXITSTATUS(status);  // killed by timeout's KILL
    }
    static long count(const std::string& text, const std::string& what) {
        long n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    fs::path dir;
    std::string output, errors;
};

// A trace that fails (a full disk) fails the tester, with one line, and never leaves it spinning.
TEST_F(ProgramsTest, ATesterWhoseTraceFailsEndsNonZeroWithOneLine) {
    const struct {
        std::string command;
        std::string line;
    } cases[] = {
        {program("singalong-monkey") + " --seed 1 --events 20000 --trace /dev/full",
         "singalong-monkey: trace /dev/full: cannot write the file (No space left on device)\n"},
        {program("singalong-soak") + " --rounds 1 --trace /dev/full",
         "singalong-soak: trace /dev/full: cannot write the file (No space left on device)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell(c.command, 60), 1) << c.command;
        EXPECT_EQ(errors, c.line) << c.command;
        EXPECT_EQ(output.find("every"), std::string::npos) << output;  // no "every check held"
    }
}

// Each launch of the app after the exit dialog's Later adds to the one trace: a run event for
// every launch, and an exit event for each.
TEST_F(ProgramsTest, ATestersTraceHoldsEveryLaunch) {
    ASSERT_EQ(shell(program("singalong-monkey") + " --seed 7 --events 20000 --trace mt.jsonl"), 0) << errors;
    const auto at = output.find(" launches");
    ASSERT_NE(at, std::string::npos) << output;
    const long launches = std::stol(output.substr(output.rfind(' ', at - 1) + 1));
    EXPECT_GT(launches, 1);
    const std::string trace = read("mt.jsonl");
    EXPECT_EQ(count(trace, "\"ev\":\"run\""), launches);
    EXPECT_EQ(count(trace, "\"ev\":\"exit\""), launches);

    ASSERT_EQ(shell(program("singalong-soak") + " --rounds 1 --trace st.jsonl"), 0) << errors;
    const auto soak = lines("st.jsonl");
    const long soakRuns = count(read("st.jsonl"), "\"ev\":\"run\"");
    EXPECT_EQ(soakRuns, 3);  // started again after Later in the warm-up round and in the last
    EXPECT_EQ(count(read("st.jsonl"), "\"ev\":\"exit\""), soakRuns);
    ASSERT_FALSE(soak.empty());
    EXPECT_NE(soak.back().find("\"ev\":\"exit\""), std::string::npos) << soak.back();
}

// --render that cannot be honoured (no EGL vendor here) stops a tester before it starts.
TEST_F(ProgramsTest, RenderWithoutAGLContextStopsATesterAtStart) {
    const std::string noGL = "env __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json ";
    shell(noGL + program("singalong-headless") + " --seconds 0");
    if (errors.find("no headless GL context") == std::string::npos)
        GTEST_SKIP() << "this EGL is not libglvnd's: the variable leaves GL on";
    for (const std::string name : {"singalong-monkey", "singalong-soak"}) {
        EXPECT_EQ(shell(noGL + program(name) + " --render --trace t.jsonl"), 2) << name;
        EXPECT_EQ(errors.rfind(name + ": --render: no headless GL context: ", 0), 0u) << errors;
        EXPECT_EQ(count(errors, "\n"), 1) << errors;
    }
}

// SIGINT or SIGTERM mid-run: the trace gets its exit line, the private settings folder goes,
// and the program ends by the signal, as a shell reports it (130, 143).
TEST_F(ProgramsTest, AStopSignalEndsARunCleanly) {
    std::ofstream(path("forever.txt")) << "open SceneMenu\nwait 1e9\n";
    const std::vector<std::string> commands[] = {
        {program("singalong-headless"), "--no-render", "--script", path("forever.txt"), "--trace", path("t.jsonl")},
        {program("singalong-monkey"), "--events", "100000000", "--trace", path("t.jsonl")},
        {program("singalong-soak"), "--rounds", "100000", "--trace", path("t.jsonl")},
    };
    for (const auto& argv : commands) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(argv[0] + " " + std::to_string(signal));
            fs::remove(path("t.jsonl"));
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::setenv("TMPDIR", path("tmp").c_str(), 1);
                std::freopen("/dev/null", "w", stdout);
                std::vector<char*> args;
                for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
                args.push_back(nullptr);
                ::execv(args[0], args.data());
                ::_exit(127);
            }
            // Signalled once the run is under way: its private folder made, its trace begun.
            for (int i = 0; i < 500 && (fs::is_empty(path("tmp")) || !fs::exists(path("t.jsonl"))); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(pid, signal);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_TRUE(fs::is_empty(path("tmp"))) << fs::directory_iterator(path("tmp"))->path();
            const auto trace = lines("t.jsonl");
            ASSERT_FALSE(trace.empty());
            EXPECT_NE(trace.back().find("\"ev\":\"exit\""), std::string::npos) << trace.back();
            fs::remove_all(path("tmp"));
            fs::create_directories(path("tmp"));
        }
    }
}

// The window's failures before it opens are one line each, in the runner's form; an asset root
// the runner refuses, the window refuses too (this needs no display: it stops first).
TEST_F(ProgramsTest, TheWindowRefusesBadOptionsAndAssetRootsInOneLine) {
    const std::string window = program("singalong");
    if (!fs::exists(window)) GTEST_SKIP() << "the window is not built here";
    fs::create_directories(dir / "empty");
    const struct {
        std::string args;
        std::string line;
    } cases[] = {
        {"--settings", "singalong: --settings: needs a value; see --help\n"},
        {"--assets ''", "singalong: --assets: the value is empty; see --help\n"},
        {"--frobnicate", "singalong: --frobnicate: unknown option; see --help\n"},
        {"--assets /nonexistent", "singalong: --assets /nonexistent: does not exist\n"},
        {"--assets " + path("empty"), "singalong: --assets " + path("empty") + ": is empty\n"},
        {"--assets \"$(printf '/x\\033]0;title\\007')\"", "singalong: --assets /x?]0;title?: does not exist\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell("env -u DISPLAY -u WAYLAND_DISPLAY " + window + " " + c.args), 2) << c.args;
        EXPECT_EQ(errors, c.line);
    }
}

}  // namespace
