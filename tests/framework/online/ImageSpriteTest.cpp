/*
 * Loads pictures over HTTP into sprites from a local canned server and checks what is shown, what
 * is cached on disk and when completion is announced. The fixture's listener stores the user data
 * of each COMPLETED event, which is the sprite's pointer, so the list tells which sprites finished
 * and in what order. Downloads finish only while frames are stepped; a cached picture finishes
 * inside the create call.
 */
#include "framework/online/ImageSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/online/OnlineTestSupport.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CannedServer;

class ImageSpriteTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = engine().runScene();
        ASSERT_TRUE(server.running());
        server.set("/pic.png", {200, pngBytes(4, 3), "image/png"});
        // A good status with a body that does not decode, to tell a failed picture from a failed
        // request.
        server.set("/bad", {200, "not a picture", "image/png"});
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ImageSprite::COMPLETED, [this](engine::EventCustom* event) { completed.push_back(event->getUserData()); });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it goes before the fixture does; the client is
        // then closed while the engine still runs.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        engine::network::HttpClient::destroyInstance();
        EngineFixture::TearDown();
    }

    // Makes a real PNG by saving an image of equal bytes and reading the file back in binary mode.
    // The file is only a detour to get the bytes, so it is removed again.
    std::string pngBytes(int width, int height)
    {
        const std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 200);
        engine::Image* image = engine::Image::create();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height, false));
        const std::string file = engine().writablePath() + "source.png";
        EXPECT_TRUE(image->saveToFile(file));
        std::ifstream in(file, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        fs::remove(file);
        return bytes;
    }
    std::vector<std::string> cacheFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(engine().writablePath())) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 matches only at the start of the name, so other files in the
            // folder are left out.
            if (name.rfind("ImageSprite_", 0) == 0) names.push_back(name);
        }
        return names;
    }

    CannedServer server;
    engine::Scene* scene = nullptr;
    engine::EventListenerCustom* listener = nullptr;
    std::vector<void*> completed;
};

TEST_F(ImageSpriteTest, ADownloadIsShownCachedAndTheSecondSpriteUsesTheCache)
{
    // An address with every character a path must not take.
    const std::string address = server.baseUrl() + "/pic.png?dir=../../etc&x=a:b";
    ImageSprite* first = ImageSprite::createWithUrl(address);
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    // The download cannot have finished yet, as no frame has been stepped since the create.
    EXPECT_TRUE(completed.empty());
    ASSERT_TRUE(testing_support::pumpUntil(engine(), [&] { return !completed.empty(); }));
    EXPECT_EQ(completed, std::vector<void*>{first});
    ASSERT_NE(first->getSprite(), nullptr);
    EXPECT_EQ(first->getContentSize(), engine::Size(4.0f, 3.0f));
    EXPECT_EQ(first->getSprite()->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));

    const std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(engine().writablePath() + files[0], first->getCachePath());
    // None of the address's slashes, colons, question marks or dots reach the file name, so an
    // address with ../ in it cannot lead out of the folder. The name is the prefix and 16 more
    // characters.
    EXPECT_EQ(files[0].find_first_of("/:?."), std::string::npos) << files[0];
    EXPECT_EQ(files[0].size(), std::string("ImageSprite_").size() + 16);

    ImageSprite* second = ImageSprite::createWithUrl(address);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(completed, (std::vector<void*>{first, second}));  // at once, from the file
    ASSERT_NE(second->getSprite(), nullptr);
    EXPECT_EQ(second->getSprite()->getContentSize(), engine::Size(4.0f, 3.0f));
    // A picture from the cache leaves the node's own size at 0 by 0, although the sprite inside is
    // 4 by 3; after a download the node takes the picture's size.
    EXPECT_EQ(second->getContentSize(), engine::Size(0.0f, 0.0f));
    // Gives a wrongly sent second request time to reach the server before the hits are counted.
    testing_support::pumpReplies(engine());
    EXPECT_EQ(server.hits("/pic.png"), 1);
}

TEST_F(ImageSpriteTest, AFailedDownloadSendsNothingAndCachesNothing)
{
    // Three ways to fail: a 404, a body that is no picture, and an empty address. Creation still
    // returns a sprite each time, one that stays without a picture.
    const std::vector<std::string> addresses{server.baseUrl() + "/missing", server.baseUrl() + "/bad", ""};
    std::vector<ImageSprite*> sprites;
    for (const std::string& address : addresses) {
        ImageSprite* sprite = ImageSprite::createWithUrl(address);
        ASSERT_NE(sprite, nullptr) << address;
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    // Waits for the replies first, since an empty list would prove nothing while requests were
    // still running.
    testing_support::pumpReplies(engine());
    EXPECT_TRUE(completed.empty());
    for (ImageSprite* sprite : sprites) {
        EXPECT_EQ(sprite->getSprite(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(0.0f, 0.0f));
    }
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(ImageSpriteTest, ASpriteRemovedBeforeItsPictureArrivesIsNotTouched)
{
    server.block("/pic.png");
    ImageSprite* sprite = ImageSprite::createWithUrl(server.baseUrl() + "/pic.png");
    scene->addChild(sprite);
    // The request must have reached the server before the sprite is removed, or the test would not
    // cover a download under way.
    ASSERT_TRUE(server.waitUntilBlockedRequest());
    sprite->removeFromParent();
    engine().step();
    server.release();
    // Completion is still sent and the picture still cached. From the removal on, the test does
    // not use the sprite's pointer, which may no longer be valid.
    ASSERT_TRUE(testing_support::pumpUntil(engine(), [&] { return !completed.empty(); }));
    EXPECT_EQ(cacheFiles().size(), 1u);
}

}  // namespace
