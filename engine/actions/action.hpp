#pragma once
// Timed actions. An action runs on one target node through the action manager.
// Time contract: step(dt) consumes the time the action still needs and returns what is left
// over once it is done (0 while it still runs), so sequences hand leftovers on exactly.
// Finite actions are also driven by update(t), t the fraction of their duration (eases may
// pass values outside [0, 1]).
#include <vector>

#include "engine/base/ref.hpp"

namespace eng {

class Node;

// A finite action counts as finished this close to its end, so a call due at exactly 2 s fires
// on the frame whose summed dt reaches 2 s up to rounding.
inline constexpr double kActionTimeSlack = 1e-9;

class Action : public Ref {
public:
    // Called when the action begins on a target (also on every restart by repeat/forever).
    virtual void start(Node* target);
    // Stops the action (and its current members). A stopped action is never stepped again.
    virtual void stop();
    // Advances by dt seconds; returns the time left over once done.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A new action that undoes this one, or a copy where no reverse exists.
    virtual Action* reverse() const = 0;
    virtual Action* clone() const = 0;

    Node* target() const { return target_; }
    bool isRunning() const { return running_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    bool running_ = false;
    int tag_ = -1;

private:
    friend class ActionManager;
    bool managed_ = false;  // held by the action manager (running or pending)
};

// An action with a duration (instants have duration 0).
class FiniteAction : public Action {
public:
    double duration() const { return duration_; }
    // t: fraction of the duration, possibly eased outside [0, 1].
    virtual void update(double t) = 0;
    // The state `seconds` after the start. Composites override it to place their members by
    // time rather than by fraction, so long timelines keep exact boundaries.
    virtual void advanceTo(double seconds);

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    double elapsed() const { return elapsed_; }
    FiniteAction* reverse() const override = 0;
    FiniteAction* clone() const override = 0;

protected:
    // A negative or NaN duration becomes 0.
    explicit FiniteAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace eng
