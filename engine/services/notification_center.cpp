/*
 * Keeps observers in one list in order of adding and calls those whose name matches a post. A post
 * gathers shared pointers first, so callbacks may change the list meanwhile. Removal erases an
 * observer and also marks it dead, and a running post checks that mark before each call.
 */
#include "engine/services/notification_center.hpp"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback fn) {
    // An empty function is refused here, as calling it in a post would throw.
    if (!fn || hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(fn)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) return false;
        // A running post may still hold this observer after the erase; the mark stops it from
        // being called.
        o->alive = false;
        return true;
    });
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->alive = false;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (onPost) onPost(name, object);
    std::vector<std::shared_ptr<Observer>> called;
    for (auto& o : observers_)
        if (o->name == name) called.push_back(o);
    // An observer added by a callback is not in this list and waits for the next post.
    for (auto& o : called)
        if (o->alive) o->fn(object);
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::clear() {
    for (auto& o : observers_) o->alive = false;
    observers_.clear();
    onPost = nullptr;
}

}  // namespace eng
