#pragma once
// Timed actions. An action runs on one target node through the action manager.
// Time contract: step(dt) consumes the time the action still needs and returns what is left
// over once it is done (0 while it still runs), so sequences hand leftovers on exactly.
// Finite actions are also driven by update(t), t the fraction of their duration (eases may
// pass values outside [0, 1]).
#include <limits>
#include <vector>

#include "engine/actions/action_slabs.hpp"
#include "engine/base/ref.hpp"

namespace eng {

class Node;

// A finite action counts as finished this close to its end, so a call due at exactly 2 s fires
// on the frame whose summed dt reaches 2 s up to rounding.
inline constexpr double kActionTimeSlack = 1e-9;

class FiniteAction;

// The leaf that alone changes the node for a while, found through seq, repeat and forever. Its
// local time is the running action's clock minus off[0], then off[1], off[2] (subtracted in
// that order, as the composites do, so the result is bit for bit the same); it stays current
// while the clock is below `end`. The action manager keeps one per running action.
struct ActionLane {
    static constexpr int kDepth = 3;
    // Ends come this much early, so rounding between the clock and the members' own times never
    // lets the lane run past a boundary: the last frames before it take the full path.
    static constexpr double kMargin = 1e-6;

    FiniteAction* leaf = nullptr;
    double scale = 0;  // the leaf's 1 / duration
    double off[kDepth] = {0, 0, 0};
    double end = std::numeric_limits<double>::infinity();
    int depth = 0;

    // localEnd: where the current member ends, in the time of the level reached so far.
    void limit(double localEnd) {
        double base = 0;
        for (int i = 0; i < depth; ++i) base += off[i];
        double e = base + localEnd - kActionTimeSlack - kMargin;
        if (e < end) end = e;
    }
    bool push(double offset) {
        if (depth == kDepth) return false;
        off[depth++] = offset;
        return true;
    }
};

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

    // Actions live in the action slabs (see action_slabs.hpp); released, never deleted by hand.
    static void* operator new(std::size_t bytes) { return detail::allocateAction(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { detail::freeAction(p, bytes); }

    Node* target() const { return target_; }
    bool isRunning() const { return running_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;
    // The lane of a running top-level action as it stands after a full step (false: none).
    virtual bool findTopLane(ActionLane&) { return false; }
    // Fields ordered to pack into the base's padding; a lane step reads only the first line.
    int tag_ = -1;
    Node* target_ = nullptr;
    double elapsed_ = 0;
    bool running_ = false;
    bool done_ = false;

private:
    friend class ActionManager;
    bool managed_ = false;      // held by the action manager (running or pending)
    bool startedHere_ = false;  // started by the manager (not pending any more)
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

    // Extends the lane through this action as it stands now: a plain action is the leaf itself;
    // seq and repeat add their current member's offset and end; others end the search (false).
    virtual bool findLane(ActionLane& lane);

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
    bool findTopLane(ActionLane& lane) override;
    bool bySeconds_ = false;
    double duration_ = 0;
    double inverse_ = 0;
};

}  // namespace eng
