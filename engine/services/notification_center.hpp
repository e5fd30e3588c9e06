#pragma once
// Named notifications: observers register a function for a name and get the posted object.
// Observers are not retained; an object that registered removes itself before it dies.
// Posting a name nobody observes does nothing; observers may be removed during a post.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // One observer per (target, name); a second add for the same pair is ignored.
    void addObserver(const void* target, const std::string& name, Callback fn);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Calls the observers of name that were registered when the post began, in order of adding.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;
    std::size_t observerCount() const { return observers_.size(); }
    void clear();

    // For traces and tests: called on every post, observed or not.
    std::function<void(const std::string& name, Ref* object)> onPost;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback fn;
        bool alive = true;
    };
    // Shared so that a post keeps calling safely while the list changes under it.
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
