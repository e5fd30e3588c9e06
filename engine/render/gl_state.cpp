/*
 * Forwards each context-recovery step to the backend's installed hook, or for textures to the
 * shared TextureCache.
 */
#include "engine/render/gl_state.hpp"

#include "engine/render/texture.hpp"

namespace eng::gl {
namespace {
ContextHooks& hooks() {
    static ContextHooks h;
    return h;
}
// Calling an empty std::function would throw, so steps that are not installed are skipped.
void run(const std::function<void()>& step) {
    if (step) step();
}
}  // namespace

void installContextHooks(ContextHooks h) { hooks() = std::move(h); }
void invalidateStateCache() { run(hooks().invalidateStateCache); }
void reloadDefaultShaders() { run(hooks().reloadDefaultShaders); }
void reinitDrawingPrimitives() { run(hooks().reinitDrawingPrimitives); }
void reloadAllTextures() { TextureCache::instance().reloadAllTextures(); }
void resetDefaults() { run(hooks().resetDefaults); }

}  // namespace eng::gl
