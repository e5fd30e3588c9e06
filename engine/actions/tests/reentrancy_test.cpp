// Callbacks that stop, remove, add and start while the manager is stepping.
#include <limits>
#include <vector>

#include "engine/actions/tests/action_fixture.hpp"
#include "engine/base/log.hpp"

namespace eng {
namespace {

using Reentrancy = testing::ActionTest;

TEST_F(Reentrancy, CallNStartsBesideTheRestOfTheSequence) {
    Node* n = node();
    run(n, act::seq({act::callN([](Node* self) { self->runAction(act::moveBy(1, 100, 0)); }),
                     act::moveBy(1, 0, 50)}));
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    frame(0.5);
    EXPECT_EQ(n->position(), Point(50, 25));
    frame(0.5);
    EXPECT_EQ(n->position(), Point(100, 50));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(Reentrancy, StoppingAllOfTheNodesActionsFromItsOwnCall) {
    Node* n = node();
    Node* other = node();
    int after = 0;
    run(other, act::moveBy(2, 100, 0));  // steps before n: started first
    run(n, act::seq({act::delay(1), act::call([&] {
                         n->stopAllActions();
                         n->runAction(act::moveBy(1, 0, 60));
                     }),
                     act::call([&] { ++after; })}));
    run(n, act::moveBy(2, 100, 0));
    Node* later = node();
    run(later, act::moveBy(2, 100, 0));
    frames(4, 0.25);
    float stoppedAt = n->positionX();
    EXPECT_FLOAT_EQ(stoppedAt, 37.5f);  // the move after the call was not stepped at 1 s
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(4, 0.25);
    EXPECT_EQ(n->position(), Point(stoppedAt, 60));
    EXPECT_EQ(other->positionX(), 100);
    EXPECT_EQ(later->positionX(), 100);  // no action skipped
}

TEST_F(Reentrancy, RemoveSelfEndsTheNodeAndItsActions) {
    long before = Ref::liveCount();
    Node* parent = node();
    Node* n = Node::create();
    parent->addChild(n);
    Node* sibling = Node::create();
    parent->addChild(sibling);
    bool ranAfter = false;
    run(n, act::seq({act::moveBy(0.5, 10, 0), act::removeSelf(), act::call([&] { ranAfter = true; })}));
    run(n, act::forever(act::rotateBy(1, 30)));
    run(sibling, act::moveBy(1, 10, 0));
    frames(40);
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(manager().targetCount(), 1u);  // the sibling
    frames(30);
    EXPECT_EQ(sibling->positionX(), 10);
    parent->removeFromParent();
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), before);  // the node, its actions and their members are gone
}

TEST_F(Reentrancy, CallbacksMayRemoveNodesAndStopOthersMidUpdate) {
    Node* a = node();
    Node* b = node();
    Node* c = node();
    std::vector<char> order;
    // a removes itself from its parent and stops b (whose turn is later) and starts c afresh.
    run(a, act::seq({act::delay(0.5), act::callN([&](Node* self) {
                         order.push_back('a');
                         self->removeFromParent();
                         b->stopAllActions();
                         c->runAction(act::fadeIn(1));
                     }),
                     act::call([&] { order.push_back('x'); })}));
    run(a, act::moveBy(1, 10, 0));
    run(b, act::seq({act::delay(0.5), act::call([&] { order.push_back('b'); })}));
    run(c, act::seq({act::delay(0.5), act::call([&] { order.push_back('c'); })}));
    frame(0.5);
    EXPECT_EQ(order, (std::vector<char>{'a', 'c'}));
    EXPECT_EQ(c->opacity(), 0);
    EXPECT_EQ(manager().targetCount(), 1u);
    frame(0.5);
    EXPECT_EQ(c->opacity(), 128);
}

TEST_F(Reentrancy, StopAllActionsLeavesTheChildrenRunning) {
    Node* parent = node();
    Node* child = Node::create();
    parent->addChild(child);
    run(parent, act::moveBy(1, 10, 0));
    run(child, act::moveBy(1, 10, 0));
    parent->stopAllActions();
    frame(1);
    EXPECT_EQ(parent->positionX(), 0);
    EXPECT_EQ(child->positionX(), 10);
}

// A node held last by the manager goes when its last action ends; what it does then (here: its
// destructor starts a move on a node whose last action ended in the same frame, and on a
// fresh one) must run like any action added outside a frame.
class Heir : public Node {
public:
    static Heir* make(std::vector<Node*> heirs) {
        auto* h = new Heir;
        h->heirs_ = std::move(heirs);
        h->autorelease();
        return h;
    }

protected:
    ~Heir() override {
        for (Node* n : heirs_) n->runAction(act::moveBy(1, 100, 0));
    }

private:
    std::vector<Node*> heirs_;
};

TEST_F(Reentrancy, NodesReleasedByTheManagerMayStartActionsOnOthers) {
    Node* endsToo = node();   // its last action ends in the same frame as the heir's
    Node* fresh = node();     // no action until the heir's destructor
    Heir* heir = Heir::make({endsToo, fresh});
    root->addChild(heir);
    run(heir, act::seq({act::delay(0.5), act::removeSelf()}));  // the heir's record comes first
    run(endsToo, act::delay(0.5));
    frames(30);  // both delays end; the heir leaves the tree, and the manager lets it go
    EXPECT_EQ(endsToo->numberOfRunningActions(), 1);
    EXPECT_EQ(fresh->numberOfRunningActions(), 1);
    frames(60);
    EXPECT_FLOAT_EQ(endsToo->positionX(), 100);
    EXPECT_FLOAT_EQ(fresh->positionX(), 100);
    EXPECT_EQ(manager().targetCount(), 0u);
    // Many targets coming and going leave the manager as it was.
    for (int round = 0; round < 3; ++round) {
        std::vector<Node*> nodes;
        for (int i = 0; i < 300; ++i) nodes.push_back(node(float(i), 0));
        for (std::size_t i = 0; i < nodes.size(); ++i) run(nodes[i], act::moveBy(0.1 * double(i % 7 + 1), 10, 0));
        frames(60);
        for (Node* n : nodes) {
            EXPECT_FLOAT_EQ(n->positionY(), 0);
            EXPECT_EQ(n->numberOfRunningActions(), 0);
            n->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(manager().targetCount(), 0u);
    }
}

TEST_F(Reentrancy, BadInputIsLoggedAndIgnored) {
    LogCapture logs;
    Node* n = node();
    Action* a = act::moveBy(1, 10, 0);
    n->runAction(a);
    n->runAction(a);  // already running
    manager().addAction(act::delay(1), nullptr);
    run(n, act::seq({act::delay(0.1), nullptr, act::moveBy(0.1, 0, 5)}));
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    frame(std::numeric_limits<double>::quiet_NaN());
    frame(1);
    EXPECT_EQ(n->position(), Point(10, 5));
    EXPECT_EQ(logs.count("already runs"), 1);
    EXPECT_EQ(logs.count("null target"), 1);
    EXPECT_EQ(logs.count("seq: null member"), 1);
    EXPECT_EQ(logs.count("frame time nan"), 1);
}

}  // namespace
}  // namespace eng
