#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "engine/render/tests/pixels.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {

const std::string kDir = std::string(SINGALONG_TEST_FIXTURES) + "/png/";

struct Probe {
    int x, y;
    Color4B rgba;
};

struct GoodCase {
    const char* file;
    int width, height;
    std::vector<Probe> probes;
};

TEST(DecodePng, EveryPixelLayoutComesOutAsStraightRgba) {
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const std::vector<Probe> quadrants = {{0, 0, red}, {31, 0, green}, {0, 31, blue}, {31, 31, white}, {15, 16, blue}};
    const GoodCase cases[] = {
        {"quad32.png", 32, 32, quadrants},
        {"quad32_interlaced.png", 32, 32, quadrants},
        {"rgb_orange.png", 4, 4, {{3, 3, {255, 128, 0, 255}}}},
        {"palette_trns.png", 4, 4, {{0, 0, {0, 0, 0, 0}}, {3, 0, {255, 255, 0, 255}}}},
        {"gray_alpha16.png", 2, 2, {{1, 1, {128, 128, 128, 255}}}},
        {"gray1.png", 8, 1, {{0, 0, {0, 0, 0, 255}}, {1, 0, {255, 255, 255, 255}}}},
        {"wide8192.png", 8192, 1, {{8191, 0, {0, 0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        std::string why;
        ASSERT_TRUE(decodePngFile(kDir + c.file, image, why)) << why;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.rgba.size(), std::size_t(c.width) * c.height * 4);
        for (const auto& p : c.probes) EXPECT_EQ(pixelAt(image, p.x, p.y), p.rgba) << p.x << "," << p.y;
    }
}

TEST(DecodePng, BrokenFilesFailWithAReasonAndLeaveTheImageAlone) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"no_such_file.png", "missing"},
        {"garbage.png", "not a PNG"},
        {"truncated.png", "truncated"},
        {"bad_crc.png", "corrupt"},
        {"absurd_size.png", "too large (100000 x 100000, over 8192 px a side)"},
        {"wide8193.png", "too large (8193 x 1"},
        // Caught before any pixel buffer is allocated.
        {"lying_size.png", "promises more pixels than the file holds"},
        // Skipped, not read into a buffer of the size it claims (the sanitizer build's allocation
        // cap turns such a buffer into a failure).
        {"huge_chunk.png", "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        image.width = 7;
        std::string why;
        EXPECT_FALSE(decodePngFile(kDir + c.file, image, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(image.width, 7);
        EXPECT_TRUE(image.rgba.empty());
    }
}

// A file that opens but does not read is not called a broken picture: the read error is named.
TEST(DecodePng, AFileThatFailsToReadSaysWhy) {
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {kDir, "cannot be read (Is a directory)"},
        {"/proc/self/mem", "cannot be read (Input/output error)"},  // as a bad flash sector would
    };
    for (const auto& c : cases) {
        for (bool pixels : {true, false}) {
            Image image;
            std::string why;
            EXPECT_FALSE(decodePngFile(c.file, image, why, pixels));
            EXPECT_EQ(why, c.reason) << c.file;
        }
    }
}

// A named pipe at a picture's name is not waited on (nothing may ever write into it); a device
// is no picture either.
TEST(DecodePng, APipeOrADeviceIsRefusedAtOnce) {
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("singalong-png-fifo-" + std::to_string(::getpid()) + ".png"))
            .string();
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        auto decoding = std::async(std::launch::async, [file] {
            Image image;
            std::string why;
            bool ok = decodePngFile(file, image, why);
            return std::make_pair(ok, why);
        });
        if (decoding.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << file << ": still waiting after 5 s";
            int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open go
            decoding.wait();
            if (writer >= 0) ::close(writer);
            continue;
        }
        auto [ok, why] = decoding.get();
        EXPECT_FALSE(ok) << file;
        EXPECT_EQ(why, "not a regular file") << file;
    }
    ::unlink(fifo.c_str());
}

}  // namespace
}  // namespace eng
