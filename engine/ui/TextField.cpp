/*
 * Keeps an editable string and shows it, or the placeholder, through one child label. Keyboard
 * input arrives through the handlers given to a TextInput, which lead to insert, deleteBackward or
 * a detach. An edit changes text_ first, then refreshes the label and size, and only then reports
 * to the listener. Setters take the same refresh path without a report.
 */
#include "engine/ui/TextField.h"

#include "engine/text/Label.h"
#include "engine/ui/LabelFont.h"
#include "engine/ui/TextEditing.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace ui {

TextField* TextField::create()
{
    return create("", "", 20.0f);
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return finishCreate(new (std::nothrow) TextField(),
                        [&](TextField* f) { return f->init(placeholder, fontName, fontSize); });
}

TextField::TextField() = default;

// Defined here, where TextInput is a complete type, as the unique_ptr member needs. input_ is
// destroyed before the Widget base, so its destructor can still reach the owner's dispatcher.
TextField::~TextField() = default;

bool TextField::init()
{
    return init("", "", 20.0f);
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;  // no font at all (logged by the text layer)
    addChild(label_, kTitleZ);
    // The finish handler has to detach and so goes through detachWithIME. The lost handler runs
    // when TextInput has already detached itself, so it only reports; either way the listener
    // hears of it once.
    input_ = std::make_unique<TextInput>(this, TextInput::Handlers{
        [this](const std::string& typed) { insert(typed); },
        [this] { deleteBackward(); },
        [this] { detachWithIME(); },
        [this] { report(EventType::DetachWithIme); },
    });
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    applyFont();
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

void TextField::report(EventType type)
{
    if (!listener_) return;
    EventListener listener = listener_;  // the callback may replace it
    listener(this, type);
}

// --- text -----------------------------------------------------------------------------------

void TextField::setString(const std::string& text)
{
    // With the limit on and set to 3, "abcde" becomes "abc". A limit of 0 or less cuts nothing.
    // Changing the limit later does not shorten text already held.
    text_ = maxLengthEnabled_ && maxLength_ > 0 ? text_editing::firstCharacters(text, std::size_t(maxLength_)) : text;
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color)
{
    textColor_ = color;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color)
{
    placeholderColor_ = color;
    refreshLabel();
}

void TextField::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    applyFont();
    refreshLabel();
}

void TextField::setFontSize(float size)
{
    fontSize_ = size;
    applyFont();
    refreshLabel();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    hAlignment_ = alignment;
    onSizeChanged();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    vAlignment_ = alignment;
    onSizeChanged();
}

void TextField::applyFont()
{
    setLabelFont(label_, fontName_, fontSize_);
}

void TextField::refreshLabel()
{
    const bool showPlaceholder = text_.empty();
    label_->setString(showPlaceholder ? placeholder_ : text_);
    label_->setTextColor(showPlaceholder ? placeholderColor_ : textColor_);
    // The label must have its new string by now, because its size is what getVirtualRendererSize
    // returns. The onSizeChanged call after it places the label for the resulting size.
    updateContentSizeWithRenderer();
    onSizeChanged();
}

Size TextField::getVirtualRendererSize() const
{
    return label_ ? label_->getContentSize() : Size::ZERO;
}

Node* TextField::getVirtualRenderer()
{
    return label_;
}

void TextField::onSizeChanged()
{
    // The size can change before init has created the label.
    if (!label_) return;
    const Size& size = getContentSize();
    if (isIgnoreContentAdaptWithSize()) {
        // Drops the box an earlier fixed size may have set, so the label can take its natural size
        // again. The alignments are not applied in this mode.
        label_->setDimensions(0.0f, 0.0f);
        label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label_->setPosition(size.width / 2.0f, size.height / 2.0f);
        return;
    }
    // A box of its own: the label fills it and aligns its lines inside.
    label_->setDimensions(size.width, size.height);
    label_->setAlignment(hAlignment_, vAlignment_);
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label_->setPosition(size.width / 2.0f, size.height / 2.0f);
}

// --- editing --------------------------------------------------------------------------------

void TextField::attachWithIME()
{
    // attach returns false when already attached, so a second tap reports nothing.
    if (input_->attach()) report(EventType::AttachWithIme);
}

void TextField::detachWithIME()
{
    if (input_->detach()) report(EventType::DetachWithIme);
}

bool TextField::isAttached() const
{
    return input_ && input_->isAttached();
}

void TextField::insert(const std::string& utf8)
{
    const int limit = maxLengthEnabled_ ? maxLength_ : 0;
    // Nothing added, as with a full field, means no refresh and no report.
    if (!text_editing::appendLimited(text_, utf8, limit)) return;
    refreshLabel();
    report(EventType::InsertText);
}

void TextField::deleteBackward()
{
    if (!text_editing::removeLastCharacter(text_)) return;
    refreshLabel();
    report(EventType::DeleteBackward);
}

void TextField::releaseUpEvent()
{
    // A listener may drop the last reference to the field during these calls; the extra one keeps
    // it alive until attachWithIME has returned.
    retain();
    Widget::releaseUpEvent();
    attachWithIME();
    release();
}

void TextField::onExit()
{
    // Stops keyboard input for a field that leaves the scene. The listener gets its detach report
    // before the base class runs its exit.
    detachWithIME();
    Widget::onExit();
}

}  // namespace ui
}  // namespace engine
