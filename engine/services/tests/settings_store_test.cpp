#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// The temporary files of writes to `file`, as the store names them: "settings.txt.tmp-" and a number.
std::vector<fs::path> tempFilesOf(const fs::path& file) {
    const std::regex name(file.filename().string() + "\\.tmp-[0-9]{1,6}");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

// Runs `write` in a child process that the kernel kills in the middle of its first write to a
// file past `bytes` bytes (a file size limit), as a power cut or a kill would stop a writer.
void killedWhileWriting(rlim_t bytes, const std::function<void()>& write) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // Its log would count against the limit too where stderr is a file.
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        const rlimit noCore{0, 0}, size{bytes, bytes};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &size);
        write();
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not stopped mid-write";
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

TEST_F(SettingsStoreTest, BadLinesAreSkippedOneByOneAndTheFileIsCopiedBeforeTheFirstRewrite) {
    const struct {
        std::string text;
        bool music;        // MUSIC as read, default true
        int count;         // count as read, default 3
        const char* line;  // the bad line, as the log names it
        const char* why;
    } cases[] = {
        {"MUSIC=false\ncount=5\nthis is not a setting\nother=1\n", false, 5, "line 3", "no '='"},
        {"MUSIC=maybe\ncount=2\n", true, 2, "line 1", "not true, false"},
        {"=1\nMUSIC=false\n", false, 3, "line 1", "key is empty"},
        {"count=99999999999\nMUSIC=0\n", false, 3, "line 1", "fits an int"},
        {"bad key=1\ncount=8\n", true, 8, "line 1", "key holds a space"},
        {std::string("MUSIC=false\n\0\x01\x02", 15), false, 3, "line 2", "NUL"},
        {std::string("# a") + '\0' + "comment\nMUSIC=false\n", false, 3, "line 1", "NUL"},  // not text
    };
    const fs::path copy = SettingsStore::copyPath(file.string());
    EXPECT_EQ(copy, dir / "settings.txt.damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove(copy);
        writeFile(file, c.text);
        LogCapture logs;
        auto store = reopen();
        EXPECT_EQ(store->getBool("MUSIC", true), c.music);
        EXPECT_EQ(store->getInt("count", 3), c.count);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(file.string() + " " + c.line + " skipped"), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.why), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(readFile(file), c.text);  // reading changes nothing

        store->setInt("level", 4);
        EXPECT_EQ(readFile(copy), c.text);
        EXPECT_TRUE(logs.contains("kept a copy of " + file.string() + " as " + copy.string()));
        auto later = reopen();
        EXPECT_EQ(later->getBool("MUSIC", true), c.music);  // every good key survives the rewrite
        EXPECT_EQ(later->getInt("count", 3), c.count);
        EXPECT_EQ(later->getInt("level", 0), 4);

        fs::remove(copy);  // the file is clean now: later rewrites make no copy
        store->setInt("level", 5);
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_EQ(logs.lines().size(), 2u);
    }
}

TEST_F(SettingsStoreTest, AFileFullOfBadLinesLogsAFewAndACount) {
    std::string text = "MUSIC=false\n";
    for (int i = 0; i < 1000; ++i) text += "garbage\n";
    writeFile(file, text);
    LogCapture logs;
    EXPECT_FALSE(reopen()->getBool("MUSIC", true));
    EXPECT_EQ(logs.lines().size(), 11u);
    EXPECT_TRUE(logs.contains("990 more bad lines skipped"));
}

// Each damaged file gets a copy of its own: an earlier one is never replaced.
TEST_F(SettingsStoreTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    const std::string first = "MUSIC=false\nnot a setting\n", second = "level=3\n\x01garbage\n";
    writeFile(file, first);
    reopen()->setInt("level", 1);
    writeFile(file, second);
    LogCapture logs;
    reopen()->setInt("count", 2);
    EXPECT_EQ(readFile(SettingsStore::copyPath(file.string())), first);
    EXPECT_EQ(SettingsStore::copyPath(file.string(), 2), file.string() + ".damaged.2");
    EXPECT_EQ(readFile(SettingsStore::copyPath(file.string(), 2)), second);
    EXPECT_TRUE(logs.contains("kept a copy of " + file.string() + " as " + file.string() + ".damaged.2"));
    EXPECT_EQ(readFile(file), "# singalong settings\ncount=2\nlevel=3\n");
}

