#include "engine/director/scheduler.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nodes/node.hpp"

namespace eng {

namespace {
struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    double interval;
    double accumulated = 0;  // towards the next call; keeps the remainder
    double sinceCall = 0;    // handed to fn
    bool alive = true;
    bool skipUpdate = false;  // made after the frame's clock moved: its time starts next update
};
}  // namespace

struct Scheduler::Impl {
    // Heap cells so that a callback's own timer stays put while others are added.
    std::vector<std::unique_ptr<Timer>> timers;
    std::unordered_map<const Node*, int> liveByTarget;
    bool updating = false;
    bool frameStarted = false;  // between beginFrame and the update
    bool hasDead = false;

    Timer* find(const Node* target, const std::string& key) const {
        auto it = liveByTarget.find(target);
        if (it == liveByTarget.end()) return nullptr;
        for (auto& t : timers)
            if (t->alive && t->target == target && t->key == key) return t.get();
        return nullptr;
    }

    // The target's reference goes to the pool, not away at once: the caller may be a method
    // of that very node (cleanup, a timer callback) that still runs.
    void kill(Timer& t) {
        t.alive = false;  // the function itself goes at compaction: it may be running now
        hasDead = true;
        auto it = liveByTarget.find(t.target);
        if (it != liveByTarget.end() && --it->second == 0) liveByTarget.erase(it);
        t.target->autorelease();
    }

    void compact() {
        if (!hasDead || updating) return;
        std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return !t->alive; });
        hasDead = false;
    }
};

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval) {
    if (!target || !fn) return;
    double seconds = interval > 0 ? interval : 0;
    if (Timer* existing = impl_->find(target, key)) {
        existing->interval = seconds;
        return;
    }
    target->retain();
    impl_->timers.push_back(std::make_unique<Timer>(Timer{target, key, std::move(fn), seconds}));
    impl_->timers.back()->skipUpdate = impl_->frameStarted;
    ++impl_->liveByTarget[target];
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = impl_->find(target, key)) {
        impl_->kill(*t);
        impl_->compact();
    }
}

void Scheduler::unscheduleAll(Node* target) {
    if (!impl_->liveByTarget.count(target)) return;
    for (auto& t : impl_->timers)
        if (t->alive && t->target == target) impl_->kill(*t);
    impl_->compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->find(target, key) != nullptr;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto& entry : impl_->liveByTarget) n += static_cast<std::size_t>(entry.second);
    return n;
}

void Scheduler::forEachTarget(const std::function<void(const Node*)>& visit) const {
    for (auto& entry : impl_->liveByTarget)
        if (entry.second > 0) visit(entry.first);
}

void Scheduler::beginFrame() { impl_->frameStarted = true; }

void Scheduler::update(double dt) {
    if (impl_->updating) return;  // a callback stepping the loop again would fire timers twice
    impl_->updating = true;
    impl_->frameStarted = false;
    // Only the timers that existed when the frame began; later ones start counting next frame.
    const std::size_t count = impl_->timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = impl_->timers[i].get();
        if (!t->alive || std::exchange(t->skipUpdate, false)) continue;
        if (!t->target->isRunning() || t->target->isPaused()) continue;
        t->accumulated += dt;
        t->sinceCall += dt;
        // The tolerance absorbs rounding: intervals are floats (0.2f > 0.2) and summed frame
        // times fall short (30 x 1/60 < 0.5).
        if (t->accumulated + 1e-6 < t->interval) continue;
        t->accumulated = std::max(0.0, t->accumulated - t->interval);
        float since = static_cast<float>(t->sinceCall);
        t->sinceCall = 0;
        t->fn(since);
    }
    impl_->updating = false;
    impl_->compact();
}

void Scheduler::clear() {
    for (auto& t : impl_->timers)
        if (t->alive) impl_->kill(*t);
    impl_->frameStarted = false;
    impl_->compact();
}

}  // namespace eng
