/*
 * Gathers quads into one batch of vertices and indices and sends it to GL in a single draw call
 * whenever something the whole batch shares has to change. A frame runs beginFrame, then drawQuads
 * and setScissor, then endFrame; flush is where applyState compares the batch's needs with the
 * recorded GL state and changes only what differs. Textures arrive through callbacks from
 * TextureCache, and maps keyed by texture hold their GL names and outlines. Code that touches GL
 * state elsewhere must update those records or clear known_, which makes the next flush set
 * everything again.
 */
#include "engine/platform/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/log.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {

// Within 16-bit indices; a fan of n corners has n - 2 triangles, a quad two.
constexpr std::size_t kMaxBatchVertices = 16384;
// A quad uses 6 indices for 4 vertices and a fan of n corners 3(n - 2), both under three a vertex,
// so append need only watch the vertex count.
constexpr std::size_t kMaxBatchIndices = 3 * kMaxBatchVertices;
static_assert(sizeof(Vertex) == 20 && sizeof(Quad) == 4 * sizeof(Vertex), "corners go to GL as they are");

// The renderer that owns the texture backend and the context hooks: the one constructed last.
GLRenderer* g_active = nullptr;

bool whole(float x) { return std::fabs(x - std::round(x)) < 1e-3f; }

// Each pixel centre of the quad falls on a texel centre (upright or mirrored, one texel a
// pixel, whole-pixel corners): nearest and bilinear filtering read the same texel there, and
// nearest costs a software GPU about a third less a fragment.
bool texelsOnPixels(const Quad& q, const Texture& t, const GLView& view) {
    const Vertex &bl = q.corners[0], &br = q.corners[1], &tl = q.corners[2], &tr = q.corners[3];
    if (bl.u != tl.u || br.u != tr.u || bl.v != br.v || tl.v != tr.v) return false;
    PixelRect vp = view.viewport();
    float sx = view.scaleX(), sy = view.scaleY();
    // The corner in framebuffer pixels, with the viewport's offset included, since that offset may
    // itself be off the pixel grid.
    float x0 = float(vp.x) + bl.pos.x * sx, y0 = float(vp.y) + bl.pos.y * sy;
    float dxAcross = (br.pos.x - bl.pos.x) * sx, dyAcross = (br.pos.y - bl.pos.y) * sy;
    float dxUp = (tl.pos.x - bl.pos.x) * sx, dyUp = (tl.pos.y - bl.pos.y) * sy;
    // Signed counts of texels covered. If u runs from 0 to 0.5 on a texture 64 wide, that is 32
    // texels, so the quad must be 32 pixels across; the absolute values below let mirrored quads
    // pass.
    float texelsAcross = (br.u - bl.u) * float(t.pixelsWide()), texelsUp = (tl.v - bl.v) * float(t.pixelsHigh());
    return std::fabs(dyAcross) < 1e-3f && std::fabs(dxUp) < 1e-3f && tr.pos == br.pos + (tl.pos - bl.pos) &&
           std::fabs(std::fabs(dxAcross) - std::fabs(texelsAcross)) < 1e-3f &&
           std::fabs(std::fabs(dyUp) - std::fabs(texelsUp)) < 1e-3f && whole(x0) && whole(y0) &&
           whole(bl.u * float(t.pixelsWide())) && whole(bl.v * float(t.pixelsHigh()));
}

// The cross product of the two edges at the bottom-left corner, so rotated quads measure right
// too. 100 x 100 points at scale 2 give 40000 pixels, just enough for kPolygonMinPixels.
float pixelArea(const Quad& q, const GLView& view) {
    Point a = q.corners[1].pos - q.corners[0].pos, b = q.corners[2].pos - q.corners[0].pos;
    return std::fabs(a.x * b.y - a.y * b.x) * view.scaleX() * view.scaleY();
}

