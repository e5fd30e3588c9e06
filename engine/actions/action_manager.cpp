#include "engine/actions/action_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/actions/action.hpp"
#include "engine/base/log.hpp"
#include "engine/nodes/node.hpp"

namespace eng {
namespace {

// One cache line; whether the action has started is kept in the action (startedHere_).
struct Slot {
    ActionLane lane;  // valid while end > -inf: where the next steps may go straight to the leaf
    Action* action;   // null once removed; compacted when nothing iterates
};

constexpr double kNoLane = -std::numeric_limits<double>::infinity();

Slot newSlot(Action* a) {
    Slot s{ActionLane{}, a};
    s.lane.end = kNoLane;
    return s;
}

static_assert(sizeof(Slot) == 64);

}  // namespace

// A target's actions; the node points at it while it exists.
struct ActionEntry {
    Node* node;  // retained while the entry exists
    std::vector<Slot> slots;
    int pending = 0;
};

namespace {

using Entry = ActionEntry;

// Emptied entries kept with their slot capacity for the next targets, so a scene that keeps
// starting actions on fresh nodes does not allocate for the bookkeeping.
constexpr std::size_t kSpareEntries = 256;

// Starting is bounded so that callbacks that keep starting actions cannot hang a frame.
constexpr int kMaxStartsPerFrame = 100000;

bool steppable(const Node* n) { return n->isRunning() && !n->isPaused(); }

}  // namespace

struct ActionManager::Impl {
    static bool started(const Slot& s) { return s.action->startedHere_; }
    static bool live(const Slot& s) {
        return s.action && (!started(s) || (s.action->isRunning() && !s.action->isDone()));
    }

    std::vector<Entry*> entries;  // in the order targets got their first action
    std::vector<Entry*> spare;    // emptied entries for reuse
    std::vector<Entry*> dying;    // compaction's scratch list
    int busy = 0;  // while iterating, removals only null their slot
    bool dirty = false;
    // Removed while iterating: released at compaction, so a stepping action stays alive.
    std::vector<Action*> graveyard;
    int pending = 0;

    // The targets' data is scattered over the heap: while target t steps, the next targets'
    // entries, nodes, actions and current leaves are fetched, a stage further each (entry, then
    // slots and node, then actions and leaves).
    // An asm prefetch on x86, since GCC drops __builtin_prefetch of values loaded only for it.
    // Null or stale addresses are harmless: a prefetch never faults.
    static void prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
        __builtin_prefetch(p);
#endif
    }
    void prefetchAhead(std::size_t t) const {
        const std::size_t n = entries.size();
        if (t + 3 < n) prefetch(entries[t + 3]);
        if (t + 2 < n) {
            const Entry* e = entries[t + 2];
            prefetch(e->slots.data());
            prefetch(e->node);
        }
        if (t + 1 < n)
            for (const Slot& s : entries[t + 1]->slots) {
                prefetch(s.action);
                prefetch(s.lane.leaf);
            }
    }

    static Entry* find(const Node* n) { return n->actionEntry_; }

    Entry* newEntry(Node* n) {
        Entry* e;
        if (spare.empty()) {
            e = new Entry{n, {}};
        } else {
            e = spare.back();
            spare.pop_back();
            e->node = n;
        }
        n->actionEntry_ = e;
        n->retain();
        entries.push_back(e);
        return e;
    }

    // The node's last action has left: the entry goes to the spares, the node is let go.
    void retire(Entry* e) {
        Node* node = e->node;
        e->node = nullptr;
        e->pending = 0;
        if (spare.size() < kSpareEntries) spare.push_back(e);
        else delete e;
        node->release();
    }

    void removeSlot(Entry* e, std::size_t i) {
        Slot s = e->slots[i];
        e->slots[i].action = nullptr;
        if (!started(s)) --e->pending, --pending;
        dirty = true;
        s.action->managed_ = false;
        s.action->startedHere_ = false;
        if (s.action->isRunning()) s.action->stop();
        if (busy) graveyard.push_back(s.action);
        else s.action->release();
    }

