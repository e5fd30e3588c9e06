#pragma once
// The scene-graph node: transform, drawing order, children (owned), actions and schedules.
// A parent retains its children. Units: design points, degrees clockwise, opacity 0-255.
// Drawing order is z, then arrival: every add and every z change takes a fresh counter value.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/base/ref.hpp"

namespace eng {

class Action;
class ActionManager;
struct ActionEntry;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // The class name without namespace, e.g. "Sprite" or "Lagu1AlphabethSong".
    std::string className() const;

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // cleanup stops the child's actions and schedules, recursively.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* parent() const { return parent_; }
    // Children in drawing order (sorted on demand).
    const std::vector<Node*>& children() const;
    std::size_t childCount() const { return children_.size(); }

    // --- properties ---
    Point position() const { return position_; }
    // Setters leave the cached transform alone when nothing changes.
    void setPosition(Point p) {
        if (p == position_) return;
        position_ = p;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    // Normalised (0..1 over the content size).
    Point anchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Point a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    // Uniform scale; overridable (the clipping node keeps its scissor in step).
    virtual void setScale(float s);
    float scale() const { return scaleX_; }
    void setScaleX(float s) {
        if (s == scaleX_) return;
        scaleX_ = s;
        transformDirty_ = true;
    }
    void setScaleY(float s) {
        if (s == scaleY_) return;
        scaleY_ = s;
        transformDirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) {
        if (degrees == rotation_) return;
        rotation_ = degrees;
        transformDirty_ = true;
    }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // 0-255; no cascade to children.
    virtual uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int zOrder() const { return z_; }
    // Re-sorts this node as if added last among its z, even when z is unchanged.
    void setZOrder(int z);
    uint64_t orderOfArrival() const { return arrival_; }

    // --- transforms ---
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(Point world) const { return worldToNodeTransform().apply(world); }
    Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
    // The box of (0, 0, w, h) after anchor, scale and rotation, in the parent's space.
    Rect boundingBox() const;

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of this node and of all its descendants.
    virtual void cleanup();
    // Freeze and thaw this node's actions and schedules (not the children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isPaused() const { return paused_; }

    // --- actions (the action manager retains both the action and this node) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- schedules: the first call comes one interval after scheduling ---
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0) {
        T* self = static_cast<T*>(this);
        scheduleFunction(keyOf(selector), [self, selector](float dt) { (self->*selector)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unscheduleFunction(keyOf(selector)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const { return isFunctionScheduled(keyOf(selector)); }
    void unscheduleAllSelectors();

    using ScheduleKey = std::string;
    void scheduleFunction(const ScheduleKey& key, std::function<void(float)> fn, float interval);
    void unscheduleFunction(const ScheduleKey& key);
    bool isFunctionScheduled(const ScheduleKey& key) const;

    // --- drawing ---
    // Sorts, transforms and draws this node and its children; skipped when invisible.
    virtual void visit(Renderer& renderer, const Affine& parentWorld);
    // Draws this node's own content; the world transform is that of this node.
    virtual void draw(Renderer& renderer, const Affine& world) {}

    // Heap only, through create() or makeAutoreleased(); released, never deleted.
    Node();

    // Node objects alive in the process (soak and leak checks).
    static long liveCount();

protected:
    ~Node() override;

    void setAnchorPointDefault(Point a) {
        anchor_ = a;
        transformDirty_ = true;
    }
    void sortChildren() const;

private:
    // A member function's key is its pointer's bytes. Such a pointer is 16 bytes, one past the
    // string's inline storage; the last byte on little-endian machines is the top of the `this`
    // adjustment, 0 or 0xff for any real one, so the key leaves it out and stays off the heap
    // (schedules are checked and dropped mid-song).
    template <class F>
    static ScheduleKey keyOf(F selector) {
        std::size_t n = sizeof(selector);
        if (n == 16 && std::endian::native == std::endian::little) n = 15;
        return ScheduleKey(reinterpret_cast<const char*>(&selector), n);
    }
    void detachChild(Node* child, bool cleanup);
    Affine computeTransform() const;

    // What actions and the frame touch comes first, within the object's first cache line.
    Point position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    uint8_t opacity_ = 255;
    mutable bool transformDirty_ = true;
    mutable bool childrenDirty_ = false;
    Color3B color_;
    int z_ = 0;
    Point anchor_;
    Size contentSize_;
    int tag_ = kInvalidTag;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable Affine transform_;
    // The action manager's record of this node's actions (null: none), so finding it is free.
    friend class ActionManager;
    ActionEntry* actionEntry_ = nullptr;
};

}  // namespace eng
