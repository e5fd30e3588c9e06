#pragma once
// Routes touches to delegates by priority (lower runs first). Targeted delegates see each
// touch first at their priority and may swallow it; standard delegates get the rest as sets.
// Hosts queue touches in pixels from any point in the frame; they are delivered on the
// engine's thread at the start of the next frame, in design points.
#include <vector>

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

    // The delegate's node, when given, must be in the running scene for it to get touches.
    void addStandardDelegate(StandardTouchDelegate* d, int priority, Node* owner = nullptr);
    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows, Node* owner = nullptr);
    void removeDelegate(const void* d);
    void removeAllDelegates();

    // From the host: pixels, origin top left.
    void queueTouchPixels(TouchPhase phase, int id, float px, float py);
    // Design points (scripts and tests).
    void queueTouch(TouchPhase phase, int id, Point designPoint);
    // Delivers what was queued; dropped (and live touches cancelled) when disabled.
    void deliverQueued();
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchingEvents() const { return enabled_; }

private:
    bool enabled_ = true;
};

class BackKeyDispatcher {
public:
    static BackKeyDispatcher& instance();
    void addDelegate(BackKeyDelegate* d, Node* owner = nullptr);
    void removeDelegate(const void* d);
    void removeAllDelegates();
    void queueBack();
    void deliverQueued();
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

}  // namespace eng
