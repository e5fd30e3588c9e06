/*
 * Draws part of another sprite's picture, with the part chosen by a percentage. The setters only
 * store values; draw asks shownRect for the visible window each time, turns it into fractions of
 * the content size and uses them to cut both the positions and the texture coordinates of the
 * sprite's quad. The tint comes with that quad, which is why colour and opacity are passed on to
 * the sprite. The content size is taken from the sprite when setSprite runs.
 */
#include "engine/nodes/progress_bar.hpp"

#include <algorithm>

namespace eng {

ProgressBar::ProgressBar() { setAnchorPointDefault(Point(0.5f, 0.5f)); }

ProgressBar* ProgressBar::create(Sprite* sprite) {
    auto* bar = new ProgressBar();
    bar->setSprite(sprite);
    bar->autorelease();
    return bar;
}

ProgressBar* ProgressBar::createLeftToRight(Sprite* sprite) {
    ProgressBar* bar = create(sprite);
    bar->setType(Type::Bar);
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    return bar;
}

void ProgressBar::setSprite(Sprite* s) {
    sprite_ = s;
    setContentSize(s ? s->contentSize() : Size());
}

void ProgressBar::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

uint8_t ProgressBar::opacity() const { return sprite_ ? sprite_->opacity() : Node::opacity(); }

// The node's own copy is what opacity() reports while there is no sprite.
void ProgressBar::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    if (sprite_) sprite_->setOpacity(o);
}

void ProgressBar::setColor(Color3B c) {
    Node::setColor(c);
    if (sprite_) sprite_->setColor(c);
}

Rect ProgressBar::shownRect() const {
    Size s = contentSize();
    if (type_ == Type::Radial) return percentage_ >= 100 ? Rect(0, 0, s.width, s.height) : Rect();
    float alpha = percentage_ / 100.0f;
    // Half-extent of the shown part around the midpoint, per axis; an axis with rate 0 stays whole.
    float hx = 0.5f * ((1 - rate_.x) + alpha * rate_.x);
    float hy = 0.5f * ((1 - rate_.y) + alpha * rate_.y);
    // With midpoint 0, rate 1 and 50 percent, hx is 0.25, so the window starts as -0.25..0.25 and
    // slides to 0..0.5: 32 of 64 points.
    float x0 = midpoint_.x - hx, x1 = midpoint_.x + hx, y0 = midpoint_.y - hy, y1 = midpoint_.y + hy;
    // Slide the window back inside the picture.
    if (x0 < 0) { x1 -= x0; x0 = 0; }
    if (x1 > 1) { x0 -= x1 - 1; x1 = 1; }
    if (y0 < 0) { y1 -= y0; y0 = 0; }
    if (y1 > 1) { y0 -= y1 - 1; y1 = 1; }
    // A window wider than the picture is pushed below 0 by the second slide: -0.5..1.5 becomes
    // 0..2, then -1..1, and is cut here to 0..1.
    x0 = std::max(x0, 0.0f); y0 = std::max(y0, 0.0f);
    return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

void ProgressBar::draw(Renderer& renderer, const Affine& world) {
    if (!sprite_ || !sprite_->texture()) return;
    Rect shown = shownRect();
    Size s = contentSize();
    if (shown.size.width <= 0 || shown.size.height <= 0 || s.width <= 0 || s.height <= 0) return;
    Quad q = sprite_->makeQuad(Affine());  // full picture in local points; crop it
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    float fx0 = shown.minX() / s.width, fx1 = shown.maxX() / s.width;
    float fy0 = shown.minY() / s.height, fy1 = shown.maxY() / s.height;
    float u0 = q.corners[0].u, u1 = q.corners[1].u, vb = q.corners[0].v, vt = q.corners[2].v;
    Quad out = q;
    const float xs[2] = {fx0, fx1}, ys[2] = {fy0, fy1};
    // Bit 0 of i picks left or right and bit 1 bottom or top, the corner order of
    // Sprite::makeQuad. A flipped sprite has its u or v ends already swapped, so the same
    // interpolation crops it correctly.
    for (int i = 0; i < 4; ++i) {
        float fx = xs[i & 1], fy = ys[i >> 1];
        out.corners[i].pos = world.apply({fx * s.width, fy * s.height});
        out.corners[i].u = lerp(u0, u1, fx);
        out.corners[i].v = lerp(vb, vt, fy);
    }
    renderer.drawQuad(sprite_->texture(), out, sprite_->blend());
}

}  // namespace eng
