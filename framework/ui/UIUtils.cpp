/*
 * Builds ready-made widgets in a fixed pattern: read the look, let the engine create the node,
 * stop with null if that fails, then set the properties. The configured factories open a UiStyle
 * for one named object and take fonts, sizes and colours from it, so a changed configuration
 * affects only widgets made afterwards. TrueType labels share one private helper, and the radio
 * button reuses the configured label for its text. No state is kept between calls.
 */
#include "framework/ui/UIUtils.h"

#include <utility>

#include "engine/text/Label.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ui/Color.h"
#include "framework/ui/UiStyle.h"

namespace vorn {
namespace {

// Shared by the three TrueType factories, so they start from the same alignment. Size::ZERO sets
// no fixed text box, which lets the label take its size from the text.
engine::Label* makeTrueTypeLabel(const std::string& text, const std::string& fontFile, int fontSize)
{
    return engine::Label::createWithTTF(text, fontFile, static_cast<float>(fontSize), engine::Size::ZERO,
                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
}

}  // namespace

engine::Label* UIUtils::createLabel(const std::string& text, const std::string& fontFile, int fontSize,
                                    const engine::Vec2& position)
{
    engine::Label* label = makeTrueTypeLabel(text, fontFile, fontSize);
    if (label == nullptr) return nullptr;
    // Anchor (0, 0.5) makes the position the middle of the left edge, so a longer text grows to
    // the right and the start stays in place.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setTextColor(engine::Color4B::WHITE);
    label->setPosition(position);
    return label;
}

engine::Label* UIUtils::createLabel(const std::string& text, const engine::Vec2& position)
{
    // Members missing from the style read as "" or 0 and go to the engine as they are; there is no
    // fallback font or size here.
    const UiStyle style("label");
    engine::Label* label = makeTrueTypeLabel(text, style.text("fontName"), style.integer("fontSize"));
    if (label == nullptr) return nullptr;
    label->setAnchorPoint({0.0f, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setTextColor(engine::Color4B(color(style.text("color")), 255));
    const std::string outline = style.text("colorOutline");
    // The text must be tested before the colour conversion, because color() returns a colour for
    // an empty string too and would outline every label. The outline is opaque and 1 wide.
    if (!outline.empty()) label->enableOutline(engine::Color4B(color(outline), 255), 1);
    label->setPosition(position);
    return label;
}

engine::Label* UIUtils::createTitle(const std::string& text, const engine::Vec2& position)
{
    const UiStyle style("title");
    engine::Label* label = makeTrueTypeLabel(text, style.text("fontName"), style.integer("fontSize"));
    if (label == nullptr) return nullptr;
    // Unlike the configured label, this sets the node colour and not the text colour, and it reads
    // no outline.
    label->setColor(color(style.text("color")));
    label->setPosition(position);
    return label;
}

engine::Label* UIUtils::createBmLabel(const std::string& fntFile, const std::string& text,
                                      const engine::Vec2& position)
{
    // The final 0 is the maximum line width, meaning that lines are not wrapped.
    engine::Label* label = engine::Label::createWithBMFont(fntFile, text, engine::TextHAlignment::LEFT, 0);
    if (label == nullptr) return nullptr;
    label->setPosition(position);
    return label;
}

engine::ui::EditBox* UIUtils::createEditBox(engine::ui::EditBox::InputMode inputMode, const std::string& placeholder,
                                            int width, int maxLength)
{
    const UiStyle style("editBox");
    const std::string background = style.text("background");
    // The nine-slice picture only measures the background: the edit box loads its own.
    engine::ui::Scale9Sprite* measure = engine::ui::Scale9Sprite::create(background);
    // Height comes from the picture and width from the caller: an 80 by 50 picture with width 300
    // gives a 300 by 50 box. If the picture cannot be made, the height is 0.
    const float height = measure != nullptr ? measure->getContentSize().height : 0.0f;
    if (measure != nullptr) measure->setContentSize({static_cast<float>(width), height});
    const engine::Size size(static_cast<float>(width), height);

    engine::ui::EditBox* box = engine::ui::EditBox::create(size, background, TextureType::Local);
    if (box == nullptr) return nullptr;
    box->setFontColor(engine::Color3B::BLACK);
    box->setPlaceholderFont(style.text("fontName"), static_cast<float>(style.integer("fontSize")));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor(engine::Color3B::WHITE);
    box->setMaxLength(maxLength);
    // Text size follows the box height, so a 50 high background gives size 25; the configured
    // "fontSize" applies to the placeholder alone.
    box->setFontSize(height * 0.5f);
    box->setAnchorPoint({0.0f, 0.5f});
    box->setInputMode(inputMode);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::Done);
    return box;
}

engine::ui::Button* UIUtils::createButton(const std::string& title, WidgetCallback callback, const std::string& name,
                                          TextureType textureType)
{
    const UiStyle style("button");
    const std::string selected = style.text("selectedImage");
    engine::ui::Button* button = engine::ui::Button::create(style.text("normalImage"), selected, "", textureType);
    if (button == nullptr) return nullptr;
    // Without a selected image a press would show no change, so the zoom supplies the feedback.
    if (selected.empty()) button->setPressedActionEnabled(true);
    button->setTitleFontName(style.text("fontName"));
    button->setTitleColor(color(style.text("color")));
    // Unlike the configured label, the outline is unconditional: no "colorOutline" is white.
    button->setTitleOutline(engine::Color4B(color(style.text("colorOutline")), 255), 1);
    button->setTitleFontSize(static_cast<float>(style.integer("fontSize")));
    button->setTitleText(title);
    button->setName(name);
    // The callback is moved from here and must not be used afterwards. An empty one leaves the
    // button without a listener.
    setWidgetCallback(button, std::move(callback));
    return button;
}

engine::ui::RadioButton* UIUtils::createRadioWithText(const std::string& boxImage, const std::string& checkImage,
                                                      const std::string& text, const engine::Vec2& position)
{
    engine::ui::RadioButton* radio = engine::ui::RadioButton::create(boxImage, checkImage, TextureType::Local);
    if (radio == nullptr) return nullptr;
    radio->setZoomScale(0.0f);
    radio->setAnchorPoint({0.0f, 0.5f});
    radio->setPosition(position);
    // The child label is placed in the radio button's own coordinates, so half of its content size
    // is its centre: 60 by 40 gives (30, 20).
    const engine::Size size = radio->getContentSize();
    engine::Label* label = createLabel(text, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    if (label != nullptr) {
        // createLabel leaves a left-aligned label anchored at its left edge. Both settings are
        // replaced so that the text's middle, not its start, lies on the centre point.
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setAnchorPoint({0.5f, 0.5f});
        radio->addChild(label);
    }
    // A label that could not be made is not fatal: the radio button is returned without text.
    return radio;
}

}  // namespace vorn
