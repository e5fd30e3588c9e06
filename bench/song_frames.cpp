// The logic frame of every song: each song plays its whole timeline in the headless runner with
// no rendering, on the simulated clock at 60 frames a second, and each director frame is timed.
// A frame's cost is its fastest over the warm repeats (the same seed makes every repeat the
// same frames), so a preemption on this machine does not pass for a slow frame; the first
// repeat, with an empty texture cache, is shown apart as "cold". Allocations are counted from
// --steady-after seconds on (goal: 0); --where prints where they come from.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "engine/base/log.hpp"
#include "engine/actions/action_manager.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/particles/particle_system.hpp"
#include "hosts/headless/runner.hpp"
#include "songs/song_table.hpp"

namespace {

constexpr int kFps = 60;
constexpr double kTail = 3;  // seconds played past the end screen's start

struct Config {
    int repeats = 5;
    double steadyAfter = 5;
    int only = 0;  // 0: every song
    bool where = false;
    double census = -1;  // seconds after open: print what the scene holds then
    // With `perf record --control=fifo:CTL,ACK -D -1`: profiling is on only in the frame at
    // --census, on every repeat.
    std::string perfCtl, perfAck;
};

void perfControl(const Config& c, const char* command) {
    if (c.perfCtl.empty()) return;
    FILE* ctl = std::fopen(c.perfCtl.c_str(), "w");
    FILE* ack = std::fopen(c.perfAck.c_str(), "r");
    if (!ctl || !ack) std::exit(1);
    std::fprintf(ctl, "%s\n", command);
    std::fflush(ctl);
    char reply[16];
    if (!std::fgets(reply, sizeof reply, ack)) std::exit(1);
    std::fclose(ctl);
    std::fclose(ack);
}

struct Census {
    long nodes = 0, systems = 0, particles = 0;
};

void take(const eng::Node* n, Census& c) {
    ++c.nodes;
    if (auto* p = dynamic_cast<const eng::ParticleSystem*>(n)) ++c.systems, c.particles += p->particleCount();
    for (const eng::Node* k : n->children()) take(k, c);
}

struct SongResult {
    std::vector<double> warm;  // per frame, microseconds, fastest over warm repeats
    double coldWorst = 0;
    double coldWorstAt = 0;
    long steadyAllocations = 0;  // on one repeat
    long framesAllocating = 0;
    long steadyFrames = 0;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::size_t(p * double(v.size() - 1) + 0.5)];
}

