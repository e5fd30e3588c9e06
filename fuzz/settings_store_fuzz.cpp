// Any bytes as the settings file: loading logs at most one line and never fails the store; the
// file the store then writes loads back without complaint and writes back byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    std::string file = fuzz::writeScratch("settings.txt", data, size);
    eng::LogCapture logs;
    std::string written;
    {
        eng::SettingsStore store;
        store.setPath(file);
        store.getBool("MUSIC", true);
        store.getInt("level", 0);
        check(logs.lines().size() <= 1, "more than one log line for one file");
        check(logs.lines().empty() || logs.lines()[0].find("(line 0)") == std::string::npos,
              "a corrupt file logged without its bad line");
        check(store.getInt("fuzz_probe", 7) == 7 || logs.lines().empty(), "a value survived a corrupt file");
        // Two different values, so that at least one set writes whatever the file held.
        store.setInt("fuzz_probe", 1);
        store.setInt("fuzz_probe", 2);
        check(store.getInt("fuzz_probe", 0) == 2, "a set value did not read back");
        written = contents(file);
    }
    logs.clear();
    eng::SettingsStore again;
    again.setPath(file);
    check(again.getInt("fuzz_probe", 0) == 2, "a written value did not load back");
    check(logs.lines().empty(), "the store's own file loads with a complaint");
    again.setInt("fuzz_probe", 1);
    again.setInt("fuzz_probe", 2);
    check(contents(file) == written, "the store's own file does not write back the same");
    return 0;
}