    // Most frames of a running action only advance one leaf; inside the lane's window the full
    // step would do exactly this: advance the clock and hand the leaf its local time.
    static bool stepOnLane(const ActionLane& l, Action* a, double dt) {
        double e = a->elapsed_ + dt;
        if (!(e < l.end)) return false;
        a->elapsed_ = e;
        l.leaf->update((((e - l.off[0]) - l.off[1]) - l.off[2]) * l.scale);
        return true;
    }

    // After a full step or a start: where the action stands now.
    static void refreshLane(Slot& s, Action* a) {
        ActionLane l;
        if (a->findTopLane(l) && l.leaf) s.lane = l;
        else s.lane.end = kNoLane;
    }

    // A full step or start left the action in slot i: finished ones leave at once, the rest get
    // a fresh lane.
    void afterFullStep(Entry* e, std::size_t i, Action* a) {
        if (e->slots[i].action != a) return;
        if (a->isDone() || !a->isRunning()) removeSlot(e, i);
        else refreshLane(e->slots[i], a);
    }

    // Steps or starts finished the action in slot i: it leaves at once.
    void settle(Entry* e, std::size_t i, Action* a) {
        if (e->slots[i].action == a && (a->isDone() || !a->isRunning())) removeSlot(e, i);
    }

    void compact() {
        while (dirty && busy == 0) {
            dirty = false;
            ++busy;  // a release below may run code that stops or adds actions
            while (!graveyard.empty()) {
                Action* a = graveyard.back();
                graveyard.pop_back();
                a->release();
            }
            // Empty entries leave in one pass (order kept); their nodes are released after it,
            // since a release may run code that adds to the entries.
            auto kept = std::remove_if(entries.begin(), entries.end(), [this](Entry* e) {
                auto& s = e->slots;
                s.erase(std::remove_if(s.begin(), s.end(), [](const Slot& x) { return !x.action; }), s.end());
                if (!s.empty()) return false;
                e->node->actionEntry_ = nullptr;  // an action added during the releases gets a new entry
                dying.push_back(e);
                return true;
            });
            entries.erase(kept, entries.end());
            for (std::size_t i = 0; i < dying.size(); ++i) retire(dying[i]);
            dying.clear();
            --busy;
        }
    }
};

ActionManager& ActionManager::instance() {
    static ActionManager m;
    return m;
}

ActionManager::ActionManager() : impl_(new Impl) {
    impl_->spare.reserve(kSpareEntries);
}

ActionManager::~ActionManager() {
    // At process exit other singletons may already be gone, so anything still held is left to
    // the OS rather than released now; tests clear the manager first.
    if (!impl_->entries.empty()) return;
    for (Entry* e : impl_->spare) delete e;
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager: addAction with a null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->managed_) {
        log("ActionManager: action already runs on a node; ignored");
        return;
    }
    action->managed_ = true;
    action->retain();
    Entry* e = impl_->find(target);
    if (!e) e = impl_->newEntry(target);
    e->slots.push_back(newSlot(action));
    ++e->pending;
    ++impl_->pending;
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    auto search = [&](Entry* e) {
        for (std::size_t i = 0; i < e->slots.size(); ++i)
            if (e->slots[i].action == action) {
                impl_->removeSlot(e, i);
                return true;
            }
        return false;
    };
    Entry* own = action->target() ? impl_->find(action->target()) : nullptr;
    if (!own || !search(own))
        for (std::size_t i = 0; i < impl_->entries.size(); ++i)
            if (search(impl_->entries[i])) break;
    impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = target ? impl_->find(target) : nullptr;
    if (!e) return;
    ++impl_->busy;
    for (std::size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action) impl_->removeSlot(e, i);
    --impl_->busy;
    impl_->compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = target && tag != -1 ? impl_->find(target) : nullptr;
    if (!e) return;
    for (std::size_t i = 0; i < e->slots.size(); ++i)
        if (Impl::live(e->slots[i]) && e->slots[i].action->tag() == tag) {
            impl_->removeSlot(e, i);
            break;
        }
    impl_->compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Entry* e = target && tag != -1 ? impl_->find(target) : nullptr;
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (Impl::live(s) && s.action->tag() == tag) return s.action;
    return nullptr;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    Entry* e = target ? impl_->find(target) : nullptr;
    if (!e) return 0;
    return int(std::count_if(e->slots.begin(), e->slots.end(), Impl::live));
}

