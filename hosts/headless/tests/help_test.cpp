// --help names every scene class that `open` takes, each as a word of its own, so a song can be
// opened without reading code.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "hosts/headless/scene_registry.hpp"

TEST(HeadlessHelp, ListsEverySceneClass) {
    std::string help;
    FILE* out = popen(SINGALONG_HEADLESS_BIN " --help", "r");
    ASSERT_NE(out, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) help += buffer;
    EXPECT_EQ(pclose(out), 0);
    std::set<std::string> words;
    std::istringstream in(help);
    for (std::string word; in >> word;) words.insert(word);
    for (const std::string& name : headless::sceneClassNames()) EXPECT_EQ(words.count(name), 1u) << name;
}
