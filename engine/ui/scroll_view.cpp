/*
 * Moves a container node behind a fixed window and clips the drawing to that window. Drags, glides
 * and setContentOffset() all end in applyOffset(), which moves the container, tells the delegate
 * and then calls didScroll() for subclasses. A claimed touch first stops the running glide, then
 * shifts the offset as the finger moves, and on release relocateContainer() glides the content
 * back inside its bounds. One touch is tracked at a time, by its id.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <vector>

#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

namespace {

const Node::ScheduleKey kGlideKey = "ScrollView::glide";

// Scissor rectangles of the scroll views being drawn, innermost last (engine thread only).
std::vector<Rect>& scissorStack() {
    static std::vector<Rect> stack;
    return stack;
}

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that don't meet give a size of 0 and not a negative one: x ranges 0..100 and
    // 150..200 give x0 = 150, x1 = 100 and a width of max(0, -50) = 0.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool visibleUpTheTree(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() { return initWithViewSize(viewSize_, container_.get()); }

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    setAnchorPoint(Point(0, 0));
    setViewSize(viewSize);
    // On a repeated init() the container passed in is the current one, which setContainer() leaves
    // alone, so its content and offset survive.
    setContainer(container ? container : Node::create());
    return container_ != nullptr;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    Node::setContentSize(size);
    if (container_) didScroll();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    // The old container is removed while container_ still holds it, before the assignment lets go
    // of that reference.
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    container->setAnchorPoint(Point(0, 0));
    container->setPosition(0, 0);
    addChild(container);
}

Size ScrollView::containerSize() const { return container_ ? container_->contentSize() : Size(); }

void ScrollView::setContainerSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Point ScrollView::contentOffset() const { return container_ ? container_->position() : Point(); }

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::minContainerOffset() const {
    Size c = containerSize();
    float zoom = zoomScale();
    // A view 320 wide over content 1000 wide gives -680 at zoom 1. At zoom 0.25 the content is
    // only 250 wide, and the cap at 0 pins it to the origin. The cap also keeps min at or below
    // max, which std::clamp requires in clampedOffset().
    return Point(std::min(0.0f, viewSize_.width - c.width * zoom), std::min(0.0f, viewSize_.height - c.height * zoom));
}

Point ScrollView::clampedOffset(Point offset) const {
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    return Point(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A glide left running would overwrite this offset on its next step.
    stopGlide();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Point offset, float seconds) {
    // A duration of 0 must not reach glideStep(), which divides by it.
    if (seconds <= 0 || !container_) {
        setContentOffset(offset, false);
        return;
    }
    // The glide starts from wherever the content is now, so replacing one in mid-flight causes no
    // jump.
    glide_ = {true, contentOffset(), offset, seconds, 0};
    scheduleFunction(kGlideKey, [this](float dt) { glideStep(dt); }, 0);
}

void ScrollView::glideStep(float dt) {
    if (!glide_.active) return;
    glide_.elapsed += dt;
    float t = std::min(1.0f, glide_.elapsed / glide_.duration);
    // Halfway through the time, t = 0.5 gives 0.75: a glide from 0 to 100 is already at 75. The
    // speed falls to 0 at t = 1.
    float eased = t * (2 - t);  // decelerates into place
    Point target = glide_.to;
    if (t >= 1) {
        // Stopping comes before the last report, so a new glide started by the delegate from
        // inside it is not cancelled here. The exact target is applied, free of rounding from the
        // easing.
        stopGlide();
        applyOffset(target);
    } else {
        applyOffset(glide_.from + (glide_.to - glide_.from) * eased);
    }
}

void ScrollView::stopGlide() {
    if (!glide_.active) return;
    glide_.active = false;
    unscheduleFunction(kGlideKey);
}

void ScrollView::applyOffset(Point offset) {
    // An unchanged offset is not reported and causes no layout.
    if (!container_ || container_->position() == offset) return;
    container_->setPosition(offset);
    // A delegate that sets the offset again from inside the report gets its value applied
    // here, without a second report.
    if (notifying_) return;
    // The delegate may drop the last other reference to the view, and members are still used after
    // the call.
    RefPtr<ScrollView> keep(this);
    notifying_ = true;
    if (delegate_) delegate_->scrollViewDidScroll(this);
    notifying_ = false;
    // Runs last, so a subclass lays out for the final offset even when the delegate has changed
    // it.
    didScroll();
}

void ScrollView::relocateContainer(bool animated) {
    Point now = contentOffset();
    Point inside = clampedOffset(now);
    if (!(inside == now)) setContentOffset(inside, animated);
}

float ScrollView::zoomScale() const { return container_ ? container_->scale() : 1.0f; }

void ScrollView::setZoomScale(float scale) {
    if (!container_ || container_->scale() == scale) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    didScroll();
}

Rect ScrollView::worldViewRect() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::containsWorldPoint(Point world) const {
    Affine w = nodeToWorldTransform();
    // A zero determinant means the view is scaled to nothing and its transform has no inverse.
    if (w.a * w.d - w.b * w.c == 0) return false;
    Point local = w.inverse().apply(world);
    return Rect(0, 0, viewSize_.width, viewSize_.height).contains(local);
}

void ScrollView::onEnter() {
    Node::onEnter();
    TouchDispatcher::instance().addTargetedDelegate(this, kScrollViewTouchPriority, false, this);
}

void ScrollView::onExit() {
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    if (tracking_) {
        tracking_ = dragging_ = false;
        // The view has just left the dispatcher, so the touch is finished here as cancelled,
        // letting a subclass drop its highlight.
        touchFinished(nullptr, true);
        touchMoved_ = false;
    }
    Node::onExit();
}

void ScrollView::cleanup() {
    stopGlide();
    Node::cleanup();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentWorld);
        return;
    }
    Affine world = parentWorld * nodeToParentTransform();
    Rect clip = world.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    auto& stack = scissorStack();
    // A nested view is cut to what its outer views let through, so its content can't show outside
    // them. After the visit the outer rectangle is put back, or the scissor is turned off when
    // this was the outermost view.
    if (!stack.empty()) clip = intersection(clip, stack.back());
    stack.push_back(clip);
    renderer.setScissor(true, clip);
    Node::visit(renderer, parentWorld);
    stack.pop_back();
    if (stack.empty()) renderer.setScissor(false, Rect());
    else renderer.setScissor(true, stack.back());
}

bool ScrollView::touchBegan(Touch* touch) {
    if (tracking_ || !isRunning() || !visibleUpTheTree(this)) return false;
    if (!containsWorldPoint(touch->location())) return false;
    stopGlide();  // the finger catches a gliding content
    tracking_ = true;
    trackedId_ = touch->id();
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!tracking_ || touch->id() != trackedId_) return;
    Point from = touch->previousLocation();
    if (!touchMoved_) {
        // Small jitters are part of a tap; past the slop the content catches up with the finger.
        if (touch->location().distance(touch->startLocation()) < kTapSlop) return;
        touchMoved_ = true;
        // Measuring from the start makes up for the moves ignored so far. With a start at 100 and
        // moves to 104, 108 and 113, the first two do nothing and the third shifts the content by
        // 13.
        from = touch->startLocation();
    }
    Affine toLocal = worldToNodeTransform();
    // Subtracting two converted points cancels the view's position and leaves its scale and
    // rotation: in a view scaled by 2, 20 world points of travel become 10 points of offset.
    Point delta = toLocal.apply(touch->location()) - toLocal.apply(from);
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0;
    Point next = contentOffset() + delta;
    // A bounceable view may be dragged past its bounds; endTouch() brings it back.
    if (!bounceable_) next = clampedOffset(next);
    setContentOffset(next, false);
}

void ScrollView::touchEnded(Touch* touch) { endTouch(touch, false); }
void ScrollView::touchCancelled(Touch* touch) { endTouch(touch, true); }

void ScrollView::endTouch(Touch* touch, bool cancelled) {
    if (!tracking_ || touch->id() != trackedId_) return;
    RefPtr<ScrollView> keep(this);
    tracking_ = dragging_ = false;
    touchFinished(touch, cancelled);
    // Cleared only after touchFinished(), whose override reads isTouchMoved() to tell a tap from a
    // drag.
    touchMoved_ = false;
    relocateContainer(true);
}

}  // namespace eng