TEST_F(SettingsStoreTest, WhenNoCopyCanBeMadeTheFileWithBadLinesIsNotReplaced) {
    const std::string text = "MUSIC=false\nnot a setting\n";
    writeFile(file, text);
    for (int n = 1; n <= SettingsStore::kMaxCopies; ++n)  // every name a copy could take is taken
        fs::create_directories(SettingsStore::copyPath(file.string(), n) + "/in-the-way");
    LogCapture logs;
    auto store = reopen();
    store->setInt("level", 1);
    EXPECT_EQ(store->getInt("level", 0), 1);
    EXPECT_TRUE(logs.contains("cannot keep a copy of " + file.string()));
    EXPECT_EQ(readFile(file), text);
    const std::string last = SettingsStore::copyPath(file.string(), SettingsStore::kMaxCopies);
    fs::remove_all(last);
    store->flush();  // a copy can be made now
    EXPECT_EQ(readFile(last), text);
    EXPECT_FALSE(reopen()->getBool("MUSIC", true));
    EXPECT_EQ(reopen()->getInt("level", 0), 1);
}

TEST_F(SettingsStoreTest, AFileThatFailsToReadGivesDefaultsAndOneLineNamingTheError) {
    // /proc/self/mem opens but every read at offset 0 fails, as a bad flash sector would.
    if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    LogCapture logs;
    SettingsStore store;
    store.setPath("/proc/self/mem");
    EXPECT_TRUE(store.getBool("MUSIC", true));
    EXPECT_EQ(store.getInt("count", 3), 3);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("cannot read /proc/self/mem (Input/output error)"), std::string::npos)
        << logs.lines()[0];
    store.setBool("MUSIC", false);  // not replaced; kept in memory
    EXPECT_FALSE(store.getBool("MUSIC", true));
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines()[1].find("cannot read /proc/self/mem (Input/output error); the value set is kept in memory "
                                   "and the file left as it is"),
              std::string::npos)
        << logs.lines()[1];
}

// A file that does not read is never replaced by defaults; once it reads again, what was set
// meanwhile joins what it holds.
TEST_F(SettingsStoreTest, AFileOverTheSizeLimitIsNotReplaced) {
    const std::string big = "MUSIC=false\n" + std::string(2 << 20, '#');
    writeFile(file, big);
    LogCapture logs;
    auto store = reopen();
    EXPECT_TRUE(store->getBool("MUSIC", true));  // not read: defaults
    store->setInt("level", 4);
    EXPECT_EQ(store->getInt("level", 0), 4);
    EXPECT_TRUE(readFile(file) == big);  // untouched (not printed: 2 MiB)
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines()[1].find("larger than"), std::string::npos) << logs.lines()[1];
    EXPECT_NE(logs.lines()[1].find("the file left as it is"), std::string::npos) << logs.lines()[1];

    writeFile(file, "MUSIC=false\n");
    store->flush();
    EXPECT_EQ(readFile(file), "# singalong settings\nMUSIC=false\nlevel=4\n");
    EXPECT_FALSE(store->getBool("MUSIC", true));
}

