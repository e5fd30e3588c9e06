/*
 * Shows a rectangle of a texture as a tinted quad. The factories go through makeSprite, and every
 * change of texture goes through setTextureAndRect, which keeps texture, rectangle and content
 * size in step. Drawing builds the quad afresh from the current rectangle, flips, colour and
 * opacity, so a setter needs no follow-up call.
 */
#include "engine/nodes/sprite.hpp"

#include "engine/base/log.hpp"

namespace eng {

namespace {
Rect wholePicture(const Texture* t) { return t ? Rect(Point(), t->size()) : Rect(); }

// Pictures by name always exist (placeholders); a null texture or frame is a caller's slip
// that leaves an empty sprite, which draws nothing.
bool given(const void* source, const char* what) {
    if (!source) log("Sprite: no %s given; the sprite stays empty", what);
    return source != nullptr;
}
}  // namespace

Sprite::Sprite() { setAnchorPointDefault(Point(0.5f, 0.5f)); }

Sprite* makeSprite(Texture* texture, Rect rect) {
    auto* s = new Sprite();
    s->setTextureAndRect(texture, rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    return makeSprite(t, wholePicture(t));
}

Sprite* Sprite::create(const std::string& file, Rect rect) {
    return makeSprite(TextureCache::instance().addImage(file), rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return given(frame, "sprite frame") ? makeSprite(frame->texture(), frame->rect()) : makeSprite(nullptr, Rect());
}
Sprite* Sprite::createWithTexture(Texture* texture) {
    // The result can be ignored: wholePicture turns a null texture into an empty rectangle.
    given(texture, "texture");
    return makeSprite(texture, wholePicture(texture));
}
Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    // The caller's rectangle is dropped along with a missing texture; otherwise the empty sprite
    // would still take up that size.
    return given(texture, "texture") ? makeSprite(texture, rect) : makeSprite(nullptr, Rect());
}

void Sprite::setTextureAndRect(Texture* texture, Rect rect) {
    texture_ = texture;
    setTextureRect(rect);
}

// The content size follows the rectangle, so a size set by hand lasts only until the next change
// of texture, frame or rectangle.
void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setPicture(const std::string& file) { setPicture(TextureCache::instance().addImage(file)); }

void Sprite::setPicture(Texture* texture) {
    // Returning before anything is touched leaves the old picture, tint and flips as they were.
    if (!given(texture, "picture")) return;
    setTextureAndRect(texture, wholePicture(texture));
    setAnchorPoint(Point(0.5f, 0.5f));
    setOpacity(255);
    setColor(Color3B::white());
    flipX_ = flipY_ = false;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTextureAndRect(frame->texture(), frame->rect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Frames cut from one sheet share a texture, so the rectangle has to match as well.
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_;
}

const std::string& Sprite::picturePath() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return texture_ ? texture_->path() : none;
}

Quad Sprite::makeQuad(const Affine& world) const {
    float tw = texture_ ? texture_->size().width : 1, th = texture_ ? texture_->size().height : 1;
    // Keeps the divisions below finite for a texture without a size.
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    // A 16 by 32 rectangle at (16, 0) on a 64 by 64 texture gives u 0.25..0.5 and v 0..0.5.
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    // Flips swap texture coordinates only; the corners stay put, so size, anchor and bounding box
    // don't change.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    Color3B c = color();
    Color4B tint{c.r, c.g, c.b, opacity()};
    float w = contentSize().width, h = contentSize().height;
    Quad q;
    // Corner order is bottom left, bottom right, top left, top right, and ProgressBar::draw relies
    // on it. Local y grows upwards while the rectangle counts from the picture's top, so y = 0
    // takes vBottom.
    q.corners[0] = {world.apply({0, 0}), u0, vBottom, tint};
    q.corners[1] = {world.apply({w, 0}), u1, vBottom, tint};
    q.corners[2] = {world.apply({0, h}), u0, vTop, tint};
    q.corners[3] = {world.apply({w, h}), u1, vTop, tint};
    return q;
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!texture_) return;
    renderer.drawQuad(texture_.get(), makeQuad(world), blend_);
}

}  // namespace eng
