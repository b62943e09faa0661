#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resources/ResouceLoader.h"

namespace {

// Records every hook call as "+name" (load) or "-name" (unload).
class RecordingLoader : public vorn::ResouceLoader<std::string> {
public:
    std::vector<std::string> calls;

protected:
    void onLoad(const std::string& name) override { calls.push_back("+" + name); }
    void onUnload(const std::string& name) override { calls.push_back("-" + name); }
};

using Calls = std::vector<std::string>;

TEST(ResouceLoader, SwitchingSetsKeepsSharedItemsLoaded)
{
    RecordingLoader loader;
    loader.addResouce("menu", "click");
    loader.addResouce("menu", "theme");
    loader.addResouce("game", "click");
    loader.addResouce("game", "buzz");

    loader.load("menu", true);
    EXPECT_EQ(loader.calls, (Calls{"+click", "+theme"}));
    loader.calls.clear();
    loader.load("game", true);
    // The new set is counted before the old one is released: click never reaches zero.
    EXPECT_EQ(loader.calls, (Calls{"+buzz", "-theme"}));
    EXPECT_EQ(loader.getCount("click"), 1);
    EXPECT_EQ(loader.getCurrentSet(), std::optional<std::string>("game"));
}

TEST(ResouceLoader, CommonItemsLoadOnFirstPrepareAndAreNeverReleasedBySets)
{
    RecordingLoader loader;
    loader.addCommonResouce("ui");
    loader.addResouce("menu", "ui");
    loader.load("menu", true);  // implies prepare()
    EXPECT_EQ(loader.calls, (Calls{"+ui"}));
    loader.unload("menu");
    loader.unload("menu");
    loader.load("other", true);  // releases "menu", the current set, once more
    EXPECT_EQ(loader.calls, (Calls{"+ui"}));
    EXPECT_EQ(loader.getCount("ui"), vorn::ResouceLoader<std::string>::COMMON_COUNT - 2);

    // A new common item makes the loader unprepared: the next set call counts the new item,
    // and only it.
    loader.addCommonResouce("font");
    loader.unload("nothing");
    EXPECT_EQ(loader.calls, (Calls{"+ui", "+font"}));
    EXPECT_EQ(loader.getCount("ui"), vorn::ResouceLoader<std::string>::COMMON_COUNT - 2);
}

TEST(ResouceLoader, RoundsOfPrepareCountEachCommonItemOnce)
{
    // Three rounds of a common count would overflow a 32-bit count and could release the item.
    RecordingLoader loader;
    for (const char* item : {"ui", "font", "ui"}) {
        loader.addCommonResouce(item);
        loader.prepare();
        loader.load("scene", true);
        loader.prepare();
    }
    loader.unload("scene");
    EXPECT_EQ(loader.getCount("ui"), vorn::ResouceLoader<std::string>::COMMON_COUNT);
    EXPECT_EQ(loader.getCount("font"), vorn::ResouceLoader<std::string>::COMMON_COUNT);
    EXPECT_EQ(loader.calls, (Calls{"+ui", "+font"}));
}

TEST(ResouceLoader, NullSetKeysAreIgnored)
{
    RecordingLoader loader;
    loader.addResouce(nullptr, "x");
    loader.load(nullptr, true);
    loader.unload(nullptr);
    EXPECT_TRUE(loader.calls.empty());
    EXPECT_FALSE(loader.getCurrentSet().has_value());
    EXPECT_EQ(loader.getCount("x"), 0);
}

TEST(ResouceLoader, HooksRunOnlyAtExactlyZero)
{
    struct Step { bool load; int n; int count; Calls calls; };
    const Step steps[] = {
        {false, 1, -1, {}},          // released more often than loaded: no hook
        {true, 1, 0, {}},            // a load that finds -1 runs no load hook
        {false, 0, 0, {"-x"}},       // a release that leaves exactly 0 runs the hook
        {true, 2, 2, {"-x", "+x"}},  // a load that finds 0 runs it
        {false, 1, 1, {"-x", "+x"}},
        {false, 1, 0, {"-x", "+x", "-x"}},
    };
    RecordingLoader loader;
    for (const Step& s : steps) {
        if (s.load) loader.load(std::string("x"), s.n);
        else loader.unload(std::string("x"), s.n);
        EXPECT_EQ(loader.getCount("x"), s.count);
        EXPECT_EQ(loader.calls, s.calls);
    }
}

TEST(ResouceLoader, UnknownSetsAndLoadingWithoutRemembering)
{
    RecordingLoader loader;
    loader.unload("ghost");
    EXPECT_TRUE(loader.hasSet("ghost"));
    EXPECT_TRUE(loader.calls.empty());

    loader.addResouce("a", "one");
    loader.addResouce("b", "two");
    loader.load("a", true);
    loader.load("b", false);  // releases "a"; no set is current afterwards
    EXPECT_FALSE(loader.getCurrentSet().has_value());
    loader.load("a", true);   // must not release "a" a second time
    EXPECT_EQ(loader.calls, (Calls{"+one", "+two", "-one", "+one"}));
    EXPECT_EQ(loader.getCount("one"), 1);
    EXPECT_EQ(loader.getCount("two"), 1);
}

}  // namespace
