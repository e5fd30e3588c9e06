#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/services/settings_store.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class SettingsStoreTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::path(testing::scratchDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.txt";
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // A store as a new process would see it.
    std::unique_ptr<SettingsStore> reopen() {
        auto s = std::make_unique<SettingsStore>();
        s->setPath(file.string());
        return s;
    }
    fs::path dir, file;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossProcessesAndAMissingFileReadsAsDefaults) {
    LogCapture logs;
    SettingsStore store;
    store.setPath((dir / "sub" / "settings.txt").string());  // the folder is made on the first set
    EXPECT_TRUE(store.getBool("MUSIC", true));
    EXPECT_EQ(store.getInt("count", 7), 7);
    store.setBool("MUSIC", false);
    store.setInt("count", -42);
    store.setInt("big", 2147483647);

    SettingsStore later;
    later.setPath((dir / "sub" / "settings.txt").string());
    EXPECT_FALSE(later.getBool("MUSIC", true));
    EXPECT_EQ(later.getInt("count", 0), -42);
    EXPECT_EQ(later.getInt("big", 0), 2147483647);
    EXPECT_EQ(later.getInt("MUSIC", 5), 5);  // a bool is not an int
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, ACorruptFileReadsAsDefaultsWithOneLogLineAndStaysUntilTheNextSet) {
    const struct {
        std::string text;
        const char* line;  // the bad line, as the log names it
    } corrupt[] = {
        {"MUSIC=true\nthis is not a setting\n", "(line 2)"},
        {"MUSIC=maybe\n", "(line 1)"},
        {"=1\n", "(line 1)"},
        {"count=99999999999\n", "(line 1)"},
        {std::string("MUSIC=true\n\0\x01\x02", 14), "(line 2)"},
        {std::string("# a") + '\0' + "comment\nMUSIC=true\n", "(line 1)"},  // not text, though it parses
    };
    for (const auto& [text, line] : corrupt) {
        SCOPED_TRACE(text);
        writeFile(file, text);
        LogCapture logs;
        auto storeOwner = reopen();
        SettingsStore& store = *storeOwner;
        EXPECT_FALSE(store.getBool("MUSIC", false));
        EXPECT_EQ(store.getInt("count", 3), 3);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(line), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(readFile(file), text);
        store.setInt("count", 4);
        EXPECT_EQ(reopen()->getInt("count", 0), 4);
        EXPECT_FALSE(reopen()->getBool("MUSIC", false));  // nothing of the corrupt file survives
    }
}

TEST_F(SettingsStoreTest, WritesGoThroughATemporaryFileAndARename) {
    writeFile(file, "MUSIC=false\n");
    fs::path temp = file.string() + ".tmp";
    writeFile(temp, "MUSIC=tru");  // a write cut short by a crash
    LogCapture logs;
    auto storeOwner = reopen();
    SettingsStore& store = *storeOwner;
    EXPECT_FALSE(store.getBool("MUSIC", true));
    store.setInt("level", 2);
    EXPECT_FALSE(fs::exists(temp));
    auto laterOwner = reopen();
    SettingsStore& later = *laterOwner;
    EXPECT_FALSE(later.getBool("MUSIC", true));
    EXPECT_EQ(later.getInt("level", 0), 2);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFileAndTheNewValueInMemory) {
    writeFile(file, "MUSIC=true\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore a read-only folder";
    LogCapture logs;
    auto storeOwner = reopen();
    SettingsStore& store = *storeOwner;
    store.setBool("MUSIC", false);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(readFile(file), "MUSIC=true\n");
    fs::permissions(dir, fs::perms::owner_all);
    store.flush();  // the folder is writable again
    EXPECT_FALSE(reopen()->getBool("MUSIC", true));
}

TEST_F(SettingsStoreTest, APathThatCannotBeReadOrReplacedIsLoggedAndTheStoreGoesOn) {
    // A folder where the file should be: unreadable, and no rename can replace it.
    fs::create_directories(file / "in-the-way");
    LogCapture logs;
    auto storeOwner = reopen();
    SettingsStore& store = *storeOwner;
    EXPECT_TRUE(store.getBool("MUSIC", true));
    EXPECT_EQ(logs.lines().size(), 1u);
    store.setBool("MUSIC", false);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    // A regular file where the folder should be: nothing can be created below it.
    writeFile(dir / "plain", "x");
    SettingsStore blocked;
    blocked.setPath((dir / "plain" / "settings.txt").string());
    blocked.setInt("n", 1);
    EXPECT_EQ(blocked.getInt("n", 0), 1);
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(SettingsStoreTest, KeysWithWhitespaceOrEqualsAreRejected) {
    const std::string bad[] = {"", "two words", "a=b", "tab\there", "new\nline"};
    for (const std::string& key : bad) {
        SCOPED_TRACE(key);
        LogCapture logs;
        auto storeOwner = reopen();
        SettingsStore& store = *storeOwner;
        store.setInt(key, 5);
        EXPECT_EQ(store.getInt(key, 9), 9);
        EXPECT_EQ(logs.lines().size(), 2u);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_TRUE(SettingsStore::isValidKey("MUSIC"));
}

TEST_F(SettingsStoreTest, TheDefaultPathFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/data/singalong/settings.txt");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/kid/.local/share/singalong/settings.txt");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/kid/.local/share/singalong/settings.txt");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace eng
