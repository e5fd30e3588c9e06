/*
 * Runs writeFileWhole on a scratch folder and two device files, in steps that build on one
 * another. The first write leaves a.json holding "first"; the failures after it are checked
 * against that content, the reported reason and the number of entries in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/write_file.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

auto writes(const std::string& text) {
    return
        [text](std::FILE* out, std::string&) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); };
}

// A file is there whole or as it was before; a device at the name is written in place, never
// replaced by a file of that name.
TEST(WriteFileWhole, TheNameHoldsTheWholeFileOrWhatItHeldBefore) {
    const fs::path dir = fs::path(testing::scratchDir()) / "write-file-whole";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "a.json").string();
    std::string why;

    ASSERT_TRUE(writeFileWhole(file, writes("first"), why)) << why;
    EXPECT_EQ(slurp(file), "first");
    // The mask can be read only by setting it, so it is zeroed and put back at once. With a mask
    // of 022 the expected mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0666 & ~mask));

    // Fails after writing some bytes, and sets a reason of its own, which must come back instead
    // of an errno text.
    auto failing = [](std::FILE* out, std::string& reason) {
        std::fputs("half", out);
        reason = "the content gave out";
        return false;
    };
    EXPECT_FALSE(writeFileWhole(file, failing, why));
    EXPECT_EQ(why, "the content gave out");
    EXPECT_EQ(slurp(file), "first");
    EXPECT_FALSE(writeFileWhole((dir / "b.json").string(), failing, why));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no b.json, no temporary

    EXPECT_FALSE(writeFileWhole((dir / "gone" / "c.json").string(), writes("x"), why));
    EXPECT_EQ(why, "No such file or directory");
    // /dev/full opens normally but fails writes with ENOSPC, so the error appears while the 65536
    // bytes are written or flushed.
    EXPECT_FALSE(writeFileWhole("/dev/full", writes(std::string(1 << 16, 'x')), why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_TRUE(writeFileWhole("/dev/null", writes("gone"), why)) << why;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
