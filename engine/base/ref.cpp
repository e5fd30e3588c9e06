/*
 * Objects start with a count of one and delete themselves when release() brings it to zero; the
 * pool keeps raw pointers and gives up one reference per entry when drained.
 */
#include "engine/base/ref.hpp"

#include <cassert>

#include "engine/base/ref_census.hpp"

namespace eng {
namespace {
long g_live = 0;
long g_created = 0;
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::Ref() { ++g_live, ++g_created; }
Ref::~Ref() { --g_live; }

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

long Ref::liveCount() { return g_live; }
long refsCreated() { return g_created; }

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Swap out first: releasing may delete objects whose destructors autorelease others.
    std::vector<Ref*> draining;
    draining.swap(pool());
    for (Ref* object : draining) object->release();
    // Destructors run by the loop may have pooled new objects, so the old buffer goes back only
    // when none are waiting.
    if (pool().empty()) pool().swap(draining), pool().clear();  // keep the capacity
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace eng