// One play of the song: per-frame microseconds, with allocation counts when asked.
std::vector<double> playOnce(const SongInfo& song, const Config& c, SongResult* allocs) {
    headless::Options o;
    o.render = false;
    o.seeded = true;
    o.seed = 1;
    o.fps = kFps;
    headless::Runner runner(o);
    if (!runner.start()) {
        std::fprintf(stderr, "song_frames: the runner did not start\n");
        std::exit(1);
    }
    eng::setLogSink([](const std::string&) {});  // the host's echo is not the app's cost
    headless::Command open{headless::Op::Open, 0, {}, song.className};
    if (runner.execute(open) >= 0) {
        std::fprintf(stderr, "song_frames: cannot open %s\n", song.className);
        std::exit(1);
    }
    eng::Director& d = eng::Director::instance();
    const long frames = std::lround((song.endScreenAt + kTail) * kFps);
    const long steadyFrom = std::lround(c.steadyAfter * kFps);
    std::vector<double> us(static_cast<std::size_t>(frames));
    using Clock = std::chrono::steady_clock;
    for (long f = 0; f < frames && !d.hasEnded(); ++f) {
        const bool counting = allocs && f >= steadyFrom;
        const long before = bench::allocationCount();
        bench::countAllocations(counting);
        const bool profiled = c.census >= 0 && f + 1 == std::lround(c.census * kFps);
        if (profiled) perfControl(c, "enable");
        auto t0 = Clock::now();
        d.mainLoop(1.0 / kFps);
        auto t1 = Clock::now();
        if (profiled) perfControl(c, "disable");
        bench::countAllocations(false);
        us[std::size_t(f)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
        if (c.census >= 0 && f + 1 == std::lround(c.census * kFps) && !allocs) {
            Census n;
            if (d.runningScene()) take(d.runningScene(), n);
            std::printf("  at %.2f s: %.2f us, %ld nodes, %ld particle systems, %ld particles, %zu action targets\n",
                        double(f + 1) / kFps, us[std::size_t(f)], n.nodes, n.systems, n.particles,
                        eng::ActionManager::instance().targetCount());
        }
        if (counting) {
            const long n = bench::allocationCount() - before;
            allocs->steadyAllocations += n;
            allocs->framesAllocating += n > 0;
            ++allocs->steadyFrames;
        }
    }
    return us;
}

void printSites() {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&printSites), &self);
    auto sites = bench::allocationSites();
    std::printf("  allocation sites (count, then the call stack inside the program):\n");
    for (std::size_t i = 0; i < sites.size() && i < 12; ++i) {
        std::string cmd = "addr2line -C -f -i -p -e /proc/" + std::to_string(getpid()) + "/exe";
        for (int k = 1; k < sites[i].depth; ++k) {
            Dl_info info{};
            if (!dladdr(sites[i].frames[k], &info) || info.dli_fbase != self.dli_fbase) continue;
            char hex[32];
            std::snprintf(hex, sizeof hex, " %#lx",
                          static_cast<unsigned long>(static_cast<char*>(sites[i].frames[k]) -
                                                     static_cast<char*>(self.dli_fbase) - 1));
            cmd += hex;
        }
        std::printf("  %ld x\n", sites[i].count);
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char line[1024];
            while (std::fgets(line, sizeof line, p)) {
                if (std::strstr(line, "/usr/include/") || std::strstr(line, "operator new")) continue;
                std::printf("      %s", line);
            }
            pclose(p);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--repeats") c.repeats = std::max(2, std::atoi(next()));
        else if (a == "--steady-after") c.steadyAfter = std::atof(next());
        else if (a == "--song") c.only = std::atoi(next());
        else if (a == "--where") c.where = true;
        else if (a == "--census") c.census = std::atof(next());
        else if (a == "--perf-control") c.perfCtl = next(), c.perfAck = next();
        else if (a == "--script") {
            // The headless runner's script for one song's whole timeline (songs_headless.sh).
            const SongInfo& song = songInfo(std::atoi(next()));
            std::printf("open %s\nwait %g\n", song.className, song.endScreenAt + kTail);
            return 0;
        }
        else {
            std::fprintf(stderr,
                         "usage: song_frames [--repeats N (5)] [--steady-after S (5)] [--song 1-10] [--where] [--census S [--perf-control CTL ACK]]\n"
                         "       song_frames --script N   (prints the headless script of song N)\n");
            return 2;
        }
    }
    std::printf("%-4s %-40s %7s %9s %9s %9s %7s %10s %9s\n", "song", "class", "frames", "median_us", "p99_us",
                "worst_us", "at_s", "cold_worst", "allocs");
    for (int n = 1; n <= 10; ++n) {
        if (c.only && n != c.only) continue;
        const SongInfo& song = songInfo(n);
        SongResult r;
        if (c.where) bench::recordSites(true);
        std::vector<double> cold = playOnce(song, c, nullptr);
        for (int k = 1; k < c.repeats; ++k) {
            std::vector<double> us = playOnce(song, c, k == 1 ? &r : nullptr);
            if (k == 1) r.warm = us;
            for (std::size_t f = 0; f < us.size(); ++f) r.warm[f] = std::min(r.warm[f], us[f]);
        }
        bench::recordSites(false);
        auto worst = std::max_element(r.warm.begin(), r.warm.end());
        auto coldWorst = std::max_element(cold.begin(), cold.end());
        std::printf("%-4d %-40s %7zu %9.2f %9.2f %9.2f %7.2f %10.2f %5ld/%ld\n", n, song.className, r.warm.size(),
                    percentile(r.warm, 0.5), percentile(r.warm, 0.99), *worst,
                    double(worst - r.warm.begin() + 1) / kFps, *coldWorst, r.steadyAllocations, r.framesAllocating);
        if (c.where && r.steadyAllocations) printSites();
        std::fflush(stdout);
    }
    std::printf("times: microseconds per director frame (no renderer); at_s: the worst frame's time after open;\n"
                "allocs: operator new calls in the frames after %g s / frames with any\n",
                c.steadyAfter);
    return 0;
}
