/*
 * Places a caption and a text field side by side around one point. Both overloads take the pair
 * from addLabelAndBox, which parents the label but hands the box back unparented; they then style
 * the box, set its delegate and add it last.
 */
#include "framework/ui/EditBoxFactory.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "framework/ui/UIUtils.h"

namespace vorn {
namespace {

constexpr float kLabelGap = 50.0f;  // from the label's right end to the edit box

// The label and an unstyled configured edit box, both added; null when the box fails.
engine::ui::EditBox* addLabelAndBox(engine::Node* parent, const std::string& labelText, const engine::Vec2& position,
                                    engine::ui::EditBox::InputMode inputMode, int maxLength, int width)
{
    // A label that cannot be made is skipped and the box is still built. In the opposite case, a
    // failed box, the label stays on the parent although the caller gets null.
    if (engine::Label* label = UIUtils::createLabel(labelText, position)) {
        // Anchored at its right end, the caption grows to the left, so the gap to the box is the
        // same for short and long texts.
        label->setAnchorPoint({1.0f, 0.5f});
        if (parent != nullptr) parent->addChild(label);
    }
    // Width comes before maxLength here, the reverse of this helper's own parameters. Both are
    // ints, so a swap would compile.
    engine::ui::EditBox* box = UIUtils::createEditBox(inputMode, "", width, maxLength);
    if (box == nullptr) return nullptr;
    box->setAnchorPoint({0.0f, 0.5f});
    // With position.x at 300 the box's left edge lies at 350.
    box->setPosition({position.x + kLabelGap, position.y});
    return box;
}

}  // namespace

engine::ui::EditBox* addEditBoxWithLabel(engine::Node* parent, const std::string& labelText,
                                         const engine::Vec2& position, const std::string& fontFile,
                                         engine::ui::EditBox::InputMode inputMode, const engine::Color3B& fontColor,
                                         int fontSize, int maxLength, int width,
                                         engine::ui::EditBoxDelegate* delegate)
{
    engine::ui::EditBox* box = addLabelAndBox(parent, labelText, position, inputMode, maxLength, width);
    if (box == nullptr) return nullptr;
    const float size = static_cast<float>(fontSize);
    box->setFont(fontFile, size);
    box->setPlaceholderFont(fontFile, size);
    box->setFontColor(fontColor);
    box->setPlaceholderFontColor(fontColor);
    box->setDelegate(delegate);
    // Without a parent neither part is attached, and the caller receives only the box.
    if (parent != nullptr) parent->addChild(box);
    return box;
}

engine::ui::EditBox* addEditBoxWithLabel(engine::Node* parent, const std::string& labelText,
                                         const engine::Vec2& position, engine::ui::EditBoxDelegate* delegate)
{
    engine::ui::EditBox* box =
        addLabelAndBox(parent, labelText, position, engine::ui::EditBox::InputMode::SingleLine, 20, 500);
    if (box == nullptr) return nullptr;
    box->setFontSize(23.0f);
    box->setPlaceholderFontSize(23.0f);
    box->setFontColor(engine::Color3B::WHITE);
    box->setPlaceholderFontColor(engine::Color3B::WHITE);
    box->setDelegate(delegate);
    if (parent != nullptr) parent->addChild(box);
    return box;
}

}  // namespace vorn
