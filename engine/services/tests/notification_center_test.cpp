/*
 * Checks how the notification center delivers posts: to which observers, in what order, and what
 * happens when the observer list changes during delivery. Callbacks append a label to a shared
 * list, and the tests compare that list with the expected sequence, so a missing, extra or
 * misplaced call shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/node.hpp"
#include "engine/services/notification_center.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

class NotificationCenterTest : public testing::EngineTest {
protected:
    NotificationCenter& centre = NotificationCenter::instance();
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0;  // observer identities
    // The label is captured by value because the callback outlives the argument it was made from.
    NotificationCenter::Callback note(const std::string& who) {
        return [this, who](Ref*) { calls.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, PostsReachTheObserversOfThatNameInOrderWithTheObject) {
    centre.postNotification("nobody");  // fine without observers
    Ref* seen = nullptr;
    centre.addObserver(&first, "banner", [&](Ref* o) { seen = o; calls.push_back("first"); });
    centre.addObserver(&second, "banner", note("second"));
    // The same observer and name again: the expected list below shows that the first callback
    // stays and this one is ignored.
    centre.addObserver(&second, "banner", note("duplicate"));
    centre.addObserver(&third, "other", note("third"));
    Node* object = Node::create();
    centre.postNotification("banner", object);
    EXPECT_EQ(seen, object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    centre.removeObserver(&first, "banner");
    // Removing a pair that was never added must leave the other observers alone.
    centre.removeObserver(&first, "never added");
    centre.postNotification("banner");
    centre.postNotification("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));

    centre.addObserver(&second, "other", note("second other"));
    centre.removeAllObservers(&second);
    EXPECT_FALSE(centre.hasObserver(&second, "banner"));
    // Three registrations stood before the removal, two of them held by second, so only third's
    // remains.
    EXPECT_EQ(centre.observerCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserversMayBeRemovedOrAddedDuringAPost) {
    centre.addObserver(&first, "n", [&](Ref*) {
        calls.push_back("first");
        centre.removeAllObservers(&first);  // itself, while it runs
        // Takes second out before its turn, so the running post must skip it. The observer added
        // next must wait for the following post, which then reaches it alone.
        centre.removeObserver(&second, "n");
        centre.addObserver(&third, "n", note("third"));
    });
    centre.addObserver(&second, "n", note("second"));
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(NotificationCenterTest, TracesSeeEveryPost) {
    std::vector<std::string> posted;
    centre.onPost = [&](const std::string& name, Ref*) { posted.push_back(name); };
    centre.addObserver(&first, "a", note("first"));
    centre.postNotification("a");
    // The hook must fire even when no observer is registered for the name.
    centre.postNotification("unobserved");
    EXPECT_EQ(posted, (std::vector<std::string>{"a", "unobserved"}));
}

}  // namespace
}  // namespace eng
