/*
 * Checks the lifetime of reference-counted objects: createRef leaves a new object to the
 * autorelease pool, clearing the pool drops that reference, and retain or RefPtr keeps the object
 * beyond it. A static counter of live objects shows when one is really freed.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Ref {
    static int alive;
    bool initResult = true;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Counted::alive = 0;

TEST(Ref, CreatePatternAutoreleasesAndDrainFrees) {
    // The counter is static and outlives a test, so it is reset first.
    Counted::alive = 0;
    Counted* kept = engine::createRef<Counted>(true);
    Counted* dropped = engine::createRef<Counted>(true);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Counted::alive, 1);  // `dropped` had only the pool's reference
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFrees) {
    Counted::alive = 0;
    EXPECT_EQ(engine::createRef<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, RefPtrHoldsAndReleases) {
    Counted::alive = 0;
    {
        engine::RefPtr<Counted> a(engine::createRef<Counted>(true));
        // Clearing the pool leaves `a` as sole owner, so copying it to `b` gives exactly 2.
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Counted::alive, 1);
        engine::RefPtr<Counted> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        a.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
