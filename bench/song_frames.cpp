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
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "engine/base/log.hpp"
#include "engine/base/ref_census.hpp"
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
    // On one repeat, after --steady-after: steady frames create no node, action or other Ref
    // (no cue started anything); cue frames do.
    long steadyAllocations = 0;
    long framesAllocating = 0;  // steady frames with any allocation
    long steadyFrames = 0;
    long cueAllocations = 0;
    long cueFrames = 0;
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
        const long refsBefore = eng::refsCreated();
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
            bench::endFrameSites(eng::refsCreated() == refsBefore);
            if (eng::refsCreated() == refsBefore) {
                allocs->steadyAllocations += n;
                allocs->framesAllocating += n > 0;
                ++allocs->steadyFrames;
            } else {
                allocs->cueAllocations += n;
                ++allocs->cueFrames;
            }
        }
    }
    return us;
}

// Where a song's steady frames allocate: each call stack is read with addr2line and named by
// its innermost line in the project (what allocates) and its innermost line in songs/ or
// scenes/ (the scene code that asked for it), then the counts are summed by that pair.
void printSites() {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&printSites), &self);
    std::map<std::pair<std::string, std::string>, long> byPlace;
    for (const bench::AllocationSite& site : bench::allocationSites()) {
        std::string cmd = "addr2line -C -i -e /proc/" + std::to_string(getpid()) + "/exe";
        for (int k = 1; k < site.depth; ++k) {
            Dl_info info{};
            if (!dladdr(site.frames[k], &info) || info.dli_fbase != self.dli_fbase) continue;
            char hex[32];
            std::snprintf(hex, sizeof hex, " %#lx",
                          static_cast<unsigned long>(static_cast<char*>(site.frames[k]) -
                                                     static_cast<char*>(self.dli_fbase) - 1));
            cmd += hex;
        }
        std::string inner, scene;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[1024];
            while (std::fgets(buf, sizeof buf, p)) {
                std::string line(buf, std::strcspn(buf, " \n"));
                const auto root = line.find("/engine/") != std::string::npos ? line.find("/engine/")
                                  : line.find("/songs/") != std::string::npos ? line.find("/songs/")
                                  : line.find("/scenes/") != std::string::npos ? line.find("/scenes/")
                                  : line.find("/core/") != std::string::npos ? line.find("/core/")
                                  : line.find("/hosts/");
                if (root == std::string::npos) continue;
                line = line.substr(root + 1);
                if (inner.empty()) inner = line;
                if (scene.empty() && (line.rfind("songs/", 0) == 0 || line.rfind("scenes/", 0) == 0)) scene = line;
            }
            pclose(p);
        }
        byPlace[{scene.empty() ? "(engine)" : scene, inner}] += site.count;
    }
    // Per scene line: its total and the engine lines that allocate for it, most first.
    std::map<std::string, std::pair<long, std::vector<std::pair<long, std::string>>>> byScene;
    for (auto& [place, n] : byPlace) {
        auto& entry = byScene[place.first];
        entry.first += n;
        entry.second.push_back({n, place.second});
    }
    std::vector<std::pair<long, std::string>> order;
    for (auto& [scene, entry] : byScene) order.push_back({entry.first, scene});
    std::sort(order.rbegin(), order.rend());
    std::printf("  %7s  %-40s %s\n", "allocs", "scene code", "allocating lines (count)");
    for (std::size_t i = 0; i < order.size() && i < 10; ++i) {
        auto& lines = byScene[order[i].second].second;
        std::sort(lines.rbegin(), lines.rend());
        std::string text;
        for (std::size_t k = 0; k < lines.size() && k < 4; ++k)
            text += (k ? ", " : "") + lines[k].second + " (" + std::to_string(lines[k].first) + ")";
        std::printf("  %7ld  %-40s %s\n", order[i].first, order[i].second.c_str(), text.c_str());
    }
    if (order.size() > 10) std::printf("  ... and %zu more scene lines\n", order.size() - 10);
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
    std::printf("%-4s %-40s %7s %9s %9s %9s %7s %10s %13s %13s\n", "song", "class", "frames", "median_us", "p99_us",
                "worst_us", "at_s", "cold_worst", "steady_allocs", "cue_allocs");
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
        std::printf("%-4d %-40s %7zu %9.2f %9.2f %9.2f %7.2f %10.2f %6ld/%-6ld %6ld/%-6ld\n", n, song.className,
                    r.warm.size(), percentile(r.warm, 0.5), percentile(r.warm, 0.99), *worst,
                    double(worst - r.warm.begin() + 1) / kFps, *coldWorst, r.steadyAllocations, r.framesAllocating,
                    r.cueAllocations, r.cueFrames);
        if (c.where && r.steadyAllocations) printSites();
        std::fflush(stdout);
    }
    std::printf("times: microseconds per director frame (no renderer); at_s: the worst frame's time after open;\n"
                "after %g s: steady frames create no node, action or other object (no cue starts anything);\n"
                "steady_allocs: operator new calls in them / steady frames with any (goal 0);\n"
                "cue_allocs: operator new calls in the other frames / their number\n",
                c.steadyAfter);
    return 0;
}
