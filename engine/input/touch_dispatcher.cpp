/*
 * Turns touches queued by the host or by scripts into calls on registered delegates. Events wait
 * in a mutex-guarded queue until deliverQueued takes them, groups them by phase into sets and
 * passes the sets to dispatch, which asks the targeted handlers first and hands what was not
 * swallowed to the standard ones. Touches in progress stay in a live list, so an id maps to the
 * same Touch object from began to ended or cancelled. Handler changes made from inside a callback
 * are parked and applied when the dispatch is over.
 */
#include "engine/input/touch_dispatcher.hpp"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/gl_view.hpp"

namespace eng {

namespace {

// Through the director's view (else the shared one), so a frame of any size maps onto the
// design space as it is drawn.
Point throughTheView(float px, float py) {
    GLView* view = Director::instance().openGLView();
    return (view ? *view : GLView::sharedOpenGLView()).pixelsToPoints(px, py);
}

// One registration. Either standard or targeted is set, which decides the list it goes into; the
// record parked for a removal has neither and carries just the key.
struct Handler {
    // The delegate's address as seen through its interface type. With multiple inheritance that
    // can differ from the object's own address, so removal must pass the same interface pointer,
    // as Layer does with its static_cast.
    const void* key = nullptr;
    StandardTouchDelegate* standard = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    int priority = 0;
    bool swallows = false;
    Node* owner = nullptr;
    bool removed = false;
    std::vector<int> claimed;  // ids of the touches this targeted delegate took

    bool ownerRunning() const { return !owner || owner->isRunning(); }
    bool claims(int id) const { return std::find(claimed.begin(), claimed.end(), id) != claimed.end(); }
    void unclaim(int id) { std::erase(claimed, id); }
};

using HandlerPtr = std::shared_ptr<Handler>;

struct Event {
    TouchPhase phase;
    int id;
    Point where;
    bool pixels;
};

}  // namespace

struct TouchDispatcher::Impl {
    // Guards queue and overflowLogged alone. The handler lists, the live touches and toPoint have
    // no lock, so they must be used from the delivering thread only.
    mutable std::mutex queueMutex;
    std::vector<Event> queue;
    bool overflowLogged = false;

    std::vector<HandlerPtr> targeted, standard;
    std::vector<std::pair<HandlerPtr, bool>> pending;  // (handler, add) applied after dispatch
    // Above zero while dispatch is calling delegates; targeted and standard must not change size
    // then, because dispatch walks them by index.
    int dispatching = 0;

    std::vector<RefPtr<Touch>> live;
    bool liveCapLogged = false;
    std::function<Point(float, float)> toPoint = throughTheView;

    Touch* findLive(int id) const {
        for (const auto& t : live)
            if (t->id() == id) return t.get();
        return nullptr;
    }
    void dropLive(int id) {
        std::erase_if(live, [id](const RefPtr<Touch>& t) { return t->id() == id; });
    }

    static bool hasKey(const std::vector<HandlerPtr>& list, const void* key) {
        return std::any_of(list.begin(), list.end(), [key](const HandlerPtr& h) { return h->key == key; });
    }

    // Keeps the list sorted by ascending priority: with -128, 0, 0 present, a new -64 goes to
    // index 1 and a new 0 to index 3. A key already listed is ignored and keeps its old priority.
    void insert(const HandlerPtr& h) {
        auto& list = h->targeted ? targeted : standard;
        if (hasKey(list, h->key)) return;
        // After every handler of the same priority: first come, first served.
        auto at = std::upper_bound(list.begin(), list.end(), h->priority,
                                   [](int p, const HandlerPtr& o) { return p < o->priority; });
        list.insert(at, h);
    }

    void erase(const void* key) {
        auto match = [key](const HandlerPtr& h) { return h->key == key; };
        std::erase_if(targeted, match);
        std::erase_if(standard, match);
    }

    void add(const HandlerPtr& h) {
        if (dispatching > 0) pending.emplace_back(h, true);
        else insert(h);
    }

    void remove(const void* key) {
        if (dispatching == 0) {
            erase(key);
            return;
        }
        // Silence it at once; the list itself changes after the dispatch.
        for (auto* list : {&targeted, &standard})
            for (auto& h : *list)
                if (h->key == key) h->removed = true;
        // The marker goes behind earlier additions in pending, so add then remove ends
        // unregistered, and remove then add ends registered.
        auto pendingHandler = std::make_shared<Handler>();
        pendingHandler->key = key;
        pending.emplace_back(pendingHandler, false);
    }

    void applyPending() {
        auto ops = std::move(pending);
        pending.clear();
        for (auto& [h, isAdd] : ops) {
            if (isAdd) {
                erase(h->key);  // a removal earlier in the same dispatch marked the old entry
                insert(h);
            } else {
                erase(h->key);
            }
        }
    }

