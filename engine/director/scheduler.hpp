#pragma once
// Scheduled functions per node. The first call comes one interval after scheduling; a timer
// fires when its accumulated time reaches the interval, keeps the remainder, at most once a
// frame (interval 0: every frame). Timers of a node that is not running, or paused, wait.
// The scheduler retains each target while it has timers; Node::cleanup unschedules.
#include <cstddef>
#include <functional>
#include <string>

namespace eng {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    // Interval in seconds. Scheduling a key that is already scheduled only updates its interval.
    // fn gets the seconds since its previous call (or since it was scheduled).
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval);
    void unschedule(Node* target, const std::string& key);  // nothing when not scheduled
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t timerCount() const;  // live timers of every target
    // Each target with a live timer (for checks and tools).
    void forEachTarget(const std::function<void(const Node*)>& visit) const;

    // The frame's clock has moved: timers scheduled from now until this frame's update (by input
    // handlers, which run first) first count time in the next update, like those scheduled
    // during or after it.
    void beginFrame();
    // Timers scheduled during an update first count time in the next one.
    void update(double dt);
    void clear();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
