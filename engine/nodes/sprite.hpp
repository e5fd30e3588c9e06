#pragma once
// A textured rectangle. A picture swap (setPicture) re-initialises the sprite from another
// file: it keeps position, scale, rotation, visibility, z, tag, parent, drawing order and running
// actions; takes the new size; resets anchor to the centre, opacity to 255, colour to white and
// both flips. Showing another frame (setDisplayFrame) keeps all of those.
#include <string>

#include "engine/base/geometry.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);  // rect in pixels, top-left origin
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect);

    void setPicture(const std::string& file);
    void setPicture(Texture* texture);
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    Texture* texture() const { return texture_.get(); }
    Rect textureRect() const { return rect_; }
    void setTextureRect(Rect rect);
    const std::string& picturePath() const;

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    Blend blend() const { return blend_; }
    void setBlend(Blend b) { blend_ = b; }

    // The quad this sprite draws with the given world transform (also used by bar displays).
    Quad makeQuad(const Affine& world) const;
    void draw(Renderer& renderer, const Affine& world) override;

    Sprite();

protected:
    void setTextureAndRect(Texture* texture, Rect rect);

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    Blend blend_ = Blend::Normal;
    friend Sprite* makeSprite(Texture*, Rect);
};

}  // namespace eng
