#include "framework/ui/ControlUtils.h"

#include <utility>

namespace vorn {
namespace {

engine::ui::Button* makeButton(const std::string& normalImage, const std::string& selectedImage,
                               engine::ui::Widget::TextureResType textureType, WidgetCallback callback,
                               engine::ui::Widget::TouchEventType eventType)
{
    engine::ui::Button* button = engine::ui::Button::create(normalImage, selectedImage, "", textureType);
    if (button != nullptr) setWidgetCallback(button, std::move(callback), eventType);
    return button;
}

}  // namespace

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               TextureType textureType, WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, textureType, std::move(callback), TouchEventType::Ended);
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback),
                      TouchEventType::Ended);
}

engine::ui::Button* ControlUtils::createButton(const std::string& image, WidgetCallback callback)
{
    engine::ui::Button* button =
        makeButton(image, "", TextureType::SpriteFrame, std::move(callback), TouchEventType::Ended);
    if (button != nullptr) button->setPressedActionEnabled(true);
    return button;
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               const std::string& fontFile, int fontSize, const std::string& title,
                                               WidgetCallback callback)
{
    engine::ui::Button* button =
        makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback), TouchEventType::Ended);
    if (button == nullptr) return nullptr;
    button->setTitleFontName(fontFile);
    button->setTitleFontSize(static_cast<float>(fontSize));
    button->setTitleText(title);
    return button;
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               TouchEventType eventType, WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback), eventType);
}

}  // namespace vorn
