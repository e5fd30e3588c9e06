// Placeholder until the real scheduler lands.
#include "engine/director/scheduler.hpp"

namespace eng {
struct Scheduler::Impl {};
Scheduler& Scheduler::instance() { static Scheduler s; return s; }
Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }
void Scheduler::schedule(Node*, const std::string&, std::function<void(float)>, float) {}
void Scheduler::unschedule(Node*, const std::string&) {}
void Scheduler::unscheduleAll(Node*) {}
bool Scheduler::isScheduled(const Node*, const std::string&) const { return false; }
void Scheduler::update(double) {}
void Scheduler::clear() {}
}  // namespace eng
