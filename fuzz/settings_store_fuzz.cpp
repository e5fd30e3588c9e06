// Any bytes as the settings file: loading logs a line per skipped line (at most a few and a count)
// and never fails the store; every key read survives the first rewrite, a file with skipped lines
// is copied whole under a name of its own before it (an earlier copy stays as it was), no
// temporary file is left, and the file the store then writes loads back without complaint and
// writes back byte for byte. A file over the store's size limit (1 MiB) is not read at all: no
// input of a fuzz run is that long, so the unit tests cover it (AFileOverTheSizeLimitIsNotReplaced).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.hpp"
#include "engine/services/settings_store.hpp"
#include "fuzz/scratch_file.hpp"

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings_store_fuzz: %s\n", what);
        std::abort();
    }
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;  // not read at all (above)
    std::string file = fuzz::writeScratch("settings.txt", data, size);
    const std::string earlier = eng::SettingsStore::copyPath(file), copy = eng::SettingsStore::copyPath(file, 2);
    std::remove(copy.c_str());
    const uint8_t earlierText[] = "an earlier copy\n";
    fuzz::writeScratch("settings.txt.damaged", earlierText, sizeof earlierText - 1);
    const std::string input(reinterpret_cast<const char*>(data), size);
    eng::LogCapture logs;
    std::string written;
    bool music = false;
    int level = 0;
    {
        eng::SettingsStore store;
        store.setPath(file);
        music = store.getBool("MUSIC", true);
        level = store.getInt("level", -1);
        check(logs.lines().size() <= 11, "more than ten bad lines logged one by one");
        for (const std::string& line : logs.lines()) {
            // "SettingsStore: FILE line N skipped: ...", or the count of those not logged one by one.
            const std::string named = "SettingsStore: " + file + " line ", counted = "SettingsStore: " + file + ": ";
            if (line.rfind(named, 0) == 0) {
                check(std::strtol(line.c_str() + named.size(), nullptr, 10) >= 1, "a log line that names no bad line");
            } else {
                check(line.rfind(counted, 0) == 0 && line.find("more bad lines skipped") != std::string::npos,
                      "a log line that is neither a bad line nor their count");
            }
        }
        const bool hadBadLines = !logs.lines().empty();
        // Two different values, so that at least one set writes whatever the file held.
        store.setInt("fuzz_probe", 1);
        store.setInt("fuzz_probe", 2);
        check(store.getInt("fuzz_probe", 0) == 2, "a set value did not read back");
        written = contents(file);
        check(contents(earlier) == "an earlier copy\n", "an earlier copy was overwritten");
        if (hadBadLines) check(contents(copy) == input, "a file with bad lines was rewritten without a whole copy");
        for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDir()))
            check(entry.path().filename().string().find(".tmp") == std::string::npos, "a temporary file was left");
    }
    logs.clear();
    eng::SettingsStore again;
    again.setPath(file);
    check(again.getInt("fuzz_probe", 0) == 2, "a written value did not load back");
    check(again.getBool("MUSIC", true) == music && again.getInt("level", -1) == level,
          "a key read from the file did not survive the rewrite");
    check(logs.lines().empty(), "the store's own file loads with a complaint");
    again.setInt("fuzz_probe", 1);
    again.setInt("fuzz_probe", 2);
    check(contents(file) == written, "the store's own file does not write back the same");
    return 0;
}
