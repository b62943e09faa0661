/*
 * Queues armature files for loading and checks what comes back on the main thread, in which order,
 * and how long a callback's target is kept alive. Tests write small files to the writable path,
 * which SetUp adds to the search paths so that bare names are found. Delivery has two stages:
 * waitForIdle lets the worker finish reading, and the frames stepped afterwards run the callbacks.
 * deliverAll does both in that order, and the callbacks made by recordAs fill the shared
 * deliveries list that the tests then inspect.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/base/Ref.h"
#include "support/EngineFixture.h"

using engine::ArmatureDataManager;

namespace {

// Reports its destruction.
class Probe : public engine::Ref {
public:
    // Keeps only the pointer, so the flag has to outlive the probe, whose destructor writes to it.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

struct Delivery {
    std::string file;
    float progress;
    std::thread::id thread;
};

class ArmatureDataManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use the engine it provides.
        EngineFixture::SetUp();
        manager = ArmatureDataManager::getInstance();
        files = engine::FileUtils::getInstance();
        files->addSearchPath(engine().writablePath());
    }

    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = engine().writablePath() + name;
        // An ASSERT cannot be used here: it returns without a value, and this helper returns a
        // string.
        EXPECT_TRUE(files->writeStringToFile(text, path));
        return path;
    }

    ArmatureDataManager::LoadCallback recordAs(const std::string& file)
    {
        // The file name is copied into the callback because it runs after the caller's string may
        // be gone. The list has no lock and relies on delivery on the main thread; the thread id
        // is stored so that a test can check this.
        return [this, file](float progress) {
            deliveries.push_back({file, progress, std::this_thread::get_id()});
        };
    }

    // Lets the worker finish, then runs frames until every callback ran (bounded).
    void deliverAll()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // the number of deliveries themselves.
        ASSERT_TRUE(manager->waitForIdle(5000));
        // The limit of ten frames turns a lost callback into a failure instead of an endless loop.
        for (int frame = 0; frame < 10 && manager->getPendingCount() > 0; ++frame) engine().step();
        EXPECT_EQ(manager->getPendingCount(), 0u);
    }

    ArmatureDataManager* manager = nullptr;
    engine::FileUtils* files = nullptr;
    std::vector<Delivery> deliveries;
};

}  // namespace

TEST_F(ArmatureDataManagerTest, ReadsOffTheMainThreadAndCallsBackOnItInOrder)
{
    write("hero.json", R"({"armature_data":[{"name":"hero"}]})");
    write("hero.png", "png");
    write("hero.plist", "plist");
    write("boss.json", R"({"armature_data":[{"name":"boss"}]})");

    manager->addArmatureFileInfoAsync("hero.json", recordAs("hero"));
    manager->addArmatureFileInfoAsync("missing.json", recordAs("missing"));
    manager->addArmatureFileInfoAsync("hero.png", "hero.plist", "boss.json", recordAs("boss"));
    EXPECT_TRUE(deliveries.empty());  // never from inside the call
    deliverAll();

    ASSERT_EQ(deliveries.size(), 3u);
    const std::vector<std::string> order = {deliveries[0].file, deliveries[1].file, deliveries[2].file};
    EXPECT_EQ(order, (std::vector<std::string>{"hero", "missing", "boss"}));
    // Progress is the finished share of the batch: 1/3, 2/3, 3/3. The missing file counts like the
    // others, otherwise the batch would not reach 1.
    EXPECT_FLOAT_EQ(deliveries[0].progress, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(deliveries[1].progress, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(deliveries[2].progress, 1.0f);
    for (const Delivery& d : deliveries) EXPECT_EQ(d.thread, std::this_thread::get_id()) << d.file;

    // The missing file is logged and not kept; the others are.
    EXPECT_TRUE(engine().logContains("cannot read missing.json"));
    EXPECT_EQ(manager->getArmatureFileInfo("missing.json"), nullptr);
    const engine::ArmatureFileInfo* hero = manager->getArmatureFileInfo("hero.json");
    ASSERT_NE(hero, nullptr);
    // Built from pointer and size, so the comparison does not depend on a terminating zero after
    // the data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(hero->configData.getBytes()), hero->configData.getSize()),
              R"({"armature_data":[{"name":"hero"}]})");
    const engine::ArmatureFileInfo* boss = manager->getArmatureFileInfo("boss.json");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->plistPath, "hero.plist");

    manager->removeArmatureFileInfo("hero.json");
    EXPECT_EQ(manager->getArmatureFileInfo("hero.json"), nullptr);

    // A new batch counts from zero again.
    deliveries.clear();
    manager->addArmatureFileInfoAsync("hero.json", recordAs("again"));
    deliverAll();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FLOAT_EQ(deliveries[0].progress, 1.0f);
}

TEST_F(ArmatureDataManagerTest, AMissingSheetIsLoggedAndStillCalledBack)
{
    write("rig.json", "{}");
    manager->addArmatureFileInfoAsync("nosuch.png", "nosuch.plist", "rig.json", recordAs("rig"));
    deliverAll();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(engine().logContains("cannot read nosuch.png"));
    EXPECT_TRUE(engine().logContains("cannot read nosuch.plist"));
    // The config itself can be read, but it is not kept without its sheet.
    EXPECT_EQ(manager->getArmatureFileInfo("rig.json"), nullptr);
}

TEST_F(ArmatureDataManagerTest, TheTargetLivesUntilItsCallbackRan)
{
    write("rig.json", "{}");
    bool destroyed = false;
    auto* target = new Probe(&destroyed);
    unsigned countInCallback = 0;
    // The callback captures locals by reference, which works because deliverAll runs it before the
    // test returns.
    manager->addArmatureFileInfoAsync("rig.json", target, [&](float) {
        countInCallback = target->getReferenceCount();
        EXPECT_FALSE(destroyed);
    });
    // This gives up the test's own reference. Without one held by the manager the probe would be
    // destroyed here, with its callback still to come.
    target->release();  // its owner lets go while the load runs
    EXPECT_FALSE(destroyed);
    deliverAll();
    EXPECT_EQ(countInCallback, 1u);  // only the manager's reference was left
    EXPECT_TRUE(destroyed);          // and it went after the callback
}

TEST_F(ArmatureDataManagerTest, AResetDropsCallbacksThatHaveNotRun)
{
    write("rig.json", "{}");
    bool destroyed = false;
    auto* target = new Probe(&destroyed);
    manager->addArmatureFileInfoAsync("rig.json", target, recordAs("rig"));
    target->release();
    // Once the worker is idle, the reset below meets a result that waits for delivery, not a load
    // that is still being read.
    ASSERT_TRUE(manager->waitForIdle(5000));
    engine().director()->reset();  // the result is posted but not delivered
    EXPECT_TRUE(destroyed);        // the manager let go of the target
    // Gives a result left over from before the reset the chance to arrive; it must not reach the
    // callback.
    engine().step();
    EXPECT_TRUE(deliveries.empty());

    // The next instance works as the first did.
    ArmatureDataManager::getInstance()->addArmatureFileInfoAsync("rig.json", recordAs("after"));
    // deliverAll works through this member, which still points to the instance fetched in SetUp,
    // so it has to be fetched again after the reset.
    manager = ArmatureDataManager::getInstance();
    deliverAll();
    EXPECT_EQ(deliveries.size(), 1u);
}
