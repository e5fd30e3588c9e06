// How long a song's pictures take to load: each song opened with an empty texture cache (cold),
// again at once (cached), and again after the other songs have pushed its unused pictures out
// of the cache (evicted), with a GPU (the headless EGL context) so that every picture is given its
// pixels, uploaded and outlined as on a device. Every shipped picture is a placeholder, so with the
// repository's assets what is timed is drawing placeholders, not decoding PNG files. An open
// builds the whole scene; the figures are wall clock milliseconds of that build, the fastest of
// --repeats. The log is dropped (a line per missing picture would fall inside the timings), and
// "gone" is how many of the song's pictures the other songs pushed out before the evicted build
// (none fails the program).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "hosts/headless/runner.hpp"
#include "songs/song_table.hpp"

namespace {

double openMs(headless::Runner& runner, const std::string& cls) {
    headless::Command open{headless::Op::Open, 0, {}, cls};
    auto start = std::chrono::steady_clock::now();
    runner.execute(open);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    headless::Command frame{headless::Op::Frames, 0, {2}, {}};
    runner.execute(frame);  // the old scene goes, and the cache trims
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 2 && std::string(argv[1]) == "--repeats" ? std::max(1, std::atoi(argv[2])) : 3;
    std::printf("%-40s %9s %9s %9s %9s %9s\n", "song", "pictures", "gone", "cold ms", "cached ms", "evicted ms");
    for (int n = 1; n <= 10; ++n) {
        const std::string cls = songInfo(n).className;
        double cold = 1e9, cached = 1e9, evicted = 1e9;
        std::size_t pictures = 0, gone = 0;
        for (int r = 0; r < repeats; ++r) {
            headless::Options o;
            o.quiet = true;
            headless::Runner runner(o);
            if (!runner.start()) return 1;
            eng::TextureCache& cache = eng::TextureCache::instance();
            cache.removeUnusedTextures();
            std::vector<std::string> held = cache.paths();
            cold = std::min(cold, openMs(runner, cls));
            std::vector<std::string> own;  // the song's pictures: those the open brought in
            for (const std::string& path : cache.paths())
                if (std::find(held.begin(), held.end(), path) == held.end()) own.push_back(path);
            pictures = own.size();
            openMs(runner, "SceneMenu");
            cached = std::min(cached, openMs(runner, cls));
            for (int k = 1; k <= 10; ++k)
                if (k != n) openMs(runner, songInfo(k).className);
            gone = 0;
            for (const std::string& path : own) gone += cache.find(path) == nullptr;
            if (gone == 0) {
                std::fprintf(stderr, "picture_reload: %s: none of its %zu pictures was evicted\n", cls.c_str(),
                             own.size());
                return 1;
            }
            evicted = std::min(evicted, openMs(runner, cls));
        }
        std::printf("%-40s %9zu %9zu %9.1f %9.1f %9.1f\n", cls.c_str(), pictures, gone, cold, cached, evicted);
    }
    return 0;
}
