#pragma once
// The GL-state steps a host runs after the graphics context was re-created, in this order:
// invalidateStateCache, reloadDefaultShaders, reinitDrawingPrimitives, reloadAllTextures, then
// (after the host's own work) resetDefaults. A GL backend installs the steps it implements;
// with none installed every step but the texture reload does nothing.
#include <functional>

namespace eng::gl {

struct ContextHooks {
    std::function<void()> invalidateStateCache;
    std::function<void()> reloadDefaultShaders;
    std::function<void()> reinitDrawingPrimitives;
    std::function<void()> resetDefaults;
};

// The backend's steps; installing empty hooks removes them.
void installContextHooks(ContextHooks hooks);

// Forgets what the backend believes is bound or enabled, so the next use sets it again.
void invalidateStateCache();
void reloadDefaultShaders();
// The shared buffers and the white texture solid quads draw with.
void reinitDrawingPrimitives();
// TextureCache::reloadAllTextures: each texture gets its pixels back on the GPU in place.
void reloadAllTextures();
// Blending, viewport and clear colour as the director expects them.
void resetDefaults();

}  // namespace eng::gl
