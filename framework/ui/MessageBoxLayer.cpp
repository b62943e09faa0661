/*
 * Builds a message dialog from the "dialog" style and routes its buttons. init lays everything out
 * on one background node and leaves the layer hidden; showMessageBox then finds the message label
 * through its tags, fills it, stores the callbacks and shows the layer. A press ends in onOk or
 * onCancel, which pass control to the stored callback or close the box. init must therefore come
 * before showMessageBox.
 */
#include "framework/ui/MessageBoxLayer.h"

#include "app/shell/DataUtil.h"
#include "engine/base/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/Color.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/UIUtils.h"
#include "framework/ui/UiStyle.h"

namespace {

constexpr float kBoxFadeDuration = 0.0001f;
constexpr float kTitleDrop = 40.0f;    // title centre below the background's top edge
constexpr float kTextMargin = 50.0f;   // background width minus the text's line width

}  // namespace

bool MessageBoxLayer::init(engine::Node* parent, int configuration)
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kBoxFadeDuration)) return false;
    const vorn::UiStyle dialog("dialog");  // a copy: the configuration may change later

    engine::ui::Scale9Sprite* bg = makeBackground(dialog.text("background"));
    const engine::Size wanted(float(dialog.integer("width")), float(dialog.integer("height")));
    // Only 0 x 0 keeps the background's own size; a pair such as 600 x 0 is applied as it stands.
    // The size is read back afterwards because all positions below depend on it.
    if (!(wanted == engine::Size::ZERO)) bg->setContentSize(wanted);
    const engine::Size size = bg->getContentSize();

    if (dialog.integer("buttonType") == 1) {
        const vorn::UiStyle images = dialog.child("button3");
        // This button closes the box directly, so neither the OK nor the cancel callback runs.
        engine::ui::Button* closeButton = vorn::ControlUtils::createButton(
            images.text("normalImage"), images.text("selectedImage"), vorn::ControlUtils::TextureType::Local,
            [this](engine::Ref*) { close(false); });
        closeButton->setPosition(engine::Vec2(size.width, size.height));
        closeButton->setName("closeX");
        if (images.text("selectedImage").empty()) closeButton->setPressedActionEnabled(true);
        bg->addChild(closeButton);
    }

    // Built for every configuration but attached only for kOk and kOkCancel; any other value
    // leaves the dialog without this row.
    engine::ui::Button* ok = makeDialogButton("button1", vorn::LocalizedString("OK"), [this] { onOk(); });
    ok->setName("button1");
    // Half the height plus the margin: a button 80 high with bottomAlign 30 is placed at y 70.
    // Cancel uses the same y, taken from the OK button's height.
    const float rowY = ok->getContentSize().height * 0.5f + float(dialog.integer("bottomAlign"));
    if (configuration == kOk) {
        ok->setPosition(engine::Vec2(size.width * 0.5f, rowY));
        bg->addChild(ok);
    } else if (configuration == kOkCancel) {
        engine::ui::Button* cancel =
            makeDialogButton("button2", vorn::LocalizedString("Cancle"), [this] { onCancel(); });
        cancel->setName("button2");
        // One quarter and three quarters of the width: 150 and 450 on a background 600 wide.
        ok->setPosition(engine::Vec2(size.width * 0.25f, rowY));
        cancel->setPosition(engine::Vec2(size.width * 3.0f * 0.25f, rowY));
        bg->addChild(ok);
        bg->addChild(cancel);
    }

    const std::string title = vorn::LocalizedString("Title");
    // A text equal to its own key counts as no title, and the heading is left out.
    if (title != "Title") {
        if (engine::Label* titleLabel =
                vorn::UIUtils::createTitle(title, engine::Vec2(size.width * 0.5f, size.height - kTitleDrop))) {
            titleLabel->setName("title");
            bg->addChild(titleLabel);
        }
    }

    if (engine::Label* message =
            vorn::UIUtils::createLabel("", engine::Vec2(size.width / 2.0f, size.height / 2.0f))) {
        message->setTextColor(engine::Color4B(255, 255, 255, 255));
        message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        message->setLineBreakWithoutSpace(false);
        // Centred on the background, the text keeps 25 free on either side; a width of 600 gives
        // lines of up to 550.
        message->setMaxLineWidth(size.width - kTextMargin);
        message->setTag(kLabelTag);
        bg->addChild(message);
    }

    bg->setPosition(LayoutUtils::visibleCenter());
    bg->setTag(kBackgroundTag);
    addChild(bg);

    // Stays hidden until showMessageBox, so the empty message is not seen.
    setVisible(false);
    setName("messageBox");
    if (parent) {
        parent->addChild(this, kZOrder);
    } else {
        // init still succeeds here, but the layer belongs to no node until the caller adds it.
        engine::log("MessageBoxLayer: no parent");
    }
    return true;
}

// Reads the style anew, with key naming the child section for this button. The result is not
// attached to anything; the caller names, places and adds it.
engine::ui::Button* MessageBoxLayer::makeDialogButton(const char* key, const std::string& title,
                                                      std::function<void()> behaviour)
{
    const vorn::UiStyle dialog("dialog");  // a copy: the configuration may change later
    const vorn::UiStyle style = dialog.child(key);
    engine::ui::Button* button = engine::ui::Button::create(style.text("normalImage"), style.text("selectedImage"),
                                                            "", engine::ui::Widget::TextureResType::Local);
    if (style.text("selectedImage").empty()) button->setPressedActionEnabled(true);
    // Without this flag the title argument goes unused and the images alone have to show what the
    // button does.
    if (dialog.flag("buttonText")) {
        button->setTitleFontName(style.text("fontName"));
        button->setTitleColor(vorn::color(style.text("color")));
        const std::string outline = style.text("colorOutline");
        if (!outline.empty()) button->setTitleOutline(engine::Color4B(vorn::color(outline), 255), 1);
        button->setTitleFontSize(float(style.integer("fontSize")));
        button->setTitleText(title);
    }
    button->addTouchEventListener(
        [behaviour = std::move(behaviour)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Other touch phases, a cancelled touch among them, are ignored.
            if (type == engine::ui::Widget::TouchEventType::Ended) behaviour();
        });
    return button;
}

void MessageBoxLayer::showMessageBox(const std::string& text, Callback ok, Callback cancel)
{
    if (engine::Node* bg = getChildByTag(kBackgroundTag)) {
        // If the background or label is not found, the text is skipped but the box is still shown.
        if (auto* message = dynamic_cast<engine::Label*>(bg->getChildByTag(kLabelTag))) message->setString(text);
    }
    // Both callbacks are replaced on every call, so passing null clears one left from an earlier
    // message.
    okCallback_ = std::move(ok);
    cancelCallback_ = std::move(cancel);
    show(true);
}

void MessageBoxLayer::onOk()
{
    if (okCallback_) {
        // With a callback set, nothing is closed here: the callback receives the box and has to
        // close it itself.
        okCallback_(this);
    } else {
        close(false);
    }
}

void MessageBoxLayer::onCancel()
{
    if (cancelCallback_) {
        // The same rule as for OK: the box stays open unless the callback closes it.
        cancelCallback_(this);
    } else {
        close(false);
    }
}
