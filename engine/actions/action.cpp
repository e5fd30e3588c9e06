/*
 * Keeps an action's clock: start resets it, step advances it and hands back unused time, and the
 * lane searches tell the manager when it may update the leaf directly.
 */
#include "engine/actions/action.hpp"

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    running_ = true;
}

void Action::stop() {
    running_ = false;
    target_ = nullptr;
}

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double FiniteAction::step(double dt) {
    if (done_ || !running_) [[unlikely]]
        return dt;
    elapsed_ += dt;
    // With duration 2, elapsed 1.9 and dt 0.3, the action lands exactly on 2 and returns 0.2.
    if (elapsed_ >= duration_ - kActionTimeSlack) {
        done_ = true;
        advanceTo(duration_);
        return elapsed_ > duration_ ? elapsed_ - duration_ : 0;
    }
    advanceTo(elapsed_);
    return 0;
}

bool FiniteAction::findLane(ActionLane& lane) {
    // Instants fire on their own terms; zero-length actions never stay current.
    if (bySeconds_ || duration_ <= 0 || !running_) return false;
    lane.leaf = this;
    lane.scale = inverse_;
    return true;
}

bool FiniteAction::findTopLane(ActionLane& lane) {
    if (done_ || !running_) return false;
    // Ends the lane just before the duration, so the finishing frame goes through step, which sets
    // done_.
    lane.limit(duration_);
    return findLane(lane);
}

}  // namespace eng
