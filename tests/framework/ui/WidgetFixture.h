// A running scene over the built Resources/ (scrambled images, fonts), with the shipped
// button picture also in the sprite-frame cache, for the widget factory tests.
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "quiz/BuildSettings.h"
#include "support/EngineFixture.h"

class WidgetFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* kImage = "btn_bg.png";        // images/, local file
    static constexpr const char* kOtherImage = "alert_bg.png";
    static constexpr const char* kFrame = "frame_btn_bg";       // the same picture as a cache frame

    void SetUp() override
    {
        EngineFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"images", "fonts", ""});
        files->setKey(quiz::settings::kDataKey);
        scene = engine().runScene();
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kImage);
        ASSERT_NE(texture, nullptr);
        imageSize = texture->getContentSize();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, imageSize.width, imageSize.height)),
            kFrame);
    }

    engine::Scene* scene = nullptr;
    engine::Size imageSize;
};
