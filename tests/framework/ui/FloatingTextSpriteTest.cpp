/*
 * Runs a floating text through its whole life: created idle on the scene, started by showText,
 * then moved on in simulated time until it has risen 200 units, faded out and left its parent. A
 * second case takes the failure path, where create returns null for a bitmap font that doesn't
 * exist.
 */
#include "framework/ui/FloatingTextSprite.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "framework/ui/DialogFixture.h"

namespace {

class FloatingTextSpriteTest : public DialogFixture {};

TEST_F(FloatingTextSpriteTest, TheTextRisesAndFadesForTwoSecondsThenTheLayerIsGone)
{
    FloatingTextSprite* text = FloatingTextSprite::create("arialbd.ttf", false);
    ASSERT_NE(text, nullptr);
    scene->addChild(text);
    engine::Label* label = text->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), engine::Vec2(400.0f, 360.0f));  // 0.5 x 800, 0.75 x 480
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 52.0f);

    engine().step(5);
    EXPECT_EQ(text->getParent(), scene) << "nothing floats before a text is shown";

    text->retain();  // to look at it after it left
    text->showText("+200");
    EXPECT_EQ(label->getString(), "+200");
    engine().advance(1.0f);
    EXPECT_NEAR(label->getPositionY(), 460.0f, 4.0f);
    EXPECT_EQ(text->getParent(), scene);
    // 1.0 s plus 1.05 s passes the two-second end, so the rise from 360 to 560 is complete and the
    // removal has run.
    engine().advance(1.05f);
    EXPECT_NEAR(label->getPositionY(), 560.0f, 0.01f);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(text->getParent(), nullptr);
    text->release();
}

TEST_F(FloatingTextSpriteTest, AMissingBitmapFontMakesNoLayer)
{
    EXPECT_EQ(FloatingTextSprite::create("fonts/none.fnt", true), nullptr);
}

}  // namespace