    void enqueue(const Event& event);
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    void cancelLive();
};

// Delivers one set of touches of a single phase. Targeted handlers are asked touch by touch,
// standard ones get the remainder as a whole: with touches 1 and 2 and a targeted handler that
// swallows 1, the standard delegates see {2}.
void TouchDispatcher::Impl::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    ++dispatching;
    std::vector<Touch*> rest = touches;
    for (Touch* touch : touches) {
        for (std::size_t i = 0; i < targeted.size(); ++i) {
            HandlerPtr h = targeted[i];
            if (h->removed) continue;
            bool swallow = false;
            if (phase == TouchPhase::Began) {
                if (!h->ownerRunning()) continue;
                bool claimed = h->targeted->touchBegan(touch);
                // A delegate that removed itself during touchBegan gets no claim, though with
                // swallows set its answer still hides the touch from the others.
                if (claimed && !h->removed) h->claimed.push_back(touch->id());
                swallow = claimed && h->swallows;
            } else {
                if (!h->claims(touch->id())) continue;
                // Ended or cancelled closes the claim before the call, and even when the owner has
                // stopped running, so a later touch with the same id is not taken for one still
                // claimed.
                if (phase != TouchPhase::Moved) h->unclaim(touch->id());
                if (h->ownerRunning()) {
                    if (phase == TouchPhase::Moved) h->targeted->touchMoved(touch);
                    else if (phase == TouchPhase::Ended) h->targeted->touchEnded(touch);
                    else h->targeted->touchCancelled(touch);
                }
                swallow = h->swallows;
            }
            if (swallow) {
                std::erase(rest, touch);
                break;
            }
        }
    }
    if (!rest.empty()) {
        for (std::size_t i = 0; i < standard.size(); ++i) {
            HandlerPtr h = standard[i];
            if (h->removed || !h->ownerRunning()) continue;
            switch (phase) {
                case TouchPhase::Began: h->standard->touchesBegan(rest); break;
                case TouchPhase::Moved: h->standard->touchesMoved(rest); break;
                case TouchPhase::Ended: h->standard->touchesEnded(rest); break;
                case TouchPhase::Cancelled: h->standard->touchesCancelled(rest); break;
            }
        }
    }
    if (--dispatching == 0) applyPending();
}

// Closes the touches in progress. The live list is emptied first, so delegates find no live
// touches during the cancel calls, and held keeps the objects alive until dispatch returns.
void TouchDispatcher::Impl::cancelLive() {
    if (live.empty()) return;
    std::vector<RefPtr<Touch>> held = std::move(live);
    live.clear();
    std::vector<Touch*> set;
    for (auto& t : held) set.push_back(t.get());
    dispatch(TouchPhase::Cancelled, set);
}

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority, Node* owner) {
    if (!d) return;
    auto h = std::make_shared<Handler>();
    h->key = d;
    h->standard = d;
    h->priority = priority;
    h->owner = owner;
    impl_->add(h);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows, Node* owner) {
    if (!d) return;
    auto h = std::make_shared<Handler>();
    h->key = d;
    h->targeted = d;
    h->priority = priority;
    h->swallows = swallows;
    h->owner = owner;
    impl_->add(h);
}

// Additions parked during a dispatch are included here, while delegateCount leaves them out until
// they are applied.
void TouchDispatcher::forEachOwner(const std::function<void(const Node*)>& visit) const {
    for (const auto* list : {&impl_->targeted, &impl_->standard})
        for (const auto& h : *list)
            if (!h->removed) visit(h->owner);
    for (const auto& [h, add] : impl_->pending)
        if (add && !h->removed) visit(h->owner);
}

void TouchDispatcher::removeDelegate(const void* d) {
    if (d) impl_->remove(d);
}

// Forgets the live touches without sending a cancel, unlike switching dispatching off. During a
// dispatch the listed handlers are marked and their removal parked, since the lists are being
// walked.
void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&impl_->targeted, &impl_->standard})
        for (auto& h : *list) h->removed = true;
    if (impl_->dispatching > 0) {
        for (auto* list : {&impl_->targeted, &impl_->standard})
            for (auto& h : *list) impl_->remove(h->key);
    } else {
        impl_->targeted.clear();
        impl_->standard.clear();
        impl_->pending.clear();
    }
    impl_->live.clear();
    std::lock_guard lock(impl_->queueMutex);
    impl_->queue.clear();
    impl_->overflowLogged = false;
}

void TouchDispatcher::reset() {
    removeAllDelegates();
    impl_->liveCapLogged = false;
    impl_->toPoint = throughTheView;
    enabled_ = true;
}

