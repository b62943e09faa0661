/*
 * Draws coloured layers into a 64 by 48 headless window, captures the frame to a PNG and decodes
 * it again to compare single pixels. The order matters: the backend needs the harness's view, the
 * capture needs a running scene, and the director is reset before the backend shuts down.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/EglBackend.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "framework/ui/SceneOperations.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineConfig;
using testing_support::EngineHarness;

TEST(CaptureScreen, WritesAPngOfTheRunningScene)
{
    EngineHarness harness(EngineConfig{{64.0f, 48.0f}, {64.0f, 48.0f},
                                       engine::ResolutionPolicy::ExactFit});
    EXPECT_FALSE(vorn::captureScreen("nothing.png"));  // no running scene yet

    engine::EglBackend backend;
    ASSERT_TRUE(backend.init(harness.view())) << "EGL surfaceless context";
    engine::Scene* scene = harness.runScene();
    // Left half red, right half blue, so a flipped or shifted capture shows.
    auto* left = engine::LayerColor::create({255, 0, 0, 255}, 32.0f, 48.0f);
    auto* right = engine::LayerColor::create({0, 0, 255, 255}, 32.0f, 48.0f);
    right->setPosition(32.0f, 0.0f);
    auto* top = engine::LayerColor::create({0, 255, 0, 255}, 64.0f, 8.0f);  // y up: the top rows
    top->setPosition(0.0f, 40.0f);
    scene->addChild(left);
    scene->addChild(right);
    scene->addChild(top);
    harness.step();

    ASSERT_TRUE(vorn::captureScreen("shot.png"));
    const std::string file = harness.writablePath() + "shot.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(file));
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 48);
    // Pixels are four bytes each in rows of 64, so at(5, 2) points at byte (2 * 64 + 5) * 4 = 532.
    auto at = [&](int x, int y) { return image->getData() + (y * 64 + x) * 4; };
    EXPECT_EQ(at(5, 10)[0], 255);
    EXPECT_EQ(at(5, 10)[2], 0);
    EXPECT_EQ(at(60, 40)[0], 0);
    EXPECT_EQ(at(60, 40)[2], 255);
    EXPECT_EQ(at(60, 40)[3], 255);
    // The green layer covers y 40 to 48 counted upwards, which is image rows 0 to 7 counted
    // downwards. Row 2 is therefore green, while row 10 above was still red.
    EXPECT_EQ(at(5, 2)[1], 255);  // rows come top first
    EXPECT_EQ(at(5, 2)[0], 0);
    // The director lets go of its scene while the GL context still exists.
    harness.director()->reset();
    backend.shutdown();
}

}  // namespace
