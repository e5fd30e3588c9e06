#pragma once
// Routes touches to delegates by priority (lower runs first). Targeted delegates see each
// touch first at their priority and may swallow it; standard delegates get the rest as sets.
// Hosts queue touches in pixels from any point in the frame; they are delivered on the
// engine's thread at the start of the next frame, in design points.
// Delegates are not owned: each removes itself (layers and widgets do so in onExit).
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/geometry.hpp"
#include "engine/input/touch.hpp"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Priorities used by the engine's own widgets: menus run before table views, both before layers.
constexpr int kMenuTouchPriority = -128;
constexpr int kScrollViewTouchPriority = -64;
constexpr int kLayerTouchPriority = 0;

class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // Queued events beyond this are dropped (logged once per overflow).
    static constexpr std::size_t kQueueCapacity = 1024;
    // Touches held down at once; further began events are ignored.
    static constexpr std::size_t kMaxLiveTouches = 32;

    // The delegate's node, when given, must be in the running scene for it to get touches.
    // A delegate added or removed while touches are being delivered takes effect after them;
    // a removed one gets no further call. Adding a delegate twice keeps the first entry.
    void addStandardDelegate(StandardTouchDelegate* d, int priority, Node* owner = nullptr);
    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows, Node* owner = nullptr);
    void removeDelegate(const void* d);
    // Also forgets queued touches and those in progress (their claims point at the delegates).
    void removeAllDelegates();
    // Back to the start: no delegates, no queued or live touches, dispatching on, the view's mapping.
    void reset();

    // From the host: pixels, origin top left. Any thread.
    void queueTouchPixels(TouchPhase phase, int id, float px, float py);
    // Design points (scripts and tests). Any thread.
    void queueTouch(TouchPhase phase, int id, Point designPoint);
    // Delivers what was queued; dropped (and live touches cancelled) when disabled.
    void deliverQueued();
    // Turning dispatching off drops what is queued and cancels the touches in progress.
    void setDispatchEvents(bool enabled);
    bool isDispatchingEvents() const { return enabled_; }

    // Maps host pixels to design points at delivery; the default goes through the director's
    // GL view (the shared one when none is attached).
    void setPixelToPoint(std::function<Point(float, float)> convert);

    std::size_t queuedCount() const;
    std::size_t liveTouchCount() const;
    std::size_t delegateCount() const;
    // The owner of each delegate not removed (null where none was given), for checks and tools.
    void forEachOwner(const std::function<void(const Node*)>& visit) const;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

// The hardware back key, delivered to every delegate whose owner is running, in the order they
// were added.
class BackKeyDispatcher {
public:
    static BackKeyDispatcher& instance();
    void addDelegate(BackKeyDelegate* d, Node* owner = nullptr);
    void removeDelegate(const void* d);
    void removeAllDelegates();  // and drops queued presses
    // The owner of each delegate not removed (null where none was given), for checks and tools.
    void forEachOwner(const std::function<void(const Node*)>& visit) const;
    // Any thread; presses beyond a few per frame are dropped.
    void queueBack();
    void deliverQueued();
    // Presses queued while off are dropped.
    void setDispatchEvents(bool enabled);
    bool isDispatchingEvents() const { return enabled_; }
    void reset();

    BackKeyDispatcher();
    ~BackKeyDispatcher();
    BackKeyDispatcher(const BackKeyDispatcher&) = delete;
    BackKeyDispatcher& operator=(const BackKeyDispatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace eng
