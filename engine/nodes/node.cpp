/*
 * Keeps the scene tree and gives nodes their place, their drawing order and their life in the
 * running scene. Parents retain their children, and addChild, detachChild, onEnter and onExit
 * carry the running state down the tree. Transforms and sorting are lazy: a change raises a dirty
 * flag and the next use does the work. Actions and schedules live in ActionManager and Scheduler
 * with the node as their target, so removal with cleanup has to clear them there.
 */
#include "engine/nodes/node.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/action.hpp"
#include "engine/actions/action_manager.hpp"
#include "engine/director/scheduler.hpp"

namespace eng {
namespace {
// One counter serves all parents, so no two added nodes hold the same value. Neither counter here
// is atomic, so nodes must be created, added and destroyed on one thread.
uint64_t g_arrival = 0;
long g_liveNodes = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() { ++g_liveNodes; }

long Node::liveCount() { return g_liveNodes; }

Node::~Node() {
    --g_liveNodes;
    // A child retained elsewhere outlives its parent, so its back pointer is cleared before the
    // release. Neither onExit nor cleanup runs here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// Uses the object's dynamic type, so a derived class reports its own name: eng::Sprite gives
// Sprite. When demangling fails, the raw type name is used.
std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : kInvalidTag); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
    // Ignored silently: a node that still has a parent must be removed from it before it can move.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

// onExit and cleanup run while the child is still linked, so they can reach parent(). Its place is
// looked up again afterwards because those calls may have changed children_ and left the iterator
// invalid.
void Node::detachChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    RefPtr<Node> hold(child);  // its onExit or cleanup code may remove it as well
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // onExit or cleanup took it out already
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) { removeChild(getChildByTag(tag), cleanupChild); }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanupChild) {
    if (parent_) parent_->removeChild(this, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    while (!children_.empty()) detachChild(children_.back(), cleanupChild);
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children all carry kInvalidTag, so a search for it would return an arbitrary one.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// std::sort is not stable, but arrival values are unique, so ties in z still come out in a fixed
// order: (z 0, arrival 5), (0, 7), (-1, 9) sorts to arrivals 9, 5, 7.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

// --- properties ---

void Node::setAnchorPoint(Point a) {
    if (a == anchor_) return;
    anchor_ = a;
    transformDirty_ = true;
}
void Node::setContentSize(Size s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    transformDirty_ = true;
}
void Node::setScale(float s) {
    setScaleX(s);
    setScaleY(s);
}
void Node::setZOrder(int z) {
    z_ = z;
    arrival_ = ++g_arrival;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- transforms ---

Affine Node::nodeToParentTransform() const {
    if (transformDirty_) {
        transform_ = computeTransform();
        transformDirty_ = false;
    }
    return transform_;
}

// The anchor point lands on position_: size 100 by 50, anchor (0.5, 0.5) and position (200, 100)
// give tx 150 and ty 75 when unrotated and unscaled. At 90 degrees a is 0 and b is -1, so the x
// axis turns to point down.
Affine Node::computeTransform() const {
    // Clockwise rotation in a y-up space.
    float r = rotation_ * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- running ---

void Node::onEnter() {
    // Set before the children enter, so a child added meanwhile is entered by addChild; the
    // running_ test below then keeps a node in the copy from entering twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the exit does not enter.
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        c->cleanup();
        c->release();
    }
}

void Node::pauseSchedulerAndActions() { paused_ = true; }
void Node::resumeSchedulerAndActions() { paused_ = false; }

// --- actions ---

Action* Node::runAction(Action* action) {
    if (action) ActionManager::instance().addAction(action, this);
    return action;
}
void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, const_cast<Node*>(this)); }
int Node::numberOfRunningActions() const { return ActionManager::instance().numberOfRunningActions(this); }

// --- schedules ---

void Node::scheduleFunction(const ScheduleKey& key, std::function<void(float)> fn, float interval) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval);
}
void Node::unscheduleFunction(const ScheduleKey& key) { Scheduler::instance().unschedule(this, key); }
bool Node::isFunctionScheduled(const ScheduleKey& key) const { return Scheduler::instance().isScheduled(this, key); }
void Node::unscheduleAllSelectors() { Scheduler::instance().unscheduleAll(this); }

// --- drawing ---

void Node::visit(Renderer& renderer, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    sortChildren();
    // Sorting puts negative z first, so one index serves both loops: with z -1, 0, 3 the first
    // child is drawn behind this node's own content and the other two over it.
    std::size_t i = 0, n = children_.size();
    for (; i < n && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < n; ++i) children_[i]->visit(renderer, world);
}

}  // namespace eng
