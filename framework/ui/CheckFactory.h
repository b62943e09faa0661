// Factories of check boxes and radio buttons: made from a box image and a check image
// (shown over the box while selected), given the caller's listener unchanged, placed,
// named and added to the parent in one call. Each returns the widget.
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/RadioButton.h"
#include "framework/ui/WidgetCallback.h"

namespace engine {
class Node;
}

namespace vorn {

engine::ui::CheckBox* addCheckBox(engine::Node* parent, const std::string& boxImage, const std::string& checkImage,
                                  const engine::Vec2& anchor, const engine::Vec2& position,
                                  engine::ui::CheckBox::SelectListener listener, const std::string& name,
                                  TextureType textureType);
// With a disabled check image (and no selected-box or disabled-box images).
engine::ui::CheckBox* addCheckBox(engine::Node* parent, const std::string& boxImage, const std::string& checkImage,
                                  const std::string& disabledCheckImage, const engine::Vec2& anchor,
                                  const engine::Vec2& position, engine::ui::CheckBox::SelectListener listener,
                                  const std::string& name, TextureType textureType);

engine::ui::RadioButton* addRadioButton(engine::Node* parent, const std::string& boxImage,
                                        const std::string& checkImage, const engine::Vec2& anchor,
                                        const engine::Vec2& position,
                                        engine::ui::RadioButton::SelectListener listener, const std::string& name,
                                        TextureType textureType);
engine::ui::RadioButton* addRadioButton(engine::Node* parent, const std::string& boxImage,
                                        const std::string& checkImage, const std::string& disabledCheckImage,
                                        const engine::Vec2& anchor, const engine::Vec2& position,
                                        engine::ui::RadioButton::SelectListener listener, const std::string& name,
                                        TextureType textureType);

}  // namespace vorn
