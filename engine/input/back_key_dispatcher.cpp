/*
 * Counts back key presses as they arrive and hands them to the registered delegates when
 * deliverQueued() runs. The press count sits behind a mutex, so queueBack() may come from another
 * thread; the delegate list, the delivery depth and the enabled flag are not locked and belong to
 * the delivering thread. Delegates may add or remove entries while being called: a delivery walks
 * a copy of the list, and removals are marked first and erased afterwards.
 */
#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/node.hpp"

namespace eng {

namespace {

// More presses than this in one frame are a stuck key or a flood, not a user.
constexpr int kMaxQueuedPresses = 8;

// Held by shared pointer, so a removal marked in the main list is also seen in the copy being
// walked. A null owner means the delegate is not tied to a node.
struct BackEntry {
    BackKeyDelegate* delegate = nullptr;
    Node* owner = nullptr;
    bool removed = false;
};

}  // namespace

struct BackKeyDispatcher::Impl {
    std::mutex queueMutex;
    int queued = 0;
    bool overflowLogged = false;
    std::vector<std::shared_ptr<BackEntry>> entries;
    int dispatching = 0;

    void compact() { std::erase_if(entries, [](const auto& e) { return e->removed; }); }
};

BackKeyDispatcher& BackKeyDispatcher::instance() {
    static BackKeyDispatcher dispatcher;
    return dispatcher;
}

BackKeyDispatcher::BackKeyDispatcher() : impl_(std::make_unique<Impl>()) {}
BackKeyDispatcher::~BackKeyDispatcher() = default;

void BackKeyDispatcher::addDelegate(BackKeyDelegate* d, Node* owner) {
    if (!d) return;
    // An entry marked removed does not count as present, so a delegate removed during a delivery
    // can be added again at once, as a new entry.
    for (auto& e : impl_->entries)
        if (e->delegate == d && !e->removed) return;
    auto entry = std::make_shared<BackEntry>();
    entry->delegate = d;
    entry->owner = owner;
    // Appended even during a delivery; the delivery walks only the entries it started with.
    impl_->entries.push_back(std::move(entry));
}

void BackKeyDispatcher::forEachOwner(const std::function<void(const Node*)>& visit) const {
    for (const auto& e : impl_->entries)
        if (!e->removed) visit(e->owner);
}

void BackKeyDispatcher::removeDelegate(const void* d) {
    for (auto& e : impl_->entries)
        if (e->delegate == d) e->removed = true;
    // During a delivery the marked entry stays until deliverQueued() compacts the list at its end.
    if (impl_->dispatching == 0) impl_->compact();
}

void BackKeyDispatcher::removeAllDelegates() {
    for (auto& e : impl_->entries) e->removed = true;
    if (impl_->dispatching == 0) impl_->entries.clear();
    std::lock_guard lock(impl_->queueMutex);
    impl_->queued = 0;
}

void BackKeyDispatcher::queueBack() {
    std::lock_guard lock(impl_->queueMutex);
    if (impl_->queued >= kMaxQueuedPresses) {
        // Logs only the first press dropped since the last delivery, which clears the flag: ten
        // presses leave eight queued and one log line.
        if (!impl_->overflowLogged) log("back key: %d presses in one frame, dropping the rest", kMaxQueuedPresses);
        impl_->overflowLogged = true;
        return;
    }
    ++impl_->queued;
}

void BackKeyDispatcher::deliverQueued() {
    Impl& im = *impl_;
    // A delegate that calls back into this gets no nested delivery; presses queued meanwhile wait
    // for the next call.
    if (im.dispatching > 0) return;
    int presses = 0;
    {
        std::lock_guard lock(im.queueMutex);
        // The count is taken even while dispatch is off, so presses made in that time are
        // discarded rather than delivered later. The lock ends before any delegate runs, which
        // lets delegates call queueBack().
        presses = std::exchange(im.queued, 0);
        im.overflowLogged = false;
    }
    ++im.dispatching;
    for (int p = 0; p < presses && enabled_; ++p) {
        // Copied anew for each press, so a delegate added during the first press receives the
        // second.
        auto snapshot = im.entries;
        for (auto& e : snapshot) {
            if (!enabled_) break;
            // The removed mark is tested first, so the owner of a removed entry is not
            // dereferenced.
            if (e->removed || (e->owner && !e->owner->isRunning())) continue;
            e->delegate->keyBackClicked();
        }
    }
    --im.dispatching;
    im.compact();
}

void BackKeyDispatcher::setDispatchEvents(bool enabled) {
    enabled_ = enabled;
    if (enabled) return;
    std::lock_guard lock(impl_->queueMutex);
    impl_->queued = 0;
}

void BackKeyDispatcher::reset() {
    removeAllDelegates();
    enabled_ = true;
}

}  // namespace eng
