/*
 * Makes check boxes and radio buttons ready for use. The public functions differ only in the
 * widget class and in the images they hand to its create(). Whatever create() returns goes through
 * one shared template, which attaches the listener, places and names the widget and adds it to the
 * parent last. Nothing is kept between calls.
 */
#include "framework/ui/CheckFactory.h"

#include <utility>

#include "engine/scene/Node.h"

namespace vorn {
namespace {

// Button is deduced from the result of create(), so callers get their own widget type back without
// a cast; Listener is the SelectListener of that type.
template <class Button, class Listener>
Button* place(Button* button, engine::Node* parent, const engine::Vec2& anchor, const engine::Vec2& position,
              Listener listener, const std::string& name)
{
    // A failed create() comes back as null with the parent untouched, so callers must test the
    // result before using it.
    if (button == nullptr) return nullptr;
    button->addEventListener(std::move(listener));
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setName(name);
    // Added last, so the widget enters the tree with its listener, position and name set. A null
    // parent is allowed: the widget is returned complete but unattached.
    if (parent != nullptr) parent->addChild(button);
    return button;
}

}  // namespace

engine::ui::CheckBox* addCheckBox(engine::Node* parent, const std::string& boxImage, const std::string& checkImage,
                                  const engine::Vec2& anchor, const engine::Vec2& position,
                                  engine::ui::CheckBox::SelectListener listener, const std::string& name,
                                  TextureType textureType)
{
    return place(engine::ui::CheckBox::create(boxImage, checkImage, textureType), parent, anchor, position,
                 std::move(listener), name);
}

engine::ui::CheckBox* addCheckBox(engine::Node* parent, const std::string& boxImage, const std::string& checkImage,
                                  const std::string& disabledCheckImage, const engine::Vec2& anchor,
                                  const engine::Vec2& position, engine::ui::CheckBox::SelectListener listener,
                                  const std::string& name, TextureType textureType)
{
    // The longer create() takes the check image third and the disabled check image fifth. All five
    // are strings, so a swapped pair would still compile.
    return place(engine::ui::CheckBox::create(boxImage, "", checkImage, "", disabledCheckImage, textureType), parent,
                 anchor, position, std::move(listener), name);
}

engine::ui::RadioButton* addRadioButton(engine::Node* parent, const std::string& boxImage,
                                        const std::string& checkImage, const engine::Vec2& anchor,
                                        const engine::Vec2& position,
                                        engine::ui::RadioButton::SelectListener listener, const std::string& name,
                                        TextureType textureType)
{
    return place(engine::ui::RadioButton::create(boxImage, checkImage, textureType), parent, anchor, position,
                 std::move(listener), name);
}

engine::ui::RadioButton* addRadioButton(engine::Node* parent, const std::string& boxImage,
                                        const std::string& checkImage, const std::string& disabledCheckImage,
                                        const engine::Vec2& anchor, const engine::Vec2& position,
                                        engine::ui::RadioButton::SelectListener listener, const std::string& name,
                                        TextureType textureType)
{
    return place(engine::ui::RadioButton::create(boxImage, "", checkImage, "", disabledCheckImage, textureType),
                 parent, anchor, position, std::move(listener), name);
}

}  // namespace vorn