TEST_F(SettingsStoreTest, ASymlinkedFileIsWrittenThroughAndKeepsItsMode) {
    fs::create_directories(dir / "real");
    const fs::path target = dir / "real" / "stored.txt";
    writeFile(target, "MUSIC=false\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/stored.txt", file);  // relative, as links often are
    fs::create_symlink(dir / "real" / "not-yet.txt", dir / "dangling.txt");

    auto store = reopen();
    EXPECT_FALSE(store->getBool("MUSIC", true));
    store->setInt("level", 2);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readFile(target), "# singalong settings\nMUSIC=false\nlevel=2\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(tempFilesOf(target).empty());

    SettingsStore dangling;  // a link to a file not made yet: the file is made where it points
    dangling.setPath((dir / "dangling.txt").string());
    dangling.setBool("MUSIC", true);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(readFile(dir / "real" / "not-yet.txt"), "# singalong settings\nMUSIC=true\n");
}

// The temporary file is one of the write's own, "settings.txt.tmp-" and a number, made under the
// folder lock: a write killed before its rename leaves the old file whole, and the next write
// removes what it left, as it does a link planted under such a name (never written through).
TEST_F(SettingsStoreTest, WritesGoThroughATemporaryFileOfTheirOwnAndARename) {
    writeFile(file, "MUSIC=false\n");
    killedWhileWriting(8, [&] { reopen()->setInt("level", 1); });
    EXPECT_EQ(readFile(file), "MUSIC=false\n");
    const std::vector<fs::path> left = tempFilesOf(file);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(readFile(left[0]), "# singal");  // cut at the limit
    writeFile(dir / "victim", "precious\n");
    fs::create_symlink(dir / "victim", file.string() + ".tmp-123456");
    writeFile(file.string() + ".tmp-mine", "not the store's\n");

    LogCapture logs;
    auto store = reopen();
    EXPECT_FALSE(store->getBool("MUSIC", true));
    store->setInt("level", 2);
    store->setInt("level", 3);
    EXPECT_EQ(readFile(dir / "victim"), "precious\n");
    EXPECT_TRUE(tempFilesOf(file).empty());
    // The file, the victim and the file of another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_TRUE(logs.contains("removed " + left[0].string() + ", left by a write that did not finish"));
    EXPECT_TRUE(logs.contains("removed " + file.string() + ".tmp-123456, left by a write that did not finish"));
    auto later = reopen();
    EXPECT_FALSE(later->getBool("MUSIC", true));
    EXPECT_EQ(later->getInt("level", 0), 3);
}

// A writer killed while it copies a file with bad lines leaves no file under a copy's name, never
// a cut one: the copy gets its name only once whole. The next write makes it and clears the rest.
TEST_F(SettingsStoreTest, ACopyOfADamagedFileIsWholeUnderItsNameOrNotThere) {
    const std::string text = "MUSIC=false\nnot a setting\n";
    writeFile(file, text);
    killedWhileWriting(8, [&] { reopen()->setInt("level", 1); });
    EXPECT_FALSE(fs::exists(SettingsStore::copyPath(file.string())));
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(tempFilesOf(file).size(), 1u);

    LogCapture logs;
    reopen()->setInt("level", 2);
    EXPECT_EQ(readFile(SettingsStore::copyPath(file.string())), text);
    EXPECT_TRUE(tempFilesOf(file).empty());
    EXPECT_EQ(readFile(file), "# singalong settings\nMUSIC=false\nlevel=2\n");
    EXPECT_TRUE(logs.contains("kept a copy of " + file.string() + " as " + SettingsStore::copyPath(file.string())));
}

#if defined(__x86_64__)
// Runs `body` in a child process where every one of `calls` fails with EPERM, as on a file system
// that refuses them: 0 when body held, 3 when not, 2 when no seccomp filter can be set here.
int inChildRefusing(std::initializer_list<int> calls, const std::function<bool()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        const auto n = static_cast<unsigned char>(calls.size());
        std::vector<sock_filter> code{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        unsigned char i = 0;
        for (int call : calls)  // a match jumps to the refusal, after the last test and the allow
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(call), static_cast<unsigned char>(n - i++), 0));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
        sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            std::_Exit(2);
        std::_Exit(body() ? 0 : 3);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
#endif

