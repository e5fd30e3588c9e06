// Placeholder until the real manager lands: keeps nothing.
#include "engine/actions/action_manager.hpp"

namespace eng {
struct ActionManager::Impl {};
ActionManager& ActionManager::instance() { static ActionManager m; return m; }
ActionManager::ActionManager() : impl_(new Impl) {}
ActionManager::~ActionManager() { delete impl_; }
void ActionManager::addAction(Action*, Node*) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
void ActionManager::removeActionByTag(int, Node*) {}
Action* ActionManager::getActionByTag(int, Node*) const { return nullptr; }
int ActionManager::numberOfRunningActions(const Node*) const { return 0; }
void ActionManager::update(double) {}
void ActionManager::startPending() {}
std::size_t ActionManager::targetCount() const { return 0; }
void ActionManager::clear() {}
}  // namespace eng
