#pragma once
// The bar progress display: draws part of a sprite's picture. The sprite need not be in the tree;
// the display's opacity and colour are its sprite's, so fading the bar fades that sprite.
// Percentage 0-100. Bar type: midpoint (0, 0) with change rate (1, 0) grows from the left edge at
// full height.
#include "engine/nodes/node.hpp"
#include "engine/nodes/sprite.hpp"

namespace eng {

class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressBar* create(Sprite* sprite);
    // A bar that reveals its picture from the left edge at full height (the usual sweep).
    static ProgressBar* createLeftToRight(Sprite* sprite);

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* s);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Point midpoint() const { return midpoint_; }
    void setMidpoint(Point p) { midpoint_ = p; }
    Point barChangeRate() const { return rate_; }
    void setBarChangeRate(Point r) { rate_ = r; }
    float percentage() const { return percentage_; }
    void setPercentage(float p);

    uint8_t opacity() const override;
    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;

    // The shown part of the picture in local points (0..w, 0..h).
    Rect shownRect() const;
    void draw(Renderer& renderer, const Affine& world) override;

    ProgressBar();

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Point midpoint_{0.5f, 0.5f};
    Point rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
