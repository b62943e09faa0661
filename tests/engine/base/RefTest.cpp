#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

#include <future>
#include <initializer_list>
#include <thread>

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

// The kinds the sheet worker holds while the main thread does count atomically: two threads
// retaining and releasing the same object lose no update and free it exactly once.
struct Shared : engine::Ref {
    static int destroyed;
    Shared() { shareAcrossThreads(); }
    ~Shared() override { ++destroyed; }
};
int Shared::destroyed = 0;

TEST(Ref, ThreadSharedCountsSurviveRetainsAndReleasesFromTwoThreads)
{
    auto* object = new Shared();
    object->retain();  // the worker's reference
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    auto churn = [object, start] {
        start.wait();  // both threads churn at once
        for (int i = 0; i < 1000000; ++i) {
            object->retain();
            object->release();
        }
    };
    std::thread worker([&] {
        churn();
        object->release();
    });
    go.set_value();
    churn();
    worker.join();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(Shared::destroyed, 0);
    object->release();
    EXPECT_EQ(Shared::destroyed, 1);
}

TEST(Ref, TexturesAndSpriteFramesAreThreadSharedOtherObjectsAreNot)
{
    auto* texture = new engine::Texture2D();
    auto* frame = new engine::SpriteFrame();
    auto* plain = new Tracked();
    EXPECT_TRUE(texture->isThreadShared());
    EXPECT_TRUE(frame->isThreadShared());
    EXPECT_FALSE(plain->isThreadShared());
    for (engine::Ref* r : std::initializer_list<engine::Ref*>{frame, texture, plain}) r->release();
}

}  // namespace
