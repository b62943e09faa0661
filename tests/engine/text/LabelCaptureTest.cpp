// Vietnamese typed with combining marks draws exactly as the precomposed text does, in
// every shipped font, through the real renderer (EGL captures compared pixel for pixel).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EglBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The frame and the design size both take these numbers, so with ExactFit a position of 4 is pixel
// 4, and one capture is 720 * 40 * 4 = 115200 bytes.
constexpr int kWidth = 720;
constexpr int kHeight = 40;

// Every tone mark on the letters that take them, and đ, which has no decomposition.
const std::string kComposed = u8"Người chơi đã trả lời đúng câu hỏi số một: Việt Nam, ỹ Ặ ữ ẫ!";
// Must stay the same sentence as kComposed, letter for letter. The two marks of ệ and ộ come in
// different orders ("Vie" has the circumflex first, "mo" the dot below), so a dependence on typing
// order shows up as a pixel difference.
const std::string kDecomposed =
    u8"Ngu\u031Bo\u031B\u0300i cho\u031Bi \u0111a\u0303 tra\u0309 lo\u031B\u0300i \u0111u\u0301ng "
    u8"ca\u0302u ho\u0309i so\u0302\u0301 mo\u0323\u0302t: Vie\u0302\u0323t Nam, y\u0303 A\u0323\u0306 "
    u8"u\u031B\u0303 a\u0302\u0303!";

const char* const kShippedFonts[] = {
    "CarterOne.ttf", "Roboto-Bold.ttf", "Roboto-Medium.ttf", "RobotoCondensed-Bold.ttf",
    "RobotoCondensed-Light.ttf", "RobotoCondensed-Regular.ttf", "RobotoSlab-Light.ttf",
    "UVFMuseo300.ttf", "UVFMuseo500.ttf", "UVFMuseo700.ttf", "arial.ttf", "arialbd.ttf", "kenpixel.ttf"};

class LabelCaptureTest : public ::testing::Test {
protected:
    // The harness has to exist before the backend, which is initialised with the harness's view.
    void SetUp() override
    {
        testing_support::EngineConfig config;
        config.frameSize = Size(kWidth, kHeight);
        config.designSize = Size(kWidth, kHeight);
        config.policy = ResolutionPolicy::ExactFit;
        harness_ = std::make_unique<testing_support::EngineHarness>(config);
        ASSERT_TRUE(backend_.init(harness_->view())) << "EGL surfaceless context";
        FileUtils::getInstance()->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR);
        FileUtils::getInstance()->addSearchPath("fonts");
    }
    // Order matters: the harness goes first, then the pool drops the autoreleased labels, scenes
    // and images, and the backend last, so that GL objects still held by them can be deleted while
    // there is a context.
    void TearDown() override
    {
        harness_.reset();
        AutoreleasePool::getInstance()->clear();
        backend_.shutdown();
    }

    // The frame with a white label of `text` at 20 points, rows top first.
    std::vector<std::uint8_t> capture(const std::string& text, const char* font)
    {
        Label* label = Label::createWithTTF(text, font, 20);
        // EXPECT with a plain return, because ASSERT cannot be used in a function that returns a
        // value. The empty result then fails the size check in the test.
        EXPECT_NE(label, nullptr);
        if (!label) return {};
        Scene* scene = Scene::create();
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(4, 4));
        scene->addChild(label);
        harness_->runScene(scene);
        harness_->step();
        Image* frame = backend_.captureFrame();
        EXPECT_NE(frame, nullptr);
        if (!frame) return {};
        // Copied out, so the first capture does not depend on its Image while the second one is
        // drawn.
        return std::vector<std::uint8_t>(frame->getData(), frame->getData() + frame->getDataLen());
    }

    std::unique_ptr<testing_support::EngineHarness> harness_;
    EglBackend backend_;
};

}  // namespace

TEST_F(LabelCaptureTest, CombiningMarksDrawAsThePrecomposedTextInEveryShippedFont)
{
    // Equal byte strings would make the pixel comparison below prove nothing.
    ASSERT_NE(kComposed, kDecomposed);
    for (const char* font : kShippedFonts) {
        SCOPED_TRACE(font);
        const std::vector<std::uint8_t> composed = capture(kComposed, font);
        const std::vector<std::uint8_t> decomposed = capture(kDecomposed, font);
        ASSERT_EQ(composed.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
        int ink = 0;
        // One red byte per pixel is enough for white text; above 128 counts the pixels that are
        // more than about half covered.
        for (std::size_t i = 0; i < composed.size(); i += 4) ink += composed[i] > 128 ? 1 : 0;
        EXPECT_GT(ink, 400);  // the sentence is there, not an empty frame
        EXPECT_TRUE(composed == decomposed);
    }
}
