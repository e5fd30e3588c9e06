#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/read_file.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::scratchDir()) /
              ("read-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    fs::path dir;
};

TEST_F(ReadFileTest, EveryFailureIsAValueWithItsReason) {
    write("ten", "0123456789");
    write("eleven", "0123456789A");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        bool ok, missing;
        std::string error;
    } cases[] = {
        {path("ten"), true, false, ""},
        {path("eleven"), false, false, "larger than 10 bytes"},
        {path("nothing"), false, true, "No such file or directory"},
        {path("ten") + "/below", false, true, "Not a directory"},
        {path("folder"), false, false, "Is a directory"},
        {path("fifo"), false, false, "not a regular file"},  // at once: no writer is waited for
        {"/dev/zero", false, false, "not a regular file"},
        {"/proc/self/mem", false, false, "Input/output error"},  // opens, and no read succeeds
    };
    for (const auto& c : cases) {
        FileRead r = readWholeFile(c.path, 10);
        EXPECT_EQ(r.ok, c.ok) << c.path;
        EXPECT_EQ(r.missing, c.missing) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(r.text, c.ok ? "0123456789" : "") << c.path;
    }
    FileRead endless = readWholeFile("/dev/zero", 1000, true);  // a stream is held to the limit too
    EXPECT_FALSE(endless.ok);
    EXPECT_EQ(endless.error, "larger than 1000 bytes");
    EXPECT_TRUE(endless.text.empty());
}

// A named pipe is read once its writer comes, however late; a pipe whose writer is done already
// (what <(...) gives) is read to its end.
TEST_F(ReadFileTest, StreamsWaitForALateWriterAndReadAFinishedOne) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Without blocking, and for a few seconds at most: a reader that did not wait is gone.
        for (int tries = 0; tries < 300; ++tries) {
            int fd = ::open(path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                EXPECT_EQ(::write(fd, "wait 1\nquit\n", 12), 12);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    FileRead late = readWholeFile(path("fifo"), 1000, true);
    writer.join();
    EXPECT_TRUE(late.ok) << late.error;
    EXPECT_EQ(late.text, "wait 1\nquit\n");

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "frames 2\n", 9), 9);
    ::close(ends[1]);
    FileRead done = readWholeFile("/dev/fd/" + std::to_string(ends[0]), 1000, true);
    ::close(ends[0]);
    EXPECT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.text, "frames 2\n");
}

}  // namespace
}  // namespace eng
