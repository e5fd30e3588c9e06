// The runner in this process: what it leaves behind, and a context loss that gets no new context.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/settings_store.hpp"
#include "hosts/headless/runner.hpp"
#include "hosts/headless/script.hpp"

namespace {

namespace fs = std::filesystem;

class RunnerLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("singalong-lifecycle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.assets = SINGALONG_ASSET_ROOT;
        options.trace = (dir / "trace.jsonl").string();
        options.shots = dir.string();
        options.shotsGiven = true;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string trace() const {
        std::ifstream in(dir / "trace.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static headless::Command command(const std::string& line) { return headless::parseScript(line).commands.at(0); }

    fs::path dir;
    headless::Options options;
};

// Its own settings file lives in a folder of its own that only this user can enter, and goes with it.
TEST_F(RunnerLifecycleTest, TheRunsOwnSettingsFileIsInAPrivateFolderRemovedAtTheEnd) {
    options.render = false;
    fs::path folder;
    {
        headless::Runner runner(options);
        ASSERT_TRUE(runner.start());
        fs::path file = eng::SettingsStore::instance().path();
        folder = file.parent_path();
        EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
        EXPECT_EQ(folder.filename().string().rfind("singalong-settings-", 0), 0u) << folder;
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
        eng::SettingsStore::instance().setBool("MUSIC", false);
        EXPECT_TRUE(fs::exists(file));
    }
    EXPECT_FALSE(fs::exists(folder));
}

// A quiet runner without a trace writes no log line anywhere (benchmarks time without them).
TEST_F(RunnerLifecycleTest, AQuietRunnerSaysNothingOnStderr) {
    options.render = false;
    options.trace.clear();
    options.quiet = true;
    const fs::path caught = dir / "stderr.txt";
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    FILE* sink = std::fopen(caught.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    ::dup2(::fileno(sink), STDERR_FILENO);
    {
        headless::Runner runner(options);
        EXPECT_TRUE(runner.start());
        EXPECT_EQ(runner.execute(command("open Lagu1AlphabethSong")), -1);  // pictures and sounds missing
        EXPECT_EQ(runner.execute(command("wait 1")), -1);
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(sink);
    EXPECT_EQ(fs::file_size(caught), 0u);
}

// Nothing draws through the renderer of a context that is gone: the loss fails the script, and a
// driver that goes on runs on without drawing; a shot then fails, as it has nothing to show.
TEST_F(RunnerLifecycleTest, AContextLossWithNoNewContextFailsAndDrawsNoMore) {
    options.refuseNewContext = true;
    headless::Runner runner(options);
    ASSERT_TRUE(runner.start());
    if (trace().find("no headless GL context") != std::string::npos) GTEST_SKIP() << "no headless GL context here";
    EXPECT_EQ(runner.execute(command("wait 0.2")), -1);
    EXPECT_EQ(runner.execute(command("shot before.png")), -1);
    EXPECT_EQ(runner.execute(command("context-lost")), 1);
    EXPECT_NE(trace().find("context-lost: cannot recreate the GL context (refused)"), std::string::npos) << trace();
    EXPECT_EQ(runner.execute(command("wait 0.5")), -1);
    EXPECT_EQ(runner.execute(command("open Lagu1AlphabethSong")), -1);
    EXPECT_EQ(runner.execute(command("wait 0.5")), -1);
    EXPECT_EQ(runner.execute(command("shot after.png")), 1);
    EXPECT_TRUE(fs::exists(dir / "before.png"));
    EXPECT_FALSE(fs::exists(dir / "after.png"));
    EXPECT_NE(trace().find("after.png: cannot draw it (a context loss found no new GL context: refused)"),
              std::string::npos)
        << trace();
}

// On a terminal the run shows its progress (here from its first frame on, with no delay), and a
// line said during the run first clears the progress line it would land on.
TEST_F(RunnerLifecycleTest, ALineSaidOverTheProgressLineClearsItFirst) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    options.render = false;
    options.progressDelay = 0;
    int status = -1;
    {
        headless::Runner runner(options);
        if (runner.start()) status = runner.run(headless::parseScript("wait 1\ndump nowhere/tree.json\n").commands);
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(terminal);
    std::string screen;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) screen.append(buffer, std::size_t(got));
    ::close(master);

    EXPECT_EQ(status, 1);
    EXPECT_NE(screen.find("\rsingalong-headless: 0.0 s of 1.0 s simulated, SceneSplash\033[K"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("\r\033[Ksingalong-headless: line 2: dump nowhere/tree.json: cannot write the file"),
              std::string::npos)
        << screen;
}

}  // namespace
