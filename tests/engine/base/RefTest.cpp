#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

// Counts live instances so a test can see exactly when the pool frees one.
struct Tracked : engine::Ref {
    static int alive;
    Tracked* child = nullptr;
    Tracked() { ++alive; }
    ~Tracked() override
    {
        --alive;
        // A destructor that autoreleases must not break the drain in progress.
        if (child) child->autorelease();
    }
    bool init() { return true; }
};
int Tracked::alive = 0;

struct FailingInit : engine::Ref {
    static int destroyed;
    ~FailingInit() override { ++destroyed; }
    bool init() { return false; }
};
int FailingInit::destroyed = 0;

TEST(AutoreleasePool, AutoreleasedObjectLivesUntilClear)
{
    auto* pool = engine::AutoreleasePool::getInstance();
    pool->clear();
    Tracked::alive = 0;
    Tracked* t = engine::createWithInit<Tracked>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(pool->contains(t));
    pool->clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(AutoreleasePool, RetainedObjectSurvivesClearAndObjectsPooledByDestructorsAreDrained)
{
    auto* pool = engine::AutoreleasePool::getInstance();
    pool->clear();
    Tracked::alive = 0;
    Tracked* kept = engine::createWithInit<Tracked>();
    kept->retain();
    Tracked* parent = engine::createWithInit<Tracked>();
    parent->child = new Tracked();  // handed to the pool by parent's destructor
    pool->clear();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(pool->size(), 0u);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, CreateWhoseInitFailsDestroysTheObjectAndReturnsNull)
{
    FailingInit::destroyed = 0;
    EXPECT_EQ(engine::createWithInit<FailingInit>(), nullptr);
    EXPECT_EQ(FailingInit::destroyed, 1);
}

}  // namespace
