/*
 * Checks the two addEditBoxWithLabel forms, which put a text label and an edit box side by side
 * around one given point. The long form takes font, colour, size, length and width from the
 * caller, while the short one fills them in itself and takes its font from the configuration. That
 * configuration is global, so the fixture sets it before each test and clears it afterwards.
 */
#include "framework/ui/EditBoxFactory.h"

#include "app/shell/DataUtil.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBoxDelegate.h"
#include "WidgetFixture.h"

namespace {

// The tests compare only the address of this delegate, so the handler has nothing to do.
struct NoDelegate : engine::ui::EditBoxDelegate {
    void editBoxReturn(engine::ui::EditBox*) override {}
};

class EditBoxFactoryTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The label and editBox sections name different fonts and sizes, so a value read from the
        // wrong section shows up in the checks.
        vorn::context::config = nlohmann::json::parse(R"({"ui": {
            "label": {"fontName": "Roboto-Bold.ttf", "fontSize": 24, "color": "#fff"},
            "editBox": {"background": "btn_bg.png", "fontName": "Roboto-Medium.ttf", "fontSize": 22}}})");
    }
    void TearDown() override
    {
        vorn::context::config = nullptr;
        WidgetFixture::TearDown();
    }

    // Looks at direct children only and returns the first label, so the edit box's inner labels
    // are not mistaken for the caption.
    engine::Label* labelOf(engine::Node* parent)
    {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        }
        return nullptr;
    }

    // The box keeps a pointer to this object. As a fixture member it is still alive while TearDown
    // runs, which a local of the test would not be.
    NoDelegate delegate;
};

TEST_F(EditBoxFactoryTest, LabelEndsAtThePointAndTheBoxStartsFiftyPointsRight)
{
    engine::ui::EditBox* box =
        vorn::addEditBoxWithLabel(scene, "Tên", {200.0f, 300.0f}, "RobotoCondensed-Regular.ttf",
                                  engine::ui::EditBox::InputMode::EmailAddress, {10, 20, 30}, 19, 16, 240, &delegate);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), scene);
    // The caption ends at x = 200 and the box starts at 200 + 50 = 250. With both anchored at half
    // height, they share one middle line.
    EXPECT_EQ(box->getPosition(), engine::Vec2(250.0f, 300.0f));
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    // The width is the one asked for; the height comes from the background picture.
    EXPECT_EQ(box->getContentSize(), engine::Size(240.0f, imageSize.height));
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::EmailAddress);
    EXPECT_EQ(box->getMaxLength(), 16);
    EXPECT_EQ(box->getDelegate(), &delegate);
    // The typed text and the placeholder are separate labels, and the font, size and colour must
    // reach both.
    for (engine::Label* text : {box->getTextLabel(), box->getPlaceholderLabel()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getTTFConfig().fontFilePath, "RobotoCondensed-Regular.ttf");
        EXPECT_FLOAT_EQ(text->getTTFConfig().fontSize, 19.0f);
        EXPECT_EQ(text->getTextColor(), engine::Color4B(10, 20, 30, 255));
    }
    engine::Label* label = labelOf(scene);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Tên");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(label->getPosition(), engine::Vec2(200.0f, 300.0f));
}

TEST_F(EditBoxFactoryTest, ShortFormIsSingleLine500WideWhiteAtSize23)
{
    engine::ui::EditBox* box = vorn::addEditBoxWithLabel(scene, "Email", {100.0f, 50.0f}, &delegate);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), scene);
    EXPECT_EQ(box->getPosition(), engine::Vec2(150.0f, 50.0f));
    EXPECT_EQ(box->getContentSize(), engine::Size(500.0f, imageSize.height));
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::SingleLine);
    EXPECT_EQ(box->getMaxLength(), 20);
    EXPECT_EQ(box->getDelegate(), &delegate);
    EXPECT_EQ(box->getPlaceholderLabel()->getTTFConfig().fontFilePath, "Roboto-Medium.ttf");
    for (engine::Label* text : {box->getTextLabel(), box->getPlaceholderLabel()}) {
        // The short form uses its own size of 23 even though the configuration says 22, while the
        // font checked above does come from the configuration.
        EXPECT_FLOAT_EQ(text->getTTFConfig().fontSize, 23.0f);
        EXPECT_EQ(text->getTextColor(), engine::Color4B::WHITE);
    }
    ASSERT_NE(labelOf(scene), nullptr);
    EXPECT_EQ(labelOf(scene)->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
}

}  // namespace
