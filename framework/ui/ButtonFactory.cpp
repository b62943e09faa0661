/*
 * Creates buttons in one call: picture, callback, anchor, position and a name or tag, then
 * attachment to a parent. The image overloads of addButton all end in the first one, while the
 * addTextButton versions differ in how the title is drawn. Each returns null when the button
 * cannot be created, and then the parent is left unchanged. With a null parent the finished button
 * is returned unattached, and the caller has to add it to a node.
 */
#include "framework/ui/ButtonFactory.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "framework/ui/UIUtils.h"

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
    // The empty string stands for the disabled picture, so this form supplies none of its own.
    return addButton(parent, normalImage, selectedImage, "", anchor, position, std::move(callback), name,
                     textureType);
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& anchor,
                              const engine::Vec2& position, WidgetCallback callback, const std::string& name,
                              TextureType textureType)
{
    // The same picture serves both states, so a press would not be visible by itself; the pressed
    // action switched on below provides the feedback.
    engine::ui::Button* button =
        addButton(parent, image, image, "", anchor, position, std::move(callback), name, textureType);
    // The button may already be attached by now, but a failed creation still arrives here as null
    // and must be passed on.
    if (button != nullptr) button->setPressedActionEnabled(true);
    return button;
}

// The title is drawn by the button itself from a font file and size. The integer after the font
// name is what separates this overload from the bitmap-font one, which takes the title there.
engine::ui::Button* addTextButton(engine::Node* parent, const std::string& image, const std::string& fontFile,
                                  int fontSize, const std::string& title, const engine::Vec2& anchor,
                                  const engine::Vec2& position, WidgetCallback callback, int tag,
                                  TextureType textureType)
{
    // Only the normal picture is given, so the pressed action below is what marks a press.
    engine::ui::Button* button = engine::ui::Button::create(image, "", "", textureType);
    if (button == nullptr) return nullptr;
    button->setTitleText(title);
    button->setTitleFontName(fontFile);
    button->setTitleFontSize(static_cast<float>(fontSize));
    button->setPressedActionEnabled(true);
    button->setPosition(position);
    button->setTag(tag);
    button->setAnchorPoint(anchor);
    setWidgetCallback(button, std::move(callback));
    if (parent != nullptr) parent->addChild(button);
    return button;
}

engine::ui::Button* addTextButton(engine::Node* parent, const std::string& image, const std::string& bmFontFile,
                                  const std::string& title, const engine::Vec2& anchor, const engine::Vec2& position,
                                  WidgetCallback callback, const std::string& name, TextureType textureType)
{
    engine::ui::Button* button = engine::ui::Button::create(image, "", "", textureType);
    if (button == nullptr) return nullptr;
    // The title is a separate label, not the button's own title, so setTitleText on the returned
    // button will not change it. If the label cannot be made, the button is still returned,
    // without text.
    if (engine::Label* label = engine::Label::createWithBMFont(bmFontFile, title, engine::TextHAlignment::LEFT, 0)) {
        const engine::Size size = button->getContentSize();
        // Child coordinates start at the button's lower-left corner, so half the size is the
        // middle: (100, 40) on a 200 by 80 button.
        label->setPosition({size.width * 0.5f, size.height * 0.5f});
        button->addChild(label);
    }
    button->setAnchorPoint(anchor);
    button->setName(name);
    button->setPressedActionEnabled(true);
    button->setPosition(position);
    setWidgetCallback(button, std::move(callback));
    if (parent != nullptr) parent->addChild(button);
    return button;
}

engine::ui::Button* addTextButton(engine::Node* parent, const std::string& title, const engine::Vec2& anchor,
                                  const engine::Vec2& position, WidgetCallback callback, int tag,
                                  TextureType textureType)
{
    // UIUtils takes the callback together with the title, so setWidgetCallback is not called here
    // as it is in the other forms. The callback has been moved from and must not be used below.
    engine::ui::Button* button = UIUtils::createButton(title, std::move(callback), "", textureType);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setTag(tag);
    if (parent != nullptr) parent->addChild(button);
    return button;
}

}  // namespace vorn
