#pragma once
// What the soak looks at: the live counts that must come back to their baseline, and the
// process's memory figures that it prints.
#include <string>

namespace eng {
class SoundRecorder;
}

namespace headless {

// Pictures count when something beyond the texture cache holds them; the unused ones the cache
// keeps (up to its budget) come and go with the roads walked, and are left out of refs too.
struct LiveCounts {
    long nodes = 0, refs = 0, actions = 0, timers = 0, textures = 0, sounds = 0, touchHandlers = 0,
         backHandlers = 0;

    bool operator==(const LiveCounts&) const = default;
    std::string text() const;
};

// Sounds: the music when it plays, and each audible effect but `ignoredEffect` (the buttons'
// click, which rings on over the fade into the next scene).
LiveCounts liveCounts(eng::SoundRecorder& sound, const std::string& ignoredEffect);

struct Memory {
    long rss = 0;   // bytes resident
    long heap = 0;  // bytes allocated and not yet freed (0 where the allocator does not say)
};

Memory memoryNow();

}  // namespace headless
