#pragma once
// Touches and the delegates that receive them. Locations are in design points, origin
// bottom left. A touch lives from began to ended or cancelled.
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/base/ref.hpp"

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id, Point location);
    int id() const { return id_; }
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    void moveTo(Point p) { previous_ = location_; location_ = p; }

private:
    Touch() = default;
    int id_ = 0;
    Point location_, previous_, start_;
};

using TouchSet = std::vector<Touch*>;

// Gets every touch of a phase as one set, after the targeted delegates that swallowed.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& touches) {}
    virtual void touchesMoved(const TouchSet& touches) {}
    virtual void touchesEnded(const TouchSet& touches) {}
    virtual void touchesCancelled(const TouchSet& touches) {}
};

// Claims single touches: return true from touchBegan to get the rest of that touch.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
};

class BackKeyDelegate {
public:
    virtual ~BackKeyDelegate() = default;
    virtual void keyBackClicked() {}
};

}  // namespace eng
