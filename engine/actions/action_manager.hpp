#pragma once
// Runs every action of every node; retains each action and its target while it runs or waits.
// Actions of one node step in the order they were started. An action added during a frame is
// started (its start state applied) before that frame is drawn and progresses from the next
// update on. Actions of a node that is not running, or paused, wait. Stopping, removing and
// starting from inside callbacks is safe.
#include <cstddef>
#include <functional>

namespace eng {

class Action;
class Node;
struct ActionEntry;

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    // Exact count of the target's actions that have not finished or been stopped.
    int numberOfRunningActions(const Node* target) const;

    // Steps every action of running, unpaused targets by dt.
    void update(double dt);
    // Starts actions added since the last call whose targets are running (applies t = 0).
    void startPending();

    std::size_t targetCount() const;
    // Each target with an action that has not finished or been stopped (for checks and tools).
    void forEachTarget(const std::function<void(const Node*)>& visit) const;
    // Drops everything (test teardown).
    void clear();

    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

private:
    // One manager: each node keeps a pointer to its record in it.
    ActionManager();
    ~ActionManager();
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