// A full queue refuses the newest event and keeps the 1024 already waiting. The flag limits the
// log to one line until a delivery or removeAllDelegates clears it.
void TouchDispatcher::Impl::enqueue(const Event& event) {
    std::lock_guard lock(queueMutex);
    if (queue.size() >= kQueueCapacity) {
        if (!overflowLogged) log("touches: queue full (%zu), dropping touches", kQueueCapacity);
        overflowLogged = true;
        return;
    }
    queue.push_back(event);
}

void TouchDispatcher::queueTouchPixels(TouchPhase phase, int id, float px, float py) {
    impl_->enqueue({phase, id, Point(px, py), true});
}

void TouchDispatcher::queueTouch(TouchPhase phase, int id, Point designPoint) {
    impl_->enqueue({phase, id, designPoint, false});
}

void TouchDispatcher::deliverQueued() {
    Impl& im = *impl_;
    if (im.dispatching > 0) return;  // a delegate asked for delivery from inside a delivery
    std::vector<Event> events;
    {
        // The lock covers just the swap. Delegates run without it, so they can queue touches from
        // a callback; those wait for the next delivery.
        std::lock_guard lock(im.queueMutex);
        events.swap(im.queue);
        im.overflowLogged = false;
    }
    if (!enabled_) {
        im.cancelLive();
        return;
    }

    std::size_t i = 0;
    // A delegate may switch dispatching off midway: the events left in this local list are then
    // dropped, and the cancelLive after the loop closes the open touches.
    while (i < events.size() && enabled_) {
        // One set per run of events of the same phase, each touch at most once.
        TouchPhase phase = events[i].phase;
        std::vector<RefPtr<Touch>> held;
        std::vector<Touch*> set;
        for (; i < events.size() && events[i].phase == phase; ++i) {
            const Event& e = events[i];
            bool repeated = std::any_of(set.begin(), set.end(), [&](Touch* t) { return t->id() == e.id; });
            // The event is not consumed and opens the next set. Moves for ids 1, 2, 1 become {1,
            // 2} and {1}; in a single set the second moveTo would overwrite the first position
            // before a delegate saw it.
            if (repeated) break;
            Point p = e.pixels && im.toPoint ? im.toPoint(e.where.x, e.where.y) : e.where;
            Touch* touch = im.findLive(e.id);
            if (phase == TouchPhase::Began) {
                if (touch) {
                    // The host lost the end of the old touch: close it before reusing the id.
                    RefPtr<Touch> old(touch);
                    im.dropLive(e.id);
                    im.dispatch(TouchPhase::Cancelled, {old.get()});
                }
                // A refused touch gets no live entry, so its later moves and end are skipped by
                // the null check below.
                if (im.live.size() >= kMaxLiveTouches) {
                    if (!im.liveCapLogged) log("touches: more than %zu fingers down, ignoring", kMaxLiveTouches);
                    im.liveCapLogged = true;
                    continue;
                }
                touch = Touch::create(e.id, p);
                im.live.emplace_back(touch);
            } else {
                if (!touch) continue;  // never began, or already ended or cancelled
                touch->moveTo(p);
                if (phase != TouchPhase::Moved) {
                    held.emplace_back(touch);
                    im.dropLive(e.id);
                }
            }
            set.push_back(touch);
        }
        if (im.live.size() < kMaxLiveTouches) im.liveCapLogged = false;
        im.dispatch(phase, set);
    }
    if (!enabled_) im.cancelLive();
}

void TouchDispatcher::setDispatchEvents(bool enabled) {
    // Queueing is not blocked while off: later events still enter the queue, and the next
    // deliverQueued discards them unless dispatching is on again by then.
    enabled_ = enabled;
    if (enabled) return;
    {
        std::lock_guard lock(impl_->queueMutex);
        impl_->queue.clear();
    }
    // Inside a delivery the cancel comes once the current set has been handed over.
    if (impl_->dispatching == 0) impl_->cancelLive();
}

// An empty function brings back the view's mapping.
void TouchDispatcher::setPixelToPoint(std::function<Point(float, float)> convert) {
    impl_->toPoint = convert ? std::move(convert) : throughTheView;
}

std::size_t TouchDispatcher::queuedCount() const {
    std::lock_guard lock(impl_->queueMutex);
    return impl_->queue.size();
}

std::size_t TouchDispatcher::liveTouchCount() const { return impl_->live.size(); }

std::size_t TouchDispatcher::delegateCount() const {
    auto alive = [](const HandlerPtr& h) { return !h->removed; };
    return static_cast<std::size_t>(std::count_if(impl_->targeted.begin(), impl_->targeted.end(), alive) +
                                    std::count_if(impl_->standard.begin(), impl_->standard.end(), alive));
}

}  // namespace eng
