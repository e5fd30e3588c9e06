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
    // Finished on its own (stopping is separate: see isRunning). Set through done_.
    bool isDone() const { return done_; }
    // A new action that undoes this one, or a copy where no reverse exists.
    virtual Action* reverse() const = 0;
    virtual Action* clone() const = 0;

    Node* target() const { return target_; }
    bool isRunning() const { return running_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;
    // Fields ordered to pack into the base's padding: small actions stay within two cache lines.
    int tag_ = -1;
    Node* target_ = nullptr;
    bool running_ = false;
    bool done_ = false;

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
    // The state `seconds` after the start: update(seconds / duration) for plain actions, while
    // composites place their members by time (seek), so long timelines keep exact boundaries.
    void advanceTo(double seconds) {
        if (bySeconds_) seek(seconds);
        else update(fraction(seconds));
    }

    void start(Node* target) override;
    double step(double dt) override;
    double elapsed() const { return elapsed_; }
    FiniteAction* reverse() const override = 0;
    FiniteAction* clone() const override = 0;

protected:
    // A negative or NaN duration becomes 0.
    explicit FiniteAction(double duration) { setDuration(duration); }
    void setDuration(double d) {
        duration_ = d > 0 ? d : 0;
        inverse_ = duration_ > 0 ? 1 / duration_ : 0;
    }
    // Exactly 1 at the end (and for zero-length actions), so every action lands on its end state.
    double fraction(double seconds) const {
        return seconds == duration_ || duration_ == 0 ? 1.0 : seconds * inverse_;
    }
    // Composites set bySeconds_ and override seek.
    virtual void seek(double seconds) { update(fraction(seconds)); }
    bool bySeconds_ = false;
    double duration_ = 0;
    double inverse_ = 0;
    double elapsed_ = 0;
};

}  // namespace eng
