#pragma once
// The loaders under fuzzing read files, so each input is written to a scratch file first: in
// /dev/shm when there is one (no disk traffic at tens of thousands of inputs a second).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// A folder of this process's own, made on first use and removed at exit (the path lives on the
// heap so that it outlasts the static destructors that run before the exit handler).
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path* dir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("singalong-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*d);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDir(), ignored);
        });
        return d;
    }();
    return *dir;
}

inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = (scratchDir() / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", path.c_str());
        std::abort();
    }
    return path;
}

}  // namespace fuzz
