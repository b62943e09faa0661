// Fixture for widget tests: the engine harness with a running scene, plain test pictures
// written as PNG files into the test's writable directory (named by absolute path), frames
// put into the sprite-frame cache, the shipped fonts on the search path for titles and
// texts, and counters for the events a widget sends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineFixture.h"

class WidgetFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR);
        files->addSearchPath("fonts");
        scene = engine().runScene();
    }

    // A one-colour PNG of that size in the writable directory; returns its absolute path.
    std::string picture(const std::string& name, int width, int height,
                        engine::Color4B color = engine::Color4B(200, 100, 50, 255))
    {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(std::size_t(width) * std::size_t(height) * 4);
        for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        engine::Image* image = engine::Image::create();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height, false));
        const std::string path = engine().writablePath() + name;
        EXPECT_TRUE(image->saveToFile(path)) << path;
        return path;
    }

    // A frame named `name` of that size in the sprite-frame cache.
    void cachedFrame(const std::string& name, int width, int height)
    {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture(name + ".png", width, height));
        ASSERT_NE(texture, nullptr);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0.0f, 0.0f, float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    engine::Scene* scene = nullptr;
};
