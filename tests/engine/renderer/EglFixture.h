// A test fixture that draws for real: the engine harness with a small frame whose design
// resolution is the frame (one point = one pixel), and the EGL surfaceless backend behind
// it. Pixels are read from the frame, origin bottom-left.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EglBackend.h"
#include "engine/base/Color.h"
#include "support/EngineFixture.h"

namespace engine {
class Scene;
class Texture2D;
}  // namespace engine

class EglFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 60;

    void SetUp() override;
    void TearDown() override;

    testing_support::EngineHarness& engine() { return *harness_; }
    // Runs the scene (replacing the running one) and draws one frame.
    void show(engine::Scene* scene);
    // Draws one more frame of whatever runs.
    void frame();
    engine::Color4B pixel(int x, int y) const;

    std::unique_ptr<testing_support::EngineHarness> harness_;
    engine::EglBackend backend_;
};

// A texture of straight-alpha RGBA pixels (rows top first), premultiplied as decoded
// images are, with nearest filtering so scaled-up texels stay exact.
engine::Texture2D* makeTexture(const std::vector<std::uint8_t>& rgba, int width, int height);
// A one-colour texture.
engine::Texture2D* solidTexture(engine::Color4B color, int size = 4);
// Colour within a tolerance per channel, for blending results.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance);
