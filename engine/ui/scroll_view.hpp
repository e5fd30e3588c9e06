#pragma once
// A scroll view: a window of viewSize points (placed by its bottom-left corner) onto a container
// node that it owns and moves. The content offset is the container's position, in points;
// dragging scrolls it (once the finger has gone kTapSlop points) and on release it bounces back
// inside its bounds. There is no fling: the content stops when the finger lifts. Children of the
// container are clipped to the view's world rectangle.
#include <string>

#include "engine/base/geometry.hpp"
#include "engine/input/touch.hpp"
#include "engine/nodes/node.hpp"

namespace eng {

class ScrollView;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

// Not owned by the view; it must outlive the view or be cleared with setDelegate(nullptr).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (dragging, bouncing, animation or code). May set
    // the offset again: the inner value is applied and not reported a second time.
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Node, public TargetedTouchDelegate {
public:
    // container: the scrolled node (a fresh one when null); the view retains it.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override;

    // The node's content size is the view size.
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size);
    Node* container() const { return container_; }
    void setContainer(Node* container);
    // Size of the scrolled content (the container's content size).
    Size containerSize() const;
    void setContainerSize(Size size);

    ScrollViewDirection direction() const { return direction_; }
    void setDirection(ScrollViewDirection d) { direction_ = d; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool c) { clipping_ = c; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* delegate() const { return delegate_; }

    Point contentOffset() const;
    // animated: glides there over kAnimationDuration seconds (a later call replaces the glide).
    void setContentOffset(Point offset, bool animated = false);
    void setContentOffsetInDuration(Point offset, float seconds);
    bool isAnimatingOffset() const { return glide_.active; }
    // Bounds of the offset: min is view - content (never above max), max is (0, 0).
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    float zoomScale() const;
    void setZoomScale(float scale);  // scales the container and reports scrollViewDidZoom

    bool isDragging() const { return dragging_; }
    // The current touch has gone kTapSlop points or more from where it began.
    bool isTouchMoved() const { return touchMoved_; }
    // Whether the world point lies in the view's rectangle where the view is now.
    bool containsWorldPoint(Point world) const;
    // The view's rectangle in world points (axis-aligned box).
    Rect worldViewRect() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentWorld) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    static constexpr float kAnimationDuration = 0.15f;  // seconds, glides and bounce-back
    static constexpr float kTapSlop = 10;                // points a tap may travel

    ScrollView() = default;

protected:
    bool initWithViewSize(Size viewSize, Node* container);
    // Called after the delegate has seen an offset change (the table lays out its cells here).
    virtual void didScroll() {}
    // Called when the claimed touch ends or is cancelled (touch null: the view left the scene).
    virtual void touchFinished(Touch* touch, bool cancelled) {}
    // Content offset clamped into its bounds.
    Point clampedOffset(Point offset) const;
    void relocateContainer(bool animated);

private:
    void endTouch(Touch* touch, bool cancelled);
    void applyOffset(Point offset);
    void stopGlide();
    void glideStep(float dt);

    struct Glide {
        bool active = false;
        Point from, to;
        float duration = 0, elapsed = 0;
    };

    Size viewSize_;
    RefPtr<Node> container_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool notifying_ = false;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool tracking_ = false;
    int trackedId_ = 0;
    Glide glide_;
};

}  // namespace eng
