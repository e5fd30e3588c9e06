// A script draws on GL only the frames that its shots show; each shot must still be the picture
// that drawing every frame gives (the monkey's and the soak's way), byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hosts/headless/runner.hpp"
#include "hosts/headless/script.hpp"

namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shots after frames, back to back, across a background, before and after a scene is opened
// between frames (the shot shows the frame before it), and in a song.
const char* kScript =
    "wait 1.5\n"
    "shot splash.png\n"
    "shot splash-again.png\n"
    "tap 512 384\n"
    "frames 2\n"
    "shot after-tap.png\n"
    "background\n"
    "wait 0.5\n"
    "shot in-background.png\n"
    "foreground\n"
    "frames 1\n"
    "open Lagu2TwinkleTwinkleLittleStar\n"
    "shot before-the-song.png\n"
    "wait 1.2\n"
    "shot song.png\n"
    "open SceneMenu\n"
    "frames 1\n"
    "shot menu.png\n";

TEST(OnDemandDrawing, ShotsAreTheSameAsWithEveryFrameDrawn) {
    headless::ParseResult script = headless::parseScript(kScript);
    ASSERT_TRUE(script.ok()) << script.error;
    fs::path dir = fs::temp_directory_path() / ("singalong-drawing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "every");
    fs::create_directories(dir / "on-demand");

    auto shoot = [&](const char* folder, bool everyFrame) {
        headless::Options options;
        options.shots = (dir / folder).string();
        options.shotsGiven = true;
        options.assets = SINGALONG_ASSET_ROOT;
        options.trace = (dir / folder / "trace.jsonl").string();
        options.seeded = true;
        options.seed = 5;
        headless::Runner runner(options);
        ASSERT_TRUE(runner.start());
        if (!everyFrame) {
            EXPECT_EQ(runner.run(script.commands), 0);
            return;
        }
        for (const headless::Command& c : script.commands) EXPECT_EQ(runner.execute(c), -1);
    };
    shoot("every", true);
    shoot("on-demand", false);

    if (!fs::exists(dir / "every" / "splash.png")) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no headless GL context here";
    }
    for (const headless::Command& c : script.commands) {
        if (c.op != headless::Op::Shot) continue;
        SCOPED_TRACE(c.text);
        std::string drawn = bytes(dir / "every" / c.text);
        EXPECT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == bytes(dir / "on-demand" / c.text));
    }
    fs::remove_all(dir);
}

// After a context loss nothing has drawn into the new context: a shot right after it draws the
// scene as it stands, the same picture as without the loss.
TEST(OnDemandDrawing, AShotAfterAContextLossIsTheSameAsWithout) {
    fs::path dir = fs::temp_directory_path() / ("singalong-context-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto shoot = [&](const std::string& script, const std::string& name, bool everyFrame) {
        headless::Options options;
        options.shots = dir.string();
        options.shotsGiven = true;
        options.assets = SINGALONG_ASSET_ROOT;
        options.trace = (dir / "trace.jsonl").string();
        headless::Runner runner(options);
        ASSERT_TRUE(runner.start());
        auto commands = headless::parseScript(script + "shot " + name + "\n").commands;
        if (!everyFrame) {
            EXPECT_EQ(runner.run(commands), 0);
            return;
        }
        for (const headless::Command& c : commands) EXPECT_EQ(runner.execute(c), -1);
    };
    for (bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "every frame drawn" : "frames drawn for shots");
        shoot("open SceneMenu\nwait 1\n", "plain.png", everyFrame);
        if (!fs::exists(dir / "plain.png")) {
            fs::remove_all(dir);
            GTEST_SKIP() << "no headless GL context here";
        }
        shoot("open SceneMenu\nwait 1\ncontext-lost\n", "lost.png", everyFrame);
        EXPECT_TRUE(bytes(dir / "plain.png") == bytes(dir / "lost.png"));
    }
    fs::remove_all(dir);
}

}  // namespace
