// seq, spawn, repeat and forever. Every composite checks after each member call whether a
// callback stopped it, and returns at once if so.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/actions/made.hpp"
#include "engine/base/log.hpp"

namespace eng {
namespace {

// A member's own time; within the slack of its end it is exactly its end, so it lands there.
double localTime(double seconds, double begin, double duration) {
    double t = seconds - begin;
    return std::abs(t - duration) <= kActionTimeSlack ? duration : t;
}

// Calls add(member) for each non-null member of the list, in order.
template <class Add>
void collect(const char* what, FiniteAction* const* list, std::size_t n, Add add) {
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i]) add(list[i]);
        else log("%s: null member skipped", what);
    }
}

// Members run one after another; each starts when reached, at the time the previous one ended.
class Sequence final : public FiniteAction {
public:
    // Built straight from the list: scenes build many short sequences mid-song.
    Sequence(FiniteAction* const* list, std::size_t n) : FiniteAction(0) {
        members_.reserve(n);
        double t = 0;
        collect("seq", list, n, [&](FiniteAction* m) {
            double begin = t;
            t += m->duration();
            members_.push_back({m, begin, t, false});
        });
        setDuration(t);
        bySeconds_ = true;
    }

    void start(Node* target) override {
        FiniteAction::start(target);
        current_ = 0;
        for (auto& m : members_) m.started = false;
        curStarted_ = false;
        if (!members_.empty()) cache();
    }

    void stop() override {
        if (!members_.empty()) {
            Member& m = members_[current_];
            if (m.started && m.action->isRunning()) m.action->stop();
        }
        FiniteAction::stop();
    }

    void update(double t) override { seek(t * duration_); }

    // Until the current member ends, a step only advances it.
    bool findLane(ActionLane& lane) override {
        if (!running_ || !curStarted_ || !cur_) return false;
        if (!curLast_) lane.limit(curEnd_);
        return lane.push(curBegin_) && cur_->findLane(lane);
    }

    FiniteAction* reverse() const override {
        std::vector<FiniteAction*> rev;
        for (auto it = members_.rbegin(); it != members_.rend(); ++it) rev.push_back(it->action->reverse());
        return act::seq(rev);
    }
    FiniteAction* clone() const override {
        std::vector<FiniteAction*> copy;
        for (const auto& m : members_) copy.push_back(m.action->clone());
        return act::seq(copy);
    }

protected:
    void seek(double seconds) override {
        // Most steps stay inside the current member: no walk over the member list.
        if (running_ && curStarted_ && (curLast_ || seconds < curEnd_ - kActionTimeSlack)) [[likely]] {
            cur_->advanceTo(localTime(seconds, curBegin_, curDuration_));
            return;
        }
        if (!running_ || members_.empty()) return;
        const std::size_t last = members_.size() - 1;
        for (;;) {
            Member& m = members_[current_];
            if (!m.started) {
                m.started = true;
                curStarted_ = true;
                m.action->start(target_);
            }
            if (current_ == last || seconds < m.end - kActionTimeSlack) break;
            // Finished: land on its end state; the next member takes the leftover time.
            m.action->advanceTo(m.action->duration());
            if (!running_) return;
            if (m.action->isRunning()) m.action->stop();
            ++current_;
            cache();
        }
        // Under eases the time may run before the current member's start: it gets a negative time.
        Member& m = members_[current_];
        m.action->advanceTo(localTime(seconds, m.begin, m.action->duration()));
    }

private:
    struct Member {
        RefPtr<FiniteAction> action;
        double begin, end;  // seconds from the sequence's start
        bool started;
    };
    // A copy of the current member's entry, kept beside the hot fields.
    void cache() {
        const Member& m = members_[current_];
        cur_ = m.action.get();
        curBegin_ = m.begin;
        curEnd_ = m.end;
        curDuration_ = m.action->duration();
        curLast_ = current_ + 1 == members_.size();
        curStarted_ = m.started;
    }

