/*
 * Keeps the entered text in text_ and shows it through two labels, of which one is visible at a
 * time. Typed text arrives through the handlers given to TextInput, passes the mode filter and the
 * length limit, and then textChanged() updates the labels before telling the delegate. Changes of
 * text, font or size all end in onSizeChanged(), which places the labels again. The labels and
 * input_ are made in initWithSizeAndBackgroundSprite(), so that has to succeed before the box is
 * used.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cctype>

#include "engine/renderer/Renderer.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/FrameQuads.h"
#include "engine/ui/LabelFont.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextEditing.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace ui {

namespace {

// Gap between the box's edges and its text, points.
constexpr float kPadding = 5.0f;
constexpr float kCaretWidth = 2.0f;

// Judges single-byte characters only; filtered() decides about bytes from 0x80 up before it gets
// here. The modes without a case of their own share the default.
bool allowedIn(EditBox::InputMode mode, unsigned char c)
{
    switch (mode) {
    case EditBox::InputMode::Any:
        return true;
    case EditBox::InputMode::Numeric:
        return std::isdigit(c) != 0;
    case EditBox::InputMode::Decimal:
        return std::isdigit(c) != 0 || c == '.' || c == ',';
    case EditBox::InputMode::PhoneNumber:
        return std::isdigit(c) != 0 || c == '+' || c == '*' || c == '#' || c == '(' || c == ')' || c == '-' || c == ' ';
    default:
        return c != '\n' && c != '\r';  // one line
    }
}

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage, TextureResType type)
{
    Scale9Sprite* background = Scale9Sprite::create();
    loadPicture(background, backgroundImage, type);
    return create(size, background);
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    return finishCreate(new (std::nothrow) EditBox(),
                        [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, background); });
}

EditBox::EditBox() = default;

EditBox::~EditBox() = default;

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background)
{
    if (!Widget::init()) return false;
    textLabel_ = Label::create();
    placeholderLabel_ = Label::create();
    if (!textLabel_ || !placeholderLabel_) return false;  // no font at all (logged by the text layer)
    if (background) {
        background_ = background;
        addChild(background_, kPictureZ);
    }
    for (Label* label : {textLabel_, placeholderLabel_}) {
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
        addChild(label, kTitleZ);
    }
    placeholderLabel_->setTextColor(Color4B(166, 166, 166, 255));
    // The handlers go by position: typed text, backspace, return, and the end of input. Each holds
    // a bare pointer to the box, which owns input_.
    input_ = std::make_unique<TextInput>(this, TextInput::Handlers{
        [this](const std::string& typed) { insert(typed); },
        [this] { deleteBackward(); },
        [this] { finish(); },
        [this] { endEditing(); },
    });
    // Switched off before the size is set, so that the box keeps the size it was given.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
    setTouchEnabled(true);
    // Needed though both texts are still empty: it hides the text label, shows the placeholder and
    // places both.
    refreshLabels();
    return true;
}

// --- text and look -----------------------------------------------------------------------------

void EditBox::setText(const std::string& text)
{
    // With a limit of 3, "hello" becomes "hel". The input mode is not applied here, so code can
    // set text that could not be typed.
    text_ = maxLength_ > 0 ? text_editing::firstCharacters(text, std::size_t(maxLength_)) : text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    refreshLabels();
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    setLabelFont(textLabel_, fontName, fontSize);
    refreshLabels();
}

void EditBox::setFontName(const std::string& fontName)
{
    setFont(fontName, textLabel_->getTTFConfig().fontSize);
}

void EditBox::setFontSize(float fontSize)
{
    // The empty name makes setLabelFont() keep the font and change only the size.
    setFont("", fontSize);
}

void EditBox::setFontColor(const Color4B& color)
{
    textLabel_->setTextColor(color);
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize)
{
    setLabelFont(placeholderLabel_, fontName, fontSize);
    refreshLabels();
}

void EditBox::setPlaceholderFontName(const std::string& fontName)
{
    setPlaceholderFont(fontName, placeholderLabel_->getTTFConfig().fontSize);
}

void EditBox::setPlaceholderFontSize(float fontSize)
{
    setPlaceholderFont("", fontSize);
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    placeholderLabel_->setTextColor(color);
}

void EditBox::setMaxLength(int maxLength)
{
    maxLength_ = maxLength;
    // Runs the present text through setText() to cut it. Raising the limit later does not bring
    // the cut characters back.
    if (maxLength_ > 0 && text_editing::characterCount(text_) > std::size_t(maxLength_)) setText(text_);
}

void EditBox::refreshLabels()
{
    if (!textLabel_) return;
    textLabel_->setString(text_);
    placeholderLabel_->setString(placeholder_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
    // Called though the box kept its size: a new string or font changes the label's width, which
    // decides the side it is held at.
    onSizeChanged();
}

void EditBox::onSizeChanged()
{
    const Size& size = getContentSize();
    if (background_) {
        background_->setPosition(size.width / 2.0f, size.height / 2.0f);
        background_->setPreferredSize(size);
    }
    // A size change may come before init has made the labels.
    if (!textLabel_) return;
    // A box 200 wide leaves 190 for text. A label 100 wide starts at x = 5; one 250 wide is held
    // by its right edge at 195, so it starts at -55 and visit() clips off its beginning.
    const float room = size.width - 2.0f * kPadding;
    for (Label* label : {textLabel_, placeholderLabel_}) {
        // Text longer than the box shows its end, where typing happens.
        if (label->getContentSize().width > room) {
            label->setAnchorPoint(Vec2(1.0f, 0.5f));
            label->setPosition(size.width - kPadding, size.height / 2.0f);
        } else {
            label->setAnchorPoint(Vec2(0.0f, 0.5f));
            label->setPosition(kPadding, size.height / 2.0f);
        }
    }
}

// --- editing -----------------------------------------------------------------------------------

void EditBox::openKeyboard()
{
    // If attach() returns false, the delegate hears no begin.
    if (!input_->attach()) return;
    retain();  // the delegate may drop the box
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    release();
}

void EditBox::closeKeyboard()
{
    // The end is sent only when detach() returns true, which lets onExit() call this without
    // asking whether the box was being edited.
    if (input_->detach()) endEditing();
}

bool EditBox::isEditing() const
{
    return input_ && input_->isAttached();
}

void EditBox::endEditing()
{
    retain();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    release();
}

std::string EditBox::filtered(const std::string& typed) const
{
    std::string kept;
    kept.reserve(typed.size());
    for (char c : typed) {
        // Bytes of multi-byte characters are letters, never digits or line breaks.
        const auto byte = static_cast<unsigned char>(c);
        // The answer is the same for every byte from 0x80 up, so a multi-byte character is kept or
        // dropped whole. In Decimal mode "a1,5é" becomes "1,5": the letter and both bytes of the é
        // go.
        if (byte >= 0x80 ? (inputMode_ != InputMode::Numeric && inputMode_ != InputMode::Decimal &&
                            inputMode_ != InputMode::PhoneNumber)
                         : allowedIn(inputMode_, byte)) {
            kept.push_back(c);
        }
    }
    return kept;
}

void EditBox::textChanged()
{
    // The labels come first, so a delegate that measures or reads them finds the new text.
    refreshLabels();
    retain();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    release();
}

void EditBox::insert(const std::string& typed)
{
    // The filter runs before the limit, so characters the mode refuses do not use up room. The
    // delegate is told only when appendLimited() returns true.
    if (text_editing::appendLimited(text_, filtered(typed), maxLength_)) textChanged();
}

void EditBox::deleteBackward()
{
    if (text_editing::removeLastCharacter(text_)) textChanged();
}

void EditBox::finish()
{
    // Held across both delegate calls: if the return callback drops the box, endEditing() still
    // needs it alive.
    retain();
    // Input is let go before the delegate hears return, and the end follows last.
    input_->detach();
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
    release();
}

void EditBox::releaseUpEvent()
{
    // Keeps the box alive until openKeyboard() is done, even if a touch listener removes it in the
    // base handler.
    retain();
    Widget::releaseUpEvent();
    openKeyboard();
    release();
}

void EditBox::onExit()
{
    // Done before the base class leaves the scene, so a box removed during editing still reports
    // its end.
    closeKeyboard();
    Widget::onExit();
}

// --- drawing -----------------------------------------------------------------------------------

void EditBox::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags)
{
    // Nothing is clipped on this path, so the push and pop below stay paired.
    if (!renderer || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    // Text never spills out of the box.
    const Size& size = getContentSize();
    // The clip rectangle is in world space, so the box's own transform is joined in here.
    // Widget::visit() below still takes the parent's transform, not this one.
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    clipRects_.assign(1, world.apply(Rect(0.0f, 0.0f, size.width, size.height)));
    renderer->pushClipRects(clipRects_);
    Widget::visit(renderer, parentToWorld, parentFlags);
    renderer->popClip();
}

void EditBox::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t /*flags*/)
{
    if (!isEditing()) return;
    // A caret after the text, in the text's colour.
    const Label* label = text_.empty() ? placeholderLabel_ : textLabel_;
    const Size labelSize = label->getContentSize();
    // Finds the text's right edge for either anchor. Held at the left at 5 with a width of 60, it
    // gives 5 + 60 = 65; held at the right at 195, the width counts zero times and it stays 195.
    // While the text is empty the caret stands where the placeholder would start.
    const float x = text_.empty() ? kPadding : label->getPositionX() + labelSize.width * (1.0f - label->getAnchorPoint().x);
    // The font size is the least height, so a label with no height still gets a visible caret.
    const float height = std::max(labelSize.height, textLabel_->getTTFConfig().fontSize);
    const Color4B& c = textLabel_->getTextColor();
    // The text colour's alpha and the box's opacity multiply: 128 and 128 give 128 * 128 / 255 =
    // 64.
    drawColorRect(renderer, Rect(x, (getContentSize().height - height) / 2.0f, kCaretWidth, height), nodeToWorld,
                  Color3B(c.r, c.g, c.b), uint8_t(c.a * getDisplayedOpacity() / 255), getGlobalZOrder());
}

}  // namespace ui
}  // namespace engine