void ActionManager::update(double dt) {
    if (!std::isfinite(dt) || dt < 0) {
        log("ActionManager: frame time %g treated as 0", dt);
        dt = 0;
    }
    Impl& m = *impl_;
    // Entries and removed actions are only released at compaction, so targets and actions stay
    // alive while they step. Indices, not iterators: callbacks may add targets and actions.
    ++m.busy;
    for (std::size_t t = 0; t < m.entries.size(); ++t) {
        m.prefetchAhead(t);
        Entry* e = m.entries[t];
        Node* node = e->node;
        // The slots are read afresh after every step: a callback may add to them.
        for (std::size_t i = 0; i < e->slots.size() && steppable(node); ++i) {
            const Slot& s = e->slots[i];
            Action* a = s.action;
            if (!a) [[unlikely]]
                continue;
            // Only a started action has a lane.
            if (a->running_ && Impl::stepOnLane(s.lane, a, dt)) [[likely]] {
                if (!a->running_) [[unlikely]]  // a node setter's override stopped it
                    m.settle(e, i, a);
                continue;
            }
            if (!a->startedHere_) continue;
            if (!a->running_) {  // stopped directly, not through the manager
                m.removeSlot(e, i);
                continue;
            }
            a->step(dt);
            m.afterFullStep(e, i, a);
        }
    }
    --m.busy;
    m.compact();
}

void ActionManager::startPending() {
    Impl& m = *impl_;
    if (m.pending == 0) return;
    ++m.busy;
    int starts = 0;
    // Another pass while something started: its callbacks may have added to earlier targets.
    for (bool again = true; again && m.pending > 0;) {
        again = false;
        for (std::size_t t = 0; t < m.entries.size(); ++t) {
            Entry* e = m.entries[t];
            Node* node = e->node;
            for (std::size_t i = 0; i < e->slots.size() && e->pending > 0 && steppable(node); ++i) {
                Action* a = e->slots[i].action;
                if (!a || a->startedHere_) continue;
                if (++starts > kMaxStartsPerFrame) {
                    log("ActionManager: over %d actions started in one frame; the rest wait", kMaxStartsPerFrame);
                    --m.busy;
                    m.compact();
                    return;
                }
                a->startedHere_ = true;
                --e->pending;
                --m.pending;
                again = true;
                a->start(node);
                a->step(0);  // the start state, and any leading instants
                m.afterFullStep(e, i, a);
            }
        }
    }
    --m.busy;
    m.compact();
}

std::size_t ActionManager::targetCount() const {
    return std::size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const Entry* e) {
        return std::any_of(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action != nullptr; });
    }));
}

void ActionManager::forEachTarget(const std::function<void(const Node*)>& visit) const {
    for (const Entry* e : impl_->entries)
        if (std::any_of(e->slots.begin(), e->slots.end(), [](const Slot& s) { return Impl::live(s); })) visit(e->node);
}

void ActionManager::clear() {
    Impl& m = *impl_;
    ++m.busy;
    for (std::size_t t = 0; t < m.entries.size(); ++t)
        for (std::size_t i = 0; i < m.entries[t]->slots.size(); ++i)
            if (m.entries[t]->slots[i].action) m.removeSlot(m.entries[t], i);
    --m.busy;
    m.compact();
}

}  // namespace eng
