// Labelled edit boxes: a configured label right-aligned at a point and a configured edit box
// starting 50 points to its right, both added to the parent; returns the edit box.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/ui/EditBox.h"

namespace engine {
class Node;
namespace ui {
class EditBoxDelegate;
}
}  // namespace engine

namespace vorn {

// The delegate is not retained: it must outlive the edit box.
engine::ui::EditBox* addEditBoxWithLabel(engine::Node* parent, const std::string& labelText,
                                         const engine::Vec2& position, const std::string& fontFile,
                                         engine::ui::EditBox::InputMode inputMode, const engine::Color3B& fontColor,
                                         int fontSize, int maxLength, int width,
                                         engine::ui::EditBoxDelegate* delegate);
// Single line, 500 wide, at most 20 characters, white text and placeholder at size 23; the
// placeholder keeps the configured font and the text the engine's default.
engine::ui::EditBox* addEditBoxWithLabel(engine::Node* parent, const std::string& labelText,
                                         const engine::Vec2& position, engine::ui::EditBoxDelegate* delegate);

}  // namespace vorn