// A file system that refuses chmod (FAT, some network folders) is stood in for by a seccomp filter
// that fails every fchmod in a child process: the save still happens, and the refusal is logged.
TEST_F(SettingsStoreTest, AFileSystemThatRefusesChmodStillSaves) {
#if defined(__x86_64__)
    writeFile(file, "MUSIC=false\n");
    int status = inChildRefusing({__NR_fchmod}, [&] {
        LogCapture logs;
        reopen()->setInt("level", 1);
        return logs.count("cannot keep the mode of " + file.string() + " (Operation not permitted)") == 1 &&
               logs.lines().size() == 1;
    });
    if (status == 2) GTEST_SKIP() << "no seccomp filter here";
    EXPECT_EQ(status, 0) << "not logged as one line naming the refusal";
    EXPECT_EQ(readFile(file), "# singalong settings\nMUSIC=false\nlevel=1\n");
#else
    GTEST_SKIP() << "the seccomp filter is written for x86-64";
#endif
}

// Where the file system has no hard links (FAT), the whole copy of a damaged file is renamed to
// its free name instead, by a rename that replaces nothing: an earlier copy stays as it was.
TEST_F(SettingsStoreTest, AFileSystemWithoutHardLinksStillGetsTheCopy) {
#if defined(__x86_64__)
    const std::string text = "MUSIC=false\nnot a setting\n";
    writeFile(file, text);
    const std::string first = SettingsStore::copyPath(file.string()),
                      second = SettingsStore::copyPath(file.string(), 2);
    writeFile(first, "an earlier copy\n");
    int status = inChildRefusing({__NR_link, __NR_linkat}, [&] {
        LogCapture logs;
        reopen()->setInt("level", 1);
        return logs.contains("kept a copy of " + file.string() + " as " + second + " before rewriting it");
    });
    if (status == 2) GTEST_SKIP() << "no seccomp filter here";
    EXPECT_EQ(status, 0) << "no copy logged as " << second;
    EXPECT_EQ(readFile(first), "an earlier copy\n");
    EXPECT_EQ(readFile(second), text);
    EXPECT_TRUE(tempFilesOf(file).empty());
    EXPECT_EQ(readFile(file), "# singalong settings\nMUSIC=false\nlevel=1\n");
#else
    GTEST_SKIP() << "the seccomp filter is written for x86-64";
#endif
}

// Two processes share a file, each with a store of its own, while a third reads it: neither loses
// the other's keys or one that was there before, and no reader sees a cut or empty file. Each set
// writes a key of its own, so a write lost to the other writer is never repaired by a later one.
TEST_F(SettingsStoreTest, TwoWritersLoseNoKeyAndReadersSeeWholeFiles) {
    writeFile(file, "MUSIC=false\n");
    constexpr int kSets = 150;
    auto key = [](char writer, int i) { return std::string("set_") + writer + "_" + std::to_string(i); };
    auto child = [&](char writer) {
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        SettingsStore store;
        store.setPath(file.string());
        for (int i = 0; i < kSets; ++i) store.setInt(key(writer, i), i);
        std::_Exit(0);
    };
    pid_t reader = ::fork();
    if (reader == 0) {
        for (int i = 0; i < 2000; ++i) {
            SettingsStore store;
            store.setPath(file.string());
            if (store.getBool("MUSIC", true)) std::_Exit(1);
        }
        std::_Exit(0);
    }
    pid_t a = child('a'), b = child('b');
    int status = 0;
    for (pid_t pid : {a, b, reader}) {
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (pid == reader ? "the reader saw defaults" : "");
    }
    auto store = reopen();
    std::vector<std::string> lost;
    for (char writer : {'a', 'b'})
        for (int i = 0; i < kSets; ++i)
            if (store->getInt(key(writer, i), -1) != i) lost.push_back(key(writer, i));
    EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first " << lost.front();
    EXPECT_FALSE(store->getBool("MUSIC", true));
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
    EXPECT_TRUE(tempFilesOf(file).empty());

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
