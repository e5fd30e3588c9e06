#include "engine/platform/gl/gl_renderer.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/base/log.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {

constexpr std::size_t kMaxBatchQuads = 4096;  // 16384 vertices: within 16-bit indices
static_assert(sizeof(Vertex) == 20 && sizeof(Quad) == 4 * sizeof(Vertex), "quads go to GL as they are");

GLRenderer* g_active = nullptr;

void setBlend(Blend blend) {
    // Straight alpha on colour; destination alpha stays 1 on an opaque frame for read-back.
    if (blend == Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GLRenderer::GLRenderer(GLView& view) : view_(view) {
    if (g_active) log("GLRenderer: a second renderer takes over the texture backend");
    g_active = this;
    batch_.reserve(kMaxBatchQuads);
    reloadDefaultShaders();
    reinitDrawingPrimitives();
    resetDefaults();
    gl::installContextHooks({[this] { invalidateStateCache(); }, [this] { reloadDefaultShaders(); },
                             [this] { reinitDrawingPrimitives(); }, [this] { resetDefaults(); }});
    TextureCache::instance().setBackend({[this](Texture& t) { uploadTexture(t); },
                                         [this](Texture& t) { destroyTexture(t); }});
}

GLRenderer::~GLRenderer() {
    deleteObjects();
    if (g_active == this) {
        TextureCache::instance().setBackend({});
        gl::installContextHooks({});
        g_active = nullptr;
    }
}

void GLRenderer::deleteObjects() {
    for (auto& [texture, name] : names_) {
        glDeleteTextures(1, &name);
        texture->setGLName(0);
    }
    names_.clear();
    if (program_.program) glDeleteProgram(program_.program);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    program_ = {};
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

void GLRenderer::invalidateStateCache() {
    if (!objectsInCurrentContext()) {
        abandonContext();
        return;
    }
    flush();
    known_ = false;
    boundTexture_ = 0;
}

void GLRenderer::abandonContext() {
    for (auto& [texture, name] : names_) texture->setGLName(0);
    names_.clear();
    unusable_.clear();  // the next context may have other limits
    program_ = {};
    vertexBuffer_ = indexBuffer_ = white_ = 0;
    maxTextureSize_ = 0;
    batch_.clear();  // meant for the old context
    known_ = false;
}

void GLRenderer::reloadDefaultShaders() {
    flush();
    if (program_.program) glDeleteProgram(program_.program);
    program_ = {};
    std::string error;
    if (!gl::buildQuadProgram(program_, error)) log("GLRenderer: the default shader failed: %s", error.c_str());
    known_ = false;
}

void GLRenderer::reinitDrawingPrimitives() {
    flush();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    std::vector<GLushort> indices(kMaxBatchQuads * 6);
    for (std::size_t q = 0; q < kMaxBatchQuads; ++q) {
        // Corners arrive bottom-left, bottom-right, top-left, top-right.
        auto base = GLushort(q * 4);
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 1), GLushort(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxBatchQuads * sizeof(Quad)), nullptr, GL_STREAM_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    known_ = false;
}

void GLRenderer::resetDefaults() {
    flush();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    setBlend(Blend::Normal);
    PixelRect vp = view_.viewport();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    scissor_ = {};
    known_ = false;
}

// --- textures ---

void GLRenderer::uploadTexture(Texture& texture) {
    const Image& image = texture.image();
    if (unusable_.count(&texture)) return;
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    texture.setGLName(name);
}

void GLRenderer::destroyTexture(Texture& texture) {
    unusable_.erase(&texture);
    auto it = names_.find(&texture);
    if (it == names_.end()) return;
    if (!batch_.empty() && batchTexture_ == it->second) flush();
    if (boundTexture_ == it->second) boundTexture_ = 0;
    glDeleteTextures(1, &it->second);
    names_.erase(it);
    texture.setGLName(0);
}

GLuint GLRenderer::nameFor(Texture* texture) {
    if (!texture) {
        if (!white_) reinitDrawingPrimitives();
        return white_;
    }
    auto it = names_.find(texture);
    if (it != names_.end()) return it->second;
    uploadTexture(*texture);  // a texture made outside the cache, or one not reloaded yet
    it = names_.find(texture);
    return it != names_.end() ? it->second : 0;
}

// --- drawing ---

void GLRenderer::beginFrame() {
    drawCalls_ = quads_ = 0;
    batch_.clear();
    if (!program_.program) reloadDefaultShaders();
    if (!vertexBuffer_) reinitDrawingPrimitives();
    PixelRect vp = view_.viewport();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // A scissor left on by the last frame would also clip the clear.
    scissor_ = {};
    glDisable(GL_SCISSOR_TEST);
    boundScissor_ = {};
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    flush();
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
}

void GLRenderer::drawQuads(Texture* texture, const Quad* quads, std::size_t count, Blend blend) {
    if (!quads || count == 0 || !isReady()) return;
    GLuint name = nameFor(texture);
    if (!name) return;
    if (!batch_.empty() && (name != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = name;
    batchBlend_ = blend;
    while (count > 0) {
        std::size_t n = std::min(count, kMaxBatchQuads - batch_.size());
        batch_.insert(batch_.end(), quads, quads + n);
        quads += n;
        count -= n;
        if (batch_.size() == kMaxBatchQuads) flush();
    }
}

void GLRenderer::setScissor(bool enabled, const Rect& points) {
    Scissor wanted{enabled, enabled ? view_.pointsToPixels(points) : PixelRect{}};
    if (wanted == scissor_) return;
    flush();
    scissor_ = wanted;
}

void GLRenderer::applyState() {
    bool force = !known_;
    if (force) {
        glUseProgram(program_.program);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(GLuint(program_.aPos));
        glVertexAttribPointer(GLuint(program_.aPos), 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(GLuint(program_.aUV));
        glVertexAttribPointer(GLuint(program_.aUV), 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(GLuint(program_.aColor));
        glVertexAttribPointer(GLuint(program_.aColor), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glUniform1i(program_.uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        known_ = true;
    }
    Size design = view_.designResolutionSize();
    glUniform4f(program_.uProjection, 2 / design.width, 2 / design.height, -1, -1);
    if (force || boundTexture_ != batchTexture_) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        boundTexture_ = batchTexture_;
    }
    if (force || boundBlend_ != batchBlend_) {
        setBlend(batchBlend_);
        boundBlend_ = batchBlend_;
    }
    if (force || !(boundScissor_ == scissor_)) {
        if (scissor_.enabled) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor_.box.x, scissor_.box.y, scissor_.box.width, scissor_.box.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        boundScissor_ = scissor_;
    }
}

void GLRenderer::flush() {
    if (batch_.empty()) return;
    if (!isReady() || !vertexBuffer_) {
        batch_.clear();
        return;
    }
    applyState();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Quad)), batch_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(batch_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    quads_ += batch_.size();
    batch_.clear();
}

}  // namespace eng
