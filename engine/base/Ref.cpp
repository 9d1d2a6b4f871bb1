/*
 * Counts references down to deletion and keeps the shared pool of references to drop later.
 */
#include "engine/base/Ref.h"
#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // Swapped out first: a destructor run by release() may autorelease, and growing the vector
    // being walked would invalidate the loop.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