    std::vector<Member> members_;
    std::size_t current_ = 0;
    FiniteAction* cur_ = nullptr;
    double curBegin_ = 0, curEnd_ = 0, curDuration_ = 0;
    bool curLast_ = false, curStarted_ = false;
};

// Members run together; the longest decides the duration, shorter ones stop at their end.
class Spawn final : public FiniteAction {
public:
    Spawn(FiniteAction* const* list, std::size_t n) : FiniteAction(0) {
        members_.reserve(n);
        collect("spawn", list, n, [&](FiniteAction* m) { members_.push_back({m, false}); });
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (members_[i]->duration() > members_[longest_]->duration()) longest_ = i;
        setDuration(members_.empty() ? 0 : members_[longest_]->duration());
        bySeconds_ = true;
    }

    void start(Node* target) override {
        FiniteAction::start(target);
        for (auto& m : members_) m.finished = false;
        for (auto& m : members_) m->start(target);
    }

    void stop() override {
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (!members_[i].finished && members_[i]->isRunning()) members_[i]->stop();
        FiniteAction::stop();
    }

    void update(double t) override { seek(t * duration_); }

    FiniteAction* reverse() const override;
    FiniteAction* clone() const override;

protected:
    void seek(double seconds) override {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (!running_) return;
            if (members_[i].finished) continue;
            FiniteAction* m = members_[i].action.get();
            if (i != longest_ && seconds >= m->duration() - kActionTimeSlack) {
                m->advanceTo(m->duration());
                if (!running_) return;
                members_[i].finished = true;
                if (m->isRunning()) m->stop();
            } else {
                m->advanceTo(seconds);
            }
        }
    }

private:
    // A member and whether it has reached its end in the current run (one allocation for both).
    struct Member {
        RefPtr<FiniteAction> action;
        bool finished;
        FiniteAction* operator->() const { return action.get(); }
    };
    std::vector<Member> members_;
    std::size_t longest_ = 0;
};

FiniteAction* Spawn::reverse() const {
    // A shorter member ended early, so reversed it starts late.
    std::vector<FiniteAction*> rev;
    for (const auto& m : members_) {
        double wait = duration_ - m->duration();
        rev.push_back(wait > 0 ? act::seq({act::delay(wait), m->reverse()}) : m->reverse());
    }
    return act::spawn(rev);
}

FiniteAction* Spawn::clone() const {
    std::vector<FiniteAction*> copy;
    for (const auto& m : members_) copy.push_back(m->clone());
    return act::spawn(copy);
}

// Runs its inner action n times, restarting it for every loop.
class Repeat final : public FiniteAction {
public:
    Repeat(int times, FiniteAction* inner)
        : FiniteAction(times > 0 ? times * inner->duration() : 0), inner_(inner), d_(inner->duration()),
          times_(std::max(times, 0)) {
        bySeconds_ = true;
    }

    void start(Node* target) override {
        FiniteAction::start(target);
        setLoop(0);
        if (times_ > 0) inner_->start(target);
    }

    void stop() override {
        if (inner_->isRunning()) inner_->stop();
        FiniteAction::stop();
    }

    void update(double t) override { seek(t * duration_); }

    bool findLane(ActionLane& lane) override {
        if (!running_ || loop_ >= times_ || d_ <= 0) return false;
        if (!lastLoop_) lane.limit((loop_ + 1) * d_);
        return lane.push(loopBegin_) && inner_->findLane(lane);
    }

    FiniteAction* reverse() const override { return act::repeat(times_, inner_->reverse()); }
    FiniteAction* clone() const override { return act::repeat(times_, inner_->clone()); }

protected:
    void seek(double seconds) override {
        if (!running_ || loop_ >= times_) return;
        const double d = d_;
        if (d <= 0) {
            // Zero-length loops all run at once.
            for (;;) {
                inner_->advanceTo(0);
                if (!running_) return;
                if (inner_->isRunning()) inner_->stop();
                setLoop(loop_ + 1);
                if (loop_ >= times_) return;
                inner_->start(target_);
            }
        }
        while (!lastLoop_ && seconds >= nextBoundary_) {
            inner_->advanceTo(d);
            if (!running_) return;
            if (inner_->isRunning()) inner_->stop();
            setLoop(loop_ + 1);
            inner_->start(target_);
        }
        inner_->advanceTo(localTime(seconds, loopBegin_, d));
    }

private:
    // The loop's start and the time at which it counts as finished, computed once per loop.
    void setLoop(int loop) {
        loop_ = loop;
        lastLoop_ = loop_ + 1 >= times_;
        loopBegin_ = loop_ * d_;
        nextBoundary_ = (loop_ + 1) * d_ - kActionTimeSlack;
    }

