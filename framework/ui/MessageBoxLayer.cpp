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

namespace {

constexpr float kBoxFadeDuration = 0.0001f;
constexpr float kTitleDrop = 40.0f;    // title centre below the background's top edge
constexpr float kTextMargin = 50.0f;   // background width minus the text's line width

const nlohmann::json& member(const nlohmann::json& object, const char* key)
{
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

std::string text(const nlohmann::json& object, const char* key)
{
    const nlohmann::json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

int integer(const nlohmann::json& object, const char* key)
{
    const nlohmann::json& value = member(object, key);
    return value.is_number() ? int(value.get<double>()) : 0;
}

bool boolean(const nlohmann::json& object, const char* key)
{
    const nlohmann::json& value = member(object, key);
    return value.is_boolean() && value.get<bool>();
}

// A copy: the configuration may be replaced while the box lives.
nlohmann::json dialogConfiguration()
{
    const nlohmann::json& dialog = member(member(vorn::context::config, "ui"), "dialog");
    return dialog.is_object() ? dialog : nlohmann::json::object();
}

}  // namespace

bool MessageBoxLayer::init(engine::Node* parent, int configuration)
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kBoxFadeDuration)) return false;
    const nlohmann::json dialog = dialogConfiguration();

    engine::ui::Scale9Sprite* bg = makeBackground(text(dialog, "background"));
    const engine::Size wanted(float(integer(dialog, "width")), float(integer(dialog, "height")));
    if (!(wanted == engine::Size::ZERO)) bg->setContentSize(wanted);
    const engine::Size size = bg->getContentSize();

    if (integer(dialog, "buttonType") == 1) {
        const nlohmann::json& images = member(dialog, "button3");
        engine::ui::Button* closeButton = vorn::ControlUtils::createButton(
            text(images, "normalImage"), text(images, "selectedImage"), vorn::ControlUtils::TextureType::Local,
            [this](engine::Ref*) { close(false); });
        closeButton->setPosition(engine::Vec2(size.width, size.height));
        closeButton->setName("closeX");
        if (text(images, "selectedImage").empty()) closeButton->setPressedActionEnabled(true);
        bg->addChild(closeButton);
    }

    engine::ui::Button* ok = makeDialogButton("button1", vorn::LocalizedString("OK"), [this] { onOk(); });
    ok->setName("button1");
    const float rowY = ok->getContentSize().height * 0.5f + float(integer(dialog, "bottomAlign"));
    if (configuration == kOk) {
        ok->setPosition(engine::Vec2(size.width * 0.5f, rowY));
        bg->addChild(ok);
    } else if (configuration == kOkCancel) {
        engine::ui::Button* cancel =
            makeDialogButton("button2", vorn::LocalizedString("Cancle"), [this] { onCancel(); });
        cancel->setName("button2");
        ok->setPosition(engine::Vec2(size.width * 0.25f, rowY));
        cancel->setPosition(engine::Vec2(size.width * 3.0f * 0.25f, rowY));
        bg->addChild(ok);
        bg->addChild(cancel);
    }

    const std::string title = vorn::LocalizedString("Title");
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
        message->setMaxLineWidth(size.width - kTextMargin);
        message->setTag(kLabelTag);
        bg->addChild(message);
    }

    bg->setPosition(LayoutUtils::visibleCenter());
    bg->setTag(kBackgroundTag);
    addChild(bg);

    setVisible(false);
    setName("messageBox");
    if (parent) {
        parent->addChild(this, kZOrder);
    } else {
        engine::log("MessageBoxLayer: no parent");
    }
    return true;
}

engine::ui::Button* MessageBoxLayer::makeDialogButton(const char* key, const std::string& title,
                                                      std::function<void()> behaviour)
{
    const nlohmann::json dialog = dialogConfiguration();
    const nlohmann::json& style = member(dialog, key);
    engine::ui::Button* button = engine::ui::Button::create(text(style, "normalImage"), text(style, "selectedImage"),
                                                            "", engine::ui::Widget::TextureResType::Local);
    if (text(style, "selectedImage").empty()) button->setPressedActionEnabled(true);
    if (boolean(dialog, "buttonText")) {
        button->setTitleFontName(text(style, "fontName"));
        button->setTitleColor(vorn::color(text(style, "color")));
        const std::string outline = text(style, "colorOutline");
        if (!outline.empty()) button->setTitleOutline(engine::Color4B(vorn::color(outline), 255), 1);
        button->setTitleFontSize(float(integer(style, "fontSize")));
        button->setTitleText(title);
    }
    button->addTouchEventListener(
        [behaviour = std::move(behaviour)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::Ended) behaviour();
        });
    return button;
}

void MessageBoxLayer::showMessageBox(const std::string& text, Callback ok, Callback cancel)
{
    if (engine::Node* bg = getChildByTag(kBackgroundTag)) {
        if (auto* message = dynamic_cast<engine::Label*>(bg->getChildByTag(kLabelTag))) message->setString(text);
    }
    okCallback_ = std::move(ok);
    cancelCallback_ = std::move(cancel);
    show(true);
}

void MessageBoxLayer::onOk()
{
    if (okCallback_) {
        okCallback_(this);
    } else {
        close(false);
    }
}

void MessageBoxLayer::onCancel()
{
    if (cancelCallback_) {
        cancelCallback_(this);
    } else {
        close(false);
    }
}
