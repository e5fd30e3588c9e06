/*
 * Reads the engine's live totals from its singletons and the given recorder, and the process's
 * memory from the system, into plain structs. Nothing is kept between calls, so a caller compares
 * or prints the snapshots itself.
 */
#include "hosts/headless/soak_counts.hpp"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "engine/actions/action_manager.hpp"
#include "engine/base/ref.hpp"
#include "engine/director/scheduler.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/sound_recorder.hpp"

namespace headless {

std::string LiveCounts::text() const {
    char out[200];
    std::snprintf(out, sizeof out,
                  "nodes %ld, refs %ld, actions %ld, timers %ld, textures %ld, sounds %ld, touch handlers %ld, "
                  "back-key handlers %ld",
                  nodes, refs, actions, timers, textures, sounds, touchHandlers, backHandlers);
    return out;
}

LiveCounts liveCounts(eng::SoundRecorder& sound, const std::string& ignoredEffect) {
    LiveCounts c;
    c.nodes = eng::Node::liveCount();
    const eng::TextureCache::Stats pictures = eng::TextureCache::instance().stats();
    // Uses the same stats snapshot as the texture count below, so both leave out the same
    // pictures: 120 refs with 5 unused give 115.
    c.refs = eng::Ref::liveCount() - long(pictures.unused);
    eng::ActionManager::instance().forEachTarget([&c](const eng::Node* n) {
        c.actions += eng::ActionManager::instance().numberOfRunningActions(n);
    });
    c.timers = long(eng::Scheduler::instance().timerCount());
    c.textures = long(pictures.pictures - pictures.unused);
    c.sounds = sound.musicState() == eng::MusicState::Playing ? 1 : 0;
    // The comparison adds 0 or 1, on top of the 1 for playing music.
    for (const std::string& e : sound.playingEffects()) c.sounds += e != ignoredEffect;
    eng::TouchDispatcher::instance().forEachOwner([&c](const eng::Node*) { ++c.touchHandlers; });
    eng::BackKeyDispatcher::instance().forEachOwner([&c](const eng::Node*) { ++c.backHandlers; });
    return c;
}

Memory memoryNow() {
    Memory m;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        long size = 0, resident = 0;
        // statm counts in pages: 2500 resident pages of 4096 bytes give 10240000. If the read
        // fails, rss stays 0.
        if (std::fscanf(f, "%ld %ld", &size, &resident) == 2) m.rss = resident * sysconf(_SC_PAGESIZE);
        std::fclose(f);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 exists from glibc 2.33 on; elsewhere heap keeps its 0.
    m.heap = long(mallinfo2().uordblks);
#endif
    return m;
}

}  // namespace headless
