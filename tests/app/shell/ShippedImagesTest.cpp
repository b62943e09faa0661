/*
 * Checks the built images as the game sees them: each named one is found, decodes with the key and
 * fails to decode without it. Names come from the resource tables, textures go through
 * TextureCache, and a separate decode helper reads the file without that cache. Further tests
 * compare image sizes with the layout table and sprite frames with their sheet. The key flag is
 * shared state in FileUtils, so each check that turns it off turns it on again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/Resourses.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "quiz/BuildSettings.h"
#include "ShellFixture.h"

namespace {

// The images the build renders into Resources/, looked up through the game's search paths.
class ShippedImagesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"images", "images/ui01", ""});
        files->setKey(quiz::settings::kDataKey);
    }

    void TearDown() override
    {
        // The director is reset while FileUtils still exists, since the base TearDown destroys
        // that instance.
        engine::Director::getInstance()->reset();
        ShellFixture::TearDown();
    }

    // Takes the game's image table whole, but only the .png entries of the other two. Names that
    // occur twice are kept twice, which counts toward the expected total.
    static std::vector<std::string> everyImageName()
    {
        const auto game = Resourses::image.all();
        std::vector<std::string> names(game.begin(), game.end());
        auto addPngs = [&names](const auto& table) {
            for (const char* name : table) {
                const std::string n = name;
                // The length test comes first because size() - 4 would wrap around for a shorter
                // name and compare() would throw.
                if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) names.push_back(n);
            }
        };
        addPngs(HighScoreResourses::all());
        addPngs(ListGameResourses::all());
        return names;
    }

    // Decodes into a local Image, so an already cached texture cannot hide a failure.
    static bool decodes(const std::string& name)
    {
        engine::Image image;
        return image.initWithImageFile(name);
    }
};

TEST_F(ShippedImagesTest, EveryNamedImageLoadsWithTheKeyAndIsScrambledWithoutIt)
{
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> names = everyImageName();
    // 53 names in all. Adding or removing a table entry means changing these numbers; without them
    // a table that lost entries would pass unnoticed.
    ASSERT_EQ(names.size(), 44u + 4u + 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(files->fullPathForFilename(name).empty());
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->getPixelsWide(), 0);
        EXPECT_GT(texture->getPixelsHigh(), 0);

        // With the flag off the loader gets the stored bytes as they are, so a successful decode
        // would mean the image was stored unscrambled. The flag must be on again before the next
        // name is loaded.
        files->setKeyFlag(false);
        EXPECT_FALSE(decodes(name)) << "stored plain";
        files->setKeyFlag(true);
        EXPECT_TRUE(decodes(name));
    }
}

// tools/questions/layout.tsv measures the question and answer texts against these sizes.
TEST_F(ShippedImagesTest, QuestionImagesHaveTheSizesTheTextsAreMeasuredAgainst)
{
    std::ifstream in(std::string(QUIZ_SOURCE_DIR) + "/tools/questions/layout.tsv");
    ASSERT_TRUE(in);
    std::map<std::string, std::string> layout;
    // Each line is key, tab, value; further columns are ignored. A line "box_width", tab, "640"
    // stores "640" under "box_width", and a repeated key keeps its last value.
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, value;
        std::getline(fields, key, '\t');
        std::getline(fields, value, '\t');
        layout[key] = value;
    }
    struct Case {
        const char* image;
        const char* width;
        const char* height;
    };
    // The badge has no height entry, so a null pointer skips that comparison.
    for (const Case& c : {Case{"box_image", "box_width", "box_height"},
                          Case{"button_image", "button_width", "button_height"},
                          Case{"badge_image", "badge_width", nullptr}}) {
        SCOPED_TRACE(layout[c.image]);
        // operator[] yields an empty string for a missing key, which this catches. A missing size
        // key makes at() throw instead, which also fails the test.
        ASSERT_FALSE(layout[c.image].empty());
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(layout[c.image]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), std::stoi(layout.at(c.width)));
        if (c.height) {
            EXPECT_EQ(texture->getPixelsHigh(), std::stoi(layout.at(c.height)));
        }
    }
}

TEST_F(ShippedImagesTest, LoadingSheetGivesFiveFramesOnItsScrambledTexture)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("loading/loading.plist"));
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("loading/loading.png");
    ASSERT_NE(sheet, nullptr);
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "loading" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        // Pointer equality: the frames must share the cached sheet, not hold textures of their
        // own.
        EXPECT_EQ(frame->getTexture(), sheet);
        const engine::Rect& rect = frame->getRect();
        // Without this, an empty rectangle would pass the two bounds checks that follow.
        EXPECT_GT(rect.size.width, 0);
        EXPECT_LE(rect.origin.x + rect.size.width, sheet->getPixelsWide());
        EXPECT_LE(rect.origin.y + rect.size.height, sheet->getPixelsHigh());
    }
    // The sheet must end at frame 5.
    EXPECT_EQ(cache->getSpriteFrameByName("loading6.png"), nullptr);
    engine::FileUtils::getInstance()->setKeyFlag(false);
    EXPECT_FALSE(decodes("loading/loading.png"));
    engine::FileUtils::getInstance()->setKeyFlag(true);
}

}  // namespace