void setBlend(Blend blend, bool frameHasAlpha) {
    if (!frameHasAlpha) {
        // Nothing keeps the frame's alpha: one function for all four channels is the same
        // picture, and the blender has less to do.
        glBlendFunc(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    // Straight alpha on colour; destination alpha stays 1 on an opaque frame for read-back.
    if (blend == Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Needs a current GL context, since it creates objects at once. reinitDrawingPrimitives must run
// before resetDefaults, because it finds out frameHasAlpha_, which the blend function depends on.
GLRenderer::GLRenderer(GLView& view) : view_(view) {
    if (g_active) log("GLRenderer: a second renderer takes over the texture backend");
    g_active = this;
    vertices_.reserve(kMaxBatchVertices);
    indices_.reserve(kMaxBatchIndices);
    reloadDefaultShaders();
    reinitDrawingPrimitives();
    resetDefaults();
    // The hooks and the backend below capture `this`, so they must not outlive the renderer; the
    // destructor takes them out.
    gl::installContextHooks({[this] { invalidateStateCache(); }, [this] { reloadDefaultShaders(); },
                             [this] { reinitDrawingPrimitives(); }, [this] { resetDefaults(); }});
    TextureCache::instance().setBackend({[this](Texture& t) { uploadTexture(t); },
                                         [this](Texture& t) { destroyTexture(t); }});
}

GLRenderer::~GLRenderer() {
    deleteObjects();
    // If a later renderer has taken over, the backend and hooks are its own and are left in place.
    if (g_active == this) {
        TextureCache::instance().setBackend({});
        gl::installContextHooks({});
        g_active = nullptr;
    }
}

// Gives everything back while the context is still alive; abandonContext is the counterpart for
// when it is gone. Each texture's name is set to 0 so that none keeps a deleted one.
void GLRenderer::deleteObjects() {
    for (auto& [texture, name] : names_) {
        glDeleteTextures(1, &name);
        texture->setGLName(0);
    }
    names_.clear();
    filters_.clear();
    if (program_.program) glDeleteProgram(program_.program);
    if (plain_.program) glDeleteProgram(plain_.program);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    program_ = plain_ = {};
    vertexBuffer_ = indexBuffer_ = white_ = 0;
    known_ = false;
}

// --- context-loss steps ---

// Names are per context: in a re-created context none of ours exists until made again, so all
// three probes failing together is how a loss shows when nobody said so.
bool GLRenderer::objectsInCurrentContext() const {
    return program_.program && glIsProgram(program_.program) && vertexBuffer_ && glIsBuffer(vertexBuffer_) &&
           white_ && glIsTexture(white_);
}

// Pending quads are flushed while the objects still exist. If they are gone, the batch cannot be
// drawn and everything is forgotten instead.
void GLRenderer::invalidateStateCache() {
    if (!objectsInCurrentContext()) {
        abandonContext();
        return;
    }
    flush();
    known_ = false;
    boundTexture_ = 0;
}

// No glDelete calls here: the names belonged to the old context, and in the new one the same
// numbers may stand for other objects. outlines_ stays, as it depends on pixels and not on the
// context.
void GLRenderer::abandonContext() {
    for (auto& [texture, name] : names_) texture->setGLName(0);
    names_.clear();
    filters_.clear();
    unusable_.clear();  // the next context may have other limits
    program_ = plain_ = {};
    vertexBuffer_ = indexBuffer_ = white_ = 0;
    // Zero makes uploadTexture ask the new context for its limit.
    maxTextureSize_ = 0;
    clearBatch();  // meant for the old context
    known_ = false;
}

void GLRenderer::reloadDefaultShaders() {
    // Pending quads were meant for the programs about to be deleted.
    flush();
    if (program_.program) glDeleteProgram(program_.program);
    if (plain_.program) glDeleteProgram(plain_.program);
    program_ = plain_ = {};
    std::string error;
    // Both programs or neither: if one fails, the other is deleted too, so applyState never has to
    // choose from half a pair.
    if (!gl::buildQuadProgram(program_, true, error) || !gl::buildQuadProgram(plain_, false, error)) {
        log("GLRenderer: the default shader failed: %s", error.c_str());
        if (program_.program) glDeleteProgram(program_.program);
        if (plain_.program) glDeleteProgram(plain_.program);
        program_ = plain_ = {};
    }
    known_ = false;
}

void GLRenderer::reinitDrawingPrimitives() {
    flush();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    // Both buffers are sized once for the largest batch and refilled in place each flush.
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // No data yet, only room for the largest batch, so the glBufferSubData calls in flush always
    // fit.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kMaxBatchIndices * sizeof(GLushort)), nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxBatchVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    // Quads without a texture sample this single white texel, so the vertex colour comes through
    // unchanged. It has no entry in filters_, and applyState leaves its filter alone.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    frameHasAlpha_ = alphaBits > 0;
    // The calls above changed the buffer and texture bindings without updating the records.
    known_ = false;
}

// Sets GL directly and clears known_, so the next flush sets its own state again instead of
// trusting records from before.
void GLRenderer::resetDefaults() {
    flush();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    setBlend(Blend::Normal, frameHasAlpha_);
    PixelRect vp = view_.viewport();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    scissor_ = {};
    known_ = false;
}

// --- textures ---

void GLRenderer::uploadTexture(Texture& texture) {
    const Image& image = texture.image();
    // A texture refused once is not tried again until it is destroyed or the context is lost,
    // which also keeps the log to one line for each.
    if (unusable_.count(&texture)) return;
    // glTexImage2D reads width * height * 4 bytes from the pointer, so a shorter buffer must not
    // get that far.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        log("GLRenderer: texture %s has no pixels; not drawn", texture.path().c_str());
        unusable_.insert(&texture);
        return;
    }
    if (!maxTextureSize_) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        log("GLRenderer: texture %s is %d x %d, over this GPU's %d; not drawn", texture.path().c_str(),
            image.width, image.height, maxTextureSize_);
        unusable_.insert(&texture);
        return;
    }
    auto it = names_.find(&texture);
    if (it != names_.end() && it->second == batchTexture_) flush();  // pending quads show the old pixels
    GLuint name = 0;
    // An existing name is used again, so reloading a texture replaces its pixels and does not
    // leave a second GL texture behind.
    if (it != names_.end()) {
        name = it->second;
    } else {
        glGenTextures(1, &name);
        names_[&texture] = name;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Records the filter just set on this texture, so applyState can tell whether a batch needs
    // another one.
    filters_[name] = GL_LINEAR;
    // The outline counts on this clamping: findOpaqueRectangle repeats edge texels in the same
    // way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    texture.setGLName(name);
    // Replaces any older outline, since the new pixels may show in other places.
    outlines_.insert_or_assign(&texture, gl::outlineOf(image));
}

// Entries are keyed by address, so all of them must go before another texture can appear at the
// same one.
void GLRenderer::destroyTexture(Texture& texture) {
    unusable_.erase(&texture);
    outlines_.erase(&texture);
    auto it = names_.find(&texture);
    if (it == names_.end()) return;
    // Pending quads still need the texture, so they are drawn before it is deleted.
    if (!vertices_.empty() && batchTexture_ == it->second) flush();
    // GL may hand out the deleted name again. If it were still recorded as bound, applyState would
    // skip binding the new texture.
    if (boundTexture_ == it->second) boundTexture_ = 0;
    filters_.erase(it->second);
    glDeleteTextures(1, &it->second);
    names_.erase(it);
    texture.setGLName(0);
}

// Returns 0 when the texture cannot be drawn, and drawQuads then skips the call. A null texture
// stands for the white one.
GLuint GLRenderer::nameFor(Texture* texture) {
    if (!texture) {
        if (!white_) reinitDrawingPrimitives();
        return white_;
    }
    auto it = names_.find(texture);
    if (it != names_.end()) return it->second;
    // A texture made outside the cache, or one of the cache's not reloaded yet (whose pixels the
    // cache reads again if it let them go).
    if (!texture->hasPixels() && TextureCache::instance().find(texture->path()) == texture)
        TextureCache::instance().upload(*texture);
    else
        uploadTexture(*texture);
    // Looked up again because the upload may have added a name, or refused the texture and added
    // none.
    it = names_.find(texture);
    return it != names_.end() ? it->second : 0;
}

const gl::AlphaOutline& GLRenderer::outlineFor(const Texture& texture) {
    static const gl::AlphaOutline kWhole;  // drawn as it is: nothing known to cut away
    auto it = outlines_.find(&texture);
    if (it != outlines_.end()) return it->second;
    if (!texture.hasPixels()) return kWhole;
    return outlines_.emplace(&texture, gl::outlineOf(texture.image())).first->second;
}

// --- drawing ---

void GLRenderer::beginFrame() {
    drawCalls_ = quads_ = 0;
    // Quads left over from a frame that was not ended are dropped, not drawn into this one.
    clearBatch();
    if (!isReady()) reloadDefaultShaders();
    if (!vertexBuffer_) reinitDrawingPrimitives();
    PixelRect vp = view_.viewport();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // A scissor left on by the last frame would also clip the clear.
    scissor_ = {};
    glDisable(GL_SCISSOR_TEST);
    // Matches the glDisable above, so applyState does not take the scissor to be still on.
    boundScissor_ = {};
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The last batch goes out first, so that its draw call and quads are in the totals kept for the
// frame.
void GLRenderer::endFrame() {
    flush();
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
}

void GLRenderer::drawQuads(Texture* texture, const Quad* quads, std::size_t count, Blend blend) {
    if (!quads || count == 0 || !isReady()) return;
    GLuint name = nameFor(texture);
    if (!name) return;
    // A draw call has one texture and one blend mode, so a change of either sends out what is
    // waiting.
    if (!vertices_.empty() && (name != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = name;
    batchBlend_ = blend;
    if (batchQuads_ == 0) batchExact_ = texture != nullptr;
    // One vertex that is not opaque white moves the whole batch to the tinted program. White quads
    // in it look the same, as they are multiplied by 1.
    for (std::size_t i = 0; i < count && !batchTinted_; ++i)
        for (const Vertex& v : quads[i].corners)
            if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255) batchTinted_ = true;
    // The filter belongs to the whole draw call, so a single quad off the pixel grid turns nearest
    // filtering off for the batch.
    for (std::size_t i = 0; i < count && batchExact_; ++i) batchExact_ = texelsOnPixels(quads[i], *texture, view_);
    // With savings off, every quad is drawn whole, with the tinted program and bilinear filtering.
    if (!savings_) batchTinted_ = true, batchExact_ = false;
    const gl::AlphaOutline* outline = texture && savings_ ? &outlineFor(*texture) : nullptr;
    Vertex cut[gl::kMaxTrimCorners];
    for (std::size_t i = 0; i < count; ++i) {
        bool large = outline && pixelArea(quads[i], view_) >= gl::kPolygonMinPixels;
        // Only for normal blending: an additive quad adds to what lies beneath even where it is
        // opaque, so its middle cannot simply overwrite.
        if (large && blend == Blend::Normal && gl::splitOpaque(*outline, quads[i], true, split_)) {
            drawSplit();
            continue;
        }
        int n = -1;
        // trimQuad answers -1 for a quad to be drawn whole and 0 for one that shows nothing. The
        // latter adds no vertices but is still counted.
        if (outline && !outline->whole) n = gl::trimQuad(*outline, quads[i], large, cut);
        if (n < 0)
            append(quads[i].corners, 4, true);
        else if (n > 0)
            append(cut, std::size_t(n), false);
        ++batchQuads_;
    }
}

// A large quad's opaque middle goes out on its own without blending, between the quads before
// and after it (it may cover them or lie under them); the pieces around it join the batch.
void GLRenderer::drawSplit() {
    // flush ends in clearBatch, which resets these flags, so they are saved and put back for the
    // middle and again for the pieces around it.
    bool tinted = batchTinted_, exact = batchExact_;
    flush();
    batchTinted_ = tinted, batchExact_ = exact, batchOpaque_ = true;
    append(split_.middle, 4, false);
    // The quad is counted once, with its middle; the pieces around it do not add to the count.
    ++batchQuads_;
    // Sends the middle alone, and by clearing batchOpaque_ turns blending back on for the pieces
    // that follow.
    flush();
    batchTinted_ = tinted, batchExact_ = exact;
    for (int k = 0; k < 4; ++k)
        if (split_.rimCount[k]) append(split_.rim[k], std::size_t(split_.rimCount[k]), false);
}

// The corners of one quad (bottom-left, bottom-right, top-left, top-right), or of a convex polygon
// in order.
void GLRenderer::append(const Vertex* corners, std::size_t n, bool quad) {
    if (vertices_.size() + n > kMaxBatchVertices) {
        // The rest of this call's quads go out with the same program and filtering.
        bool tinted = batchTinted_, exact = batchExact_;
        flush();
        batchTinted_ = tinted;
        batchExact_ = exact;
    }
    // Indices count from the start of the batch. With at most 16384 vertices the highest is 16383,
    // well within 16 bits.
    auto base = GLushort(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + n);
    if (quad) {
        // The corners come in strip order, so the triangles are 0, 1, 2 and 2, 1, 3, sharing the
        // edge from bottom-right to top-left.
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 1), GLushort(base + 3)};
        indices_.insert(indices_.end(), quad, quad + 6);
        return;
    }
    // A fan around the first corner: n = 5 gives 0-1-2, 0-2-3 and 0-3-4. It covers the shape
    // properly only because the polygon is convex and in order.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const GLushort triangle[3] = {base, GLushort(base + k), GLushort(base + k + 1)};
        indices_.insert(indices_.end(), triangle, triangle + 3);
    }
}

void GLRenderer::setScissor(bool enabled, const Rect& points) {
    // Compared in pixels, so rectangles that land on the same pixels do not break the batch. When
    // disabled the box is left empty, so two disabled calls are equal whatever points they pass.
    Scissor wanted{enabled, enabled ? view_.pointsToPixels(points) : PixelRect{}};
    if (wanted == scissor_) return;
    // Waiting quads belong to the old scissor and must be drawn before it changes.
    flush();
    scissor_ = wanted;
}

void GLRenderer::applyState() {
    bool force = !known_;
    using P = gl::QuadProgram;
    if (force) {
        // The vertex buffer must be bound before the pointers are set, because
        // glVertexAttribPointer records the buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(P::aPos);
        glVertexAttribPointer(P::aPos, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(P::aUV);
        glVertexAttribPointer(P::aUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(P::aColor);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(P::aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        for (const P* p : {&program_, &plain_}) {
            glUseProgram(p->program);
            glUniform1i(p->uTexture, 0);
        }
        // The loop above ends with plain_ in use.
        boundProgram_ = plain_.program;
        // Forgets which design size each program was given, so the projection is sent again to
        // programs that may be new.
        tintedDesign_ = plainDesign_ = {};
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        boundOpaque_ = false;
        known_ = true;
    }
    const P& program = batchTinted_ ? program_ : plain_;
    if (boundProgram_ != program.program) {
        glUseProgram(program.program);
        boundProgram_ = program.program;
    }
    // Uniforms belong to each program: each gets the projection when the design size changes.
    Size design = view_.designResolutionSize();
    Size& given = batchTinted_ ? tintedDesign_ : plainDesign_;
    if (!(design == given)) {
        // Maps 0..width to -1..1: for a width of 960, x = 0 gives -1, 480 gives 0 and 960 gives 1.
        glUniform4f(program.uProjection, 2 / design.width, 2 / design.height, -1, -1);
        given = design;
    }
    if (force || boundTexture_ != batchTexture_) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        boundTexture_ = batchTexture_;
    }
    // Must follow the binding above, since glTexParameteri acts on the bound texture.
    auto filter = filters_.find(batchTexture_);
    if (filter != filters_.end()) {
        GLenum wanted = batchExact_ ? GL_NEAREST : GL_LINEAR;
        if (filter->second != wanted) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(wanted));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(wanted));
            filter->second = wanted;
        }
    }
    if (boundOpaque_ != batchOpaque_) {
        if (batchOpaque_)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        boundOpaque_ = batchOpaque_;
    }
    if (force || boundBlend_ != batchBlend_) {
        setBlend(batchBlend_, frameHasAlpha_);
        boundBlend_ = batchBlend_;
    }
    if (force || !(boundScissor_ == scissor_)) {
        if (scissor_.enabled) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor_.box.x, scissor_.box.y, scissor_.box.width, scissor_.box.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Recorded only after GL has been told, so the next comparison is against what is really
        // set.
        boundScissor_ = scissor_;
    }
}

void GLRenderer::flush() {
    // Quads that were trimmed away leave a count but no vertices; such a batch goes on, so that
    // they are still counted.
    if (batchQuads_ == 0 && vertices_.empty()) return;
    if (isReady() && vertexBuffer_ && !indices_.empty()) {
        // Must come before the uploads, as it makes sure that the renderer's own buffers are bound
        // when the records cannot be relied on.
        applyState();
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices_.size() * sizeof(GLushort)), indices_.data());
        // With an index buffer bound, the null pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    if (isReady() && vertexBuffer_) quads_ += batchQuads_;
    // Runs even when nothing could be drawn, so an undrawable batch is dropped and does not pile
    // up.
    clearBatch();
}

// batchTexture_ and batchBlend_ are left as they are, which lets append flush a full batch and
// carry on after restoring only the tinted and exact flags.
void GLRenderer::clearBatch() {
    vertices_.clear();
    indices_.clear();
    batchQuads_ = 0;
    batchTinted_ = batchExact_ = batchOpaque_ = false;
}

}  // namespace eng
