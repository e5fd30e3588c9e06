// How long a song's pictures take to load: each song opened with an empty texture cache (cold),
// again at once (cached), and again after the other songs have pushed its unused pictures out
// of the cache (evicted), with a GPU (the headless EGL context) so that every picture is decoded,
// uploaded and outlined as on a device. An open builds the whole scene; the figures are wall
// clock milliseconds of that build, the fastest of --repeats.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.hpp"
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
    eng::setLogSink([](const std::string&) {});
    std::printf("%-40s %9s %9s %9s %9s\n", "song", "pictures", "cold ms", "cached ms", "evicted ms");
    for (int n = 1; n <= 10; ++n) {
        const std::string cls = songInfo(n).className;
        double cold = 1e9, cached = 1e9, evicted = 1e9;
        std::size_t pictures = 0;
        for (int r = 0; r < repeats; ++r) {
            headless::Options o;
            o.trace.clear();
            headless::Runner runner(o);
            if (!runner.start()) return 1;
            eng::TextureCache::instance().removeUnusedTextures();
            std::size_t before = eng::TextureCache::instance().size();
            cold = std::min(cold, openMs(runner, cls));
            pictures = eng::TextureCache::instance().size() - before;
            openMs(runner, "SceneMenu");
            cached = std::min(cached, openMs(runner, cls));
            for (int k = 1; k <= 10; ++k)
                if (k != n) openMs(runner, songInfo(k).className);
            evicted = std::min(evicted, openMs(runner, cls));
        }
        std::printf("%-40s %9zu %9.1f %9.1f %9.1f\n", cls.c_str(), pictures, cold, cached, evicted);
    }
    return 0;
}
