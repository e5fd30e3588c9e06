#pragma once
// The GLES2 renderer: consecutive quads of one texture, blending and scissor go out in one draw
// call; design points reach the frame through the GL view. A quad of a picture with transparent
// margins is drawn as the convex polygon of it that can show (see alpha_outline.hpp): the same
// pixels from fewer fragments. It owns its GL objects (in the context
// current at construction) and the GPU copy of every texture, and is the texture cache's backend
// and the context-loss steps until destroyed. One renderer at a time.
#include <GLES2/gl2.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/gl/alpha_outline.hpp"
#include "engine/platform/gl/gl_program.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class GLRenderer : public Renderer {
public:
    // Needs a current GLES2 context; the view must outlive the renderer.
    explicit GLRenderer(GLView& view);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False when the shader failed to build (logged); drawing then does nothing.
    bool isReady() const { return program_.program != 0 && plain_.program != 0; }

    void beginFrame() override;
    void endFrame() override;
    void drawQuads(Texture* texture, const Quad* quads, std::size_t count, Blend blend) override;
    void setScissor(bool enabled, const Rect& points) override;
    // Sends the pending batch now.
    void flush();

    // The context-loss steps (also reachable through eng::gl). invalidateStateCache forgets what
    // GL is believed to have bound; when the renderer's objects are no longer in the current
    // context (it was re-created), it forgets their names too (they died with the old context).
    void invalidateStateCache();
    void reloadDefaultShaders();
    void reinitDrawingPrimitives();
    void resetDefaults();
    // The context is about to go away (or has): forget the GL objects without deleting them; the
    // destructor then deletes nothing. The next frame rebuilds what it needs in the new context.
    void abandonContext();

    void setClearColor(Color4F c) { clear_ = c; }
    // Off: every quad is drawn whole, bilinear, through the tinted shader; for tests that check
    // the savings change no pixel.
    void setFragmentSavings(bool on) { savings_ = on; }
    // Draw calls and quads of the last finished frame, and of the frame so far.
    std::size_t drawCallsLastFrame() const { return lastDrawCalls_; }
    std::size_t quadsLastFrame() const { return lastQuads_; }
    std::size_t drawCalls() const { return drawCalls_; }

private:
    struct Scissor {
        bool enabled = false;
        PixelRect box;
        bool operator==(const Scissor&) const = default;
    };

    void uploadTexture(Texture& texture);
    void destroyTexture(Texture& texture);
    GLuint nameFor(Texture* texture);
    const gl::AlphaOutline& outlineFor(const Texture& texture);
    void append(const Vertex* corners, std::size_t n, bool quad);
    void clearBatch();
    void drawSplit();
    void applyState();
    void deleteObjects();
    bool objectsInCurrentContext() const;

    GLView& view_;
    gl::QuadProgram program_, plain_;  // tinted, and for opaque white quads
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint maxTextureSize_ = 0;
    bool frameHasAlpha_ = true;  // the surface keeps alpha: blending must keep it right
    std::unordered_map<Texture*, GLuint> names_;
    std::unordered_map<GLuint, GLenum> filters_;  // the filtering each of our textures is set to
    std::unordered_set<const Texture*> unusable_;  // upload failed (logged once); not retried
    // Taken at each upload, while the texture still has its pixels.
    std::unordered_map<const Texture*, gl::AlphaOutline> outlines_;
    bool savings_ = true;
    // The pending batch: corners and the triangles over them.
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
    std::size_t batchQuads_ = 0;
    bool batchTinted_ = false;  // some quad of the batch is not opaque white
    bool batchExact_ = false;   // every quad of the batch puts texels on pixels: nearest filtering
    bool batchOpaque_ = false;  // an opaque middle: drawn without blending
    gl::OpaqueSplit split_;
    GLuint batchTexture_ = 0;
    Blend batchBlend_ = Blend::Normal;
    Scissor scissor_;  // wanted for the next batch

    // What GL is believed to have bound or enabled; `known_` false after invalidation.
    bool known_ = false;
    GLuint boundTexture_ = 0;
    Blend boundBlend_ = Blend::Normal;
    bool boundOpaque_ = false;  // blending is off
    Scissor boundScissor_;
    GLuint boundProgram_ = 0;
    Size tintedDesign_, plainDesign_;  // the projection each program was given

    Color4F clear_{0, 0, 0, 1};
    std::size_t drawCalls_ = 0, quads_ = 0, lastDrawCalls_ = 0, lastQuads_ = 0;
};

}  // namespace eng