    RefPtr<FiniteAction> inner_;
    double d_;  // the inner duration, fixed at creation
    double loopBegin_ = 0, nextBoundary_ = 0;
    int times_;
    int loop_ = 0;
    bool lastLoop_ = false;
};

// Runs its inner action again and again; a zero-length one once per frame.
class Forever final : public Action {
public:
    explicit Forever(FiniteAction* inner) : inner_(inner), d_(inner->duration()) {}

    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        loop_ = 0;
        begin_ = 0;
        fresh_ = true;
        inner_->start(target);
    }

    void stop() override {
        if (inner_->isRunning()) inner_->stop();
        Action::stop();
    }

    double step(double dt) override {
        if (!running_) return 0;
        const double d = d_;
        if (d <= 0) {
            if (!fresh_) inner_->start(target_);
            fresh_ = false;
            inner_->advanceTo(0);
            if (running_ && inner_->isRunning()) inner_->stop();
            return 0;
        }
        elapsed_ += dt;
        // Within the current loop: the common case.
        if (elapsed_ - begin_ < d - kActionTimeSlack) [[likely]] {
            inner_->advanceTo(elapsed_ - begin_);
            return 0;
        }
        for (int loops = 0;; ++loops) {
            double begin = loop_ * d;
            if (elapsed_ - begin < d - kActionTimeSlack) {
                inner_->advanceTo(elapsed_ - begin);
                return 0;
            }
            if (loops == kMaxLoopsPerStep) {
                log("forever: %d loops of %g s in one step; the rest of the time is dropped", loops, d);
                elapsed_ = begin;
                inner_->advanceTo(0);
                return 0;
            }
            inner_->advanceTo(d);
            if (!running_) return 0;
            if (inner_->isRunning()) inner_->stop();
            ++loop_;
            begin_ = loop_ * d;
            inner_->start(target_);
        }
    }

    Action* reverse() const override { return act::forever(inner_->reverse()); }
    Action* clone() const override { return act::forever(inner_->clone()); }

protected:
    bool findTopLane(ActionLane& lane) override {
        if (!running_ || d_ <= 0) return false;
        lane.push(begin_);
        lane.limit(d_);
        return inner_->findLane(lane);
    }

private:
    static constexpr int kMaxLoopsPerStep = 1000;
    RefPtr<FiniteAction> inner_;
    double d_;  // the inner duration, fixed at creation
    double loop_ = 0;  // loops completed (a double so loop_ * d needs no conversion)
    double begin_ = 0;  // loop_ * d, the current loop's start
    bool fresh_ = true;
};

}  // namespace

namespace act {

A seq(std::initializer_list<A> members) { return made<Sequence>(members.begin(), members.size()); }
A seq(const std::vector<A>& members) { return made<Sequence>(members.data(), members.size()); }
A spawn(std::initializer_list<A> members) { return made<Spawn>(members.begin(), members.size()); }
A spawn(const std::vector<A>& members) { return made<Spawn>(members.data(), members.size()); }

A after(double t, A action) { return t > 0 ? seq({delay(t), action}) : action; }
A yoyo(int times, A there, A back) { return repeat(times, seq({there, back})); }

A repeat(int times, A action) {
    if (!action) {
        log("repeat: null action");
        return delay(0);
    }
    return made<Repeat>(times, action);
}

Action* forever(A action) {
    if (!action) {
        log("forever: null action");
        return delay(0);
    }
    return made<Forever>(action);
}

}  // namespace act
}  // namespace eng
