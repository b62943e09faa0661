// Static factories of labels, titles, edit boxes, buttons and labelled radio buttons,
// several styled from the "ui" configuration (UiStyle). None adds to a parent; each hands
// out an autoreleased node, or null when the engine cannot make it.
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "framework/ui/WidgetCallback.h"

namespace engine {
class Label;
namespace ui {
class RadioButton;
}
}  // namespace engine

namespace vorn {

class UIUtils {
public:
    using TextureType = engine::ui::Widget::TextureResType;

    // A TrueType label, left and top aligned, anchor (0, 0.5), white text.
    static engine::Label* createLabel(const std::string& text, const std::string& fontFile, int fontSize,
                                      const engine::Vec2& position);
    // The same in "ui"."label"'s font, size and colour; outlined only when "colorOutline" is set.
    static engine::Label* createLabel(const std::string& text, const engine::Vec2& position);
    // A TrueType label in "ui"."title"'s font and size, tinted (node colour) by its "color";
    // the anchor stays the label's default.
    static engine::Label* createTitle(const std::string& text, const engine::Vec2& position);
    // A bitmap-font label, left aligned, no line-width limit.
    static engine::Label* createBmLabel(const std::string& fntFile, const std::string& text,
                                        const engine::Vec2& position);
    // An edit box `width` points wide on "ui"."editBox"'s background, as high as that picture;
    // black text at half that height, the placeholder in the configured font, white.
    static engine::ui::EditBox* createEditBox(engine::ui::EditBox::InputMode inputMode, const std::string& placeholder,
                                              int width, int maxLength);
    // A button styled by "ui"."button": its images (pressed zoom when there is no selected
    // image), title font, size, colour and an outline that is always applied.
    static engine::ui::Button* createButton(const std::string& title, WidgetCallback callback,
                                            const std::string& name, TextureType textureType);
    // A radio button of two local images without press zoom, anchor (0, 0.5), with a centred
    // configured label of the text as its child.
    static engine::ui::RadioButton* createRadioWithText(const std::string& boxImage, const std::string& checkImage,
                                                        const std::string& text, const engine::Vec2& position);
};

}  // namespace vorn
