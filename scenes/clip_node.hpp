#pragma once
// ClipNode: a plain node that can restrict the drawing of its children to a screen rectangle
// with the scissor test. The collection screen scrolls its icon grid inside one. Created with
// new by its user and handed to a parent, which becomes its only owner.
// Rectangles are in design points; nesting clip nodes is not supported (the scissor is not saved).
#include "engine/base/geometry.hpp"
#include "engine/nodes/node.hpp"

class ClipNode : public eng::Node {
public:
    ClipNode();

protected:
    ~ClipNode() override;

public:
    // Logs the new scale, scales both axes and keeps the scissor rectangle in step with it.
    // Scaling one axis alone leaves the rectangle as it was.
    void setScale(float s) override;
    void visit(eng::Renderer& renderer, const eng::Affine& parentWorld) override;

    virtual bool getClipsToBounds() const { return clipsToBounds; }
    virtual void setClipsToBounds(bool clips) { clipsToBounds = clips; }

    // The region ignores the node's position, anchor and parents; it also becomes the content size.
    void setClippingRegion(eng::Rect region);
    eng::Rect getClippingRegion() const { return clippingRegion; }
    eng::Rect getScissorRect() const { return scissorRect; }

private:
    eng::Rect scissorRect;
    eng::Rect clippingRegion;
    // Off from the start. On, the scissor comes from the halved origin and would cut the
    // collection's strip to y 137-632 instead of its region 274-769; the screen's header and
    // footer already cover the strip's ends, so nothing needs clipping there.
    bool clipsToBounds = false;
};
