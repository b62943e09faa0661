/*
 * Starts an engine harness with an EGL backend behind its view for each test, runs scenes in it,
 * and reads single pixels back. It also builds small premultiplied textures and compares colours
 * for the tests. SetUp has to run before show, frame or pixel, because they work through harness_
 * and backend_.
 */
#include "EglFixture.h"

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/GLView.h"

using namespace engine;

void EglFixture::SetUp()
{
    testing_support::EngineConfig config;
    config.frameSize = Size(kWidth, kHeight);
    config.designSize = Size(kWidth, kHeight);
    config.policy = ResolutionPolicy::ExactFit;
    // The backend is initialised with the harness's view, so the harness has to exist first.
    harness_ = std::make_unique<testing_support::EngineHarness>(config);
    // Headless GL is part of this machine's set-up: its absence is a failure, not a skip.
    ASSERT_TRUE(backend_.init(harness_->view())) << "EGL surfaceless context";
}

void EglFixture::TearDown()
{
    // The harness goes first, then the objects still waiting in the autorelease pool, and the
    // backend last, so that textures released here still have their GL context.
    harness_.reset();
    AutoreleasePool::getInstance()->clear();
    backend_.shutdown();
}

void EglFixture::show(Scene* scene)
{
    harness_->runScene(scene);
}

void EglFixture::frame()
{
    harness_->step();
}

Color4B EglFixture::pixel(int x, int y) const
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is only
    // recorded; the zeroed buffer keeps the returned colour defined.
    EXPECT_TRUE(backend_.readFramePixel(x, y, rgba)) << x << "," << y;
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

Texture2D* makeTexture(const std::vector<std::uint8_t>& rgba, int width, int height)
{
    std::vector<std::uint8_t> pixels = rgba;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Integer division rounds down: 100 at alpha 128 becomes 12800 / 255 = 50. Alpha itself,
        // at i + 3, stays as given.
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * pixels[i + 3] / 255);
    }
    Texture2D* texture = Texture2D::create();
    if (!texture || !texture->initWithData(pixels.data(), width, height, true)) return nullptr;
    texture->setAliasTexParameters();
    return texture;
}

Texture2D* solidTexture(Color4B color, int size)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    return makeTexture(pixels, size, size);
}

::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected, int tolerance)
{
    const int a[4] = {actual.r, actual.g, actual.b, actual.a};
    const int e[4] = {expected.r, expected.g, expected.b, expected.a};
    for (int i = 0; i < 4; ++i) {
        // The tolerance is inclusive and covers alpha as well; the first channel outside it
        // reports both whole colours.
        if (std::abs(a[i] - e[i]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << a[0] << "," << a[1] << "," << a[2] << "," << a[3]
                                                 << ") expected (" << e[0] << "," << e[1] << "," << e[2] << ","
                                                 << e[3] << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}
