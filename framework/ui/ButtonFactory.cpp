#include "framework/ui/ButtonFactory.h"

#include <utility>

#include "engine/scene/Node.h"

namespace vorn {

engine::ui::Button* addButton(engine::Node* parent, const std::string& normalImage, const std::string& selectedImage,
                              const std::string& disabledImage, const engine::Vec2& anchor,
                              const engine::Vec2& position, WidgetCallback callback, const std::string& name,
                              TextureType textureType)
{
    engine::ui::Button* button = engine::ui::Button::create(normalImage, selectedImage, disabledImage, textureType);
    if (button == nullptr) return nullptr;
    setWidgetCallback(button, std::move(callback));
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setName(name);
    if (parent != nullptr) parent->addChild(button);
    return button;
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& normalImage, const std::string& selectedImage,
                              const engine::Vec2& anchor, const engine::Vec2& position, WidgetCallback callback,
                              const std::string& name, TextureType textureType)
{
    return addButton(parent, normalImage, selectedImage, "", anchor, position, std::move(callback), name,
                     textureType);
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& anchor,
                              const engine::Vec2& position, WidgetCallback callback, const std::string& name,
                              TextureType textureType)
{
    engine::ui::Button* button =
        addButton(parent, image, image, "", anchor, position, std::move(callback), name, textureType);
    if (button != nullptr) button->setPressedActionEnabled(true);
    return button;
}

}  // namespace vorn
