// Placeholder until the real dispatcher lands.
#include "engine/input/touch_dispatcher.hpp"

namespace eng {
Touch* Touch::create(int id, Point p) {
    auto* t = new Touch();
    t->id_ = id;
    t->location_ = t->previous_ = t->start_ = p;
    t->autorelease();
    return t;
}
TouchDispatcher& TouchDispatcher::instance() { static TouchDispatcher d; return d; }
void TouchDispatcher::addStandardDelegate(StandardTouchDelegate*, int, Node*) {}
void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate*, int, bool, Node*) {}
void TouchDispatcher::removeDelegate(const void*) {}
void TouchDispatcher::removeAllDelegates() {}
void TouchDispatcher::queueTouchPixels(TouchPhase, int, float, float) {}
void TouchDispatcher::queueTouch(TouchPhase, int, Point) {}
void TouchDispatcher::deliverQueued() {}
BackKeyDispatcher& BackKeyDispatcher::instance() { static BackKeyDispatcher d; return d; }
void BackKeyDispatcher::addDelegate(BackKeyDelegate*, Node*) {}
void BackKeyDispatcher::removeDelegate(const void*) {}
void BackKeyDispatcher::removeAllDelegates() {}
void BackKeyDispatcher::queueBack() {}
void BackKeyDispatcher::deliverQueued() {}
}  // namespace eng
