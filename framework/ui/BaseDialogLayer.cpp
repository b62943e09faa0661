#include "framework/ui/BaseDialogLayer.h"

#include <new>

#include "app/shell/DataUtil.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/ButtonFactory.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/LayoutUtils.h"

namespace {

constexpr float kDialogFadeDuration = 0.0001f;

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

}  // namespace

BaseDialogLayer* BaseDialogLayer::create(const std::string& background, const std::string& closeImage,
                                         const engine::Size& closeOffset)
{
    auto* dialog = new (std::nothrow) BaseDialogLayer();
    if (dialog && dialog->init(background, closeImage, closeOffset)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

BaseDialogLayer::~BaseDialogLayer() { unregisterTouchListener(); }

engine::ui::Scale9Sprite* BaseDialogLayer::makeBackground(const std::string& image)
{
    engine::ui::Scale9Sprite* background = image.empty() ? nullptr : engine::ui::Scale9Sprite::create(image);
    if (!background) background = engine::ui::Scale9Sprite::create();
    background->setName("bg");
    return background;
}

bool BaseDialogLayer::init(const std::string& background, const std::string& closeImage,
                           const engine::Size& closeOffset)
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kDialogFadeDuration)) return false;
    if (background.empty()) return true;

    engine::ui::Scale9Sprite* bg = makeBackground(background);
    bg->setPosition(LayoutUtils::visibleCenter());
    addChild(bg);
    if (!closeImage.empty()) {
        const engine::Size size = bg->getContentSize();
        vorn::addButton(bg, closeImage, engine::Vec2(1.0f, 1.0f),
                        engine::Vec2(size.width - closeOffset.width, size.height - closeOffset.height),
                        [this](engine::Ref*) { close(false); }, "closeX", vorn::TextureType::Local);
    }
    return true;
}

bool BaseDialogLayer::init()
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kDefaultOpacity, kDialogFadeDuration)) return false;
    const nlohmann::json& dialog = member(member(vorn::context::config, "ui"), "dialog");

    engine::ui::Scale9Sprite* bg = makeBackground(text(dialog, "background"));
    bg->setContentSize(engine::Size(float(integer(dialog, "width")), float(integer(dialog, "height"))));
    if (integer(dialog, "buttonType") == 1) {
        const nlohmann::json& images = member(dialog, "button3");
        engine::ui::Button* closeButton = vorn::ControlUtils::createButton(
            text(images, "normalImage"), text(images, "selectedImage"), vorn::TextureType::Local,
            [this](engine::Ref*) { close(false); });
        const engine::Size size = bg->getContentSize();
        closeButton->setPosition(engine::Vec2(size.width, size.height));
        closeButton->setName("closeX");
        bg->addChild(closeButton);
    }
    bg->setPosition(LayoutUtils::visibleCenter());
    bg->setTag(kBackgroundTag);
    addChild(bg);
    setPosition(engine::Vec2(0.0f, -LayoutUtils::visibleSize().height));
    return true;
}

void BaseDialogLayer::show(bool removeOnClose)
{
    removeOnClose_ = removeOnClose;
    OverlayLayer::show(false);
}

void BaseDialogLayer::onShow()
{
    unregisterTouchListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    if (getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this)) {
        listener->retain();
        touchListener_ = listener;
    }
    setVisible(true);
    setPosition(engine::Vec2(0.0f, 0.0f));
}

void BaseDialogLayer::onClose()
{
    unregisterTouchListener();
    if (removeOnClose_) {
        // The caller (often a button of this dialog) may still run code on it this frame.
        LayoutUtils::holdInCurrentFrame(this);
        removeFromParent();
        return;
    }
    setVisible(false);
    setPosition(engine::Vec2(0.0f, -LayoutUtils::visibleSize().height));
}

void BaseDialogLayer::unregisterTouchListener()
{
    if (!touchListener_) return;
    getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
}
