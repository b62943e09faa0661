// Real sprites drawn through EGL for the collision helpers' tests: a window of 128 x 96
// whose design size is the frame (one point is one pixel), the shipped Resources/ as the
// file root (for "Solid.vsh" and "Solid.fsh"), and sprites made from alpha patterns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EglBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

class CollisionFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;
    // Alpha of the texel at (x, y), y counted from the top row.
    using AlphaAt = std::function<std::uint8_t(int x, int y)>;

    void SetUp() override
    {
        testing_support::EngineConfig config{{float(kWidth), float(kHeight)}, {float(kWidth), float(kHeight)},
                                             engine::ResolutionPolicy::ExactFit};
        harness_ = std::make_unique<testing_support::EngineHarness>(config);
        // Headless GL is part of this machine's set-up: its absence is a failure, not a skip.
        ASSERT_TRUE(backend_.init(harness_->view())) << "EGL surfaceless context";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        scene = harness_->runScene();
    }
    void TearDown() override
    {
        harness_.reset();
        engine::AutoreleasePool::getInstance()->clear();
        backend_.shutdown();
    }

    // A white sprite of w x h texels, anchored at its bottom-left corner at `position` in
    // `parent` (the scene when null).
    engine::Sprite* addSprite(int w, int h, const AlphaAt& alphaAt, engine::Vec2 position,
                              engine::Node* parent = nullptr)
    {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t a = alphaAt(x, y);
                rgba.insert(rgba.end(), {a, a, a, a});  // white, premultiplied
            }
        }
        engine::Texture2D* texture = engine::Texture2D::create();
        EXPECT_TRUE(texture->initWithData(rgba.data(), w, h, true));
        texture->setAliasTexParameters();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        sprite->setPosition(position);
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }

    static AlphaAt opaque() { return [](int, int) -> std::uint8_t { return 255; }; }

    // The drawn frame's pixel (origin bottom-left) after one more frame.
    engine::Color4B framePixel(int x, int y)
    {
        harness_->step();
        unsigned char rgba[4] = {0, 0, 0, 0};
        EXPECT_TRUE(backend_.readFramePixel(x, y, rgba));
        return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    std::unique_ptr<testing_support::EngineHarness> harness_;
    engine::EglBackend backend_;
    engine::Scene* scene = nullptr;
};
