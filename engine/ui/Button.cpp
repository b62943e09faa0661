/*
 * Shows one of three pictures according to the widget's brightness and press style, with an
 * optional text label centred over them. init() makes the pictures and loads them, and each load
 * refreshes the size and the look. The label is made by the first title call that needs it; the
 * font and colour are kept in the button so that a label made later starts with them. Without a
 * normal picture, the title gives the button its natural size, so title changes also go through
 * the size update.
 */
#include "engine/ui/Button.h"

#include "engine/text/Label.h"
#include "engine/ui/LabelFont.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

Button* Button::create()
{
    return create("", "", "", TextureResType::Local);
}

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type)
{
    // A failed allocation gives null here instead of throwing; init runs through the lambda
    // finishCreate receives.
    return finishCreate(new (std::nothrow) Button(),
                        [&](Button* b) { return b->init(normal, selected, disabled, type); });
}

bool Button::init()
{
    return init("", "", "", TextureResType::Local);
}

bool Button::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                  TextureResType type)
{
    if (!Widget::init()) return false;
    // All three are made before any load, because updateLook() tests just normal_ and then uses
    // the other two.
    normal_ = addPicture();
    pressed_ = addPicture();
    disabled_ = addPicture();
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    loadTextures(normal, selected, disabled, type);
    return true;
}

// --- pictures -------------------------------------------------------------------------------

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

// The loaded flag must be current before the size update, as getVirtualRendererSize() depends on
// it, and before updateLook(), which picks the fallback by it.
void Button::loadInto(Scale9Sprite* picture, bool& loaded, const std::string& name, TextureResType type)
{
    loadPicture(picture, name, type);
    loaded = picture->hasPicture();
    updateContentSizeWithRenderer();
    layoutPicture(picture);
    updateLook();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    loadInto(normal_, normalLoaded_, name, type);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    loadInto(pressed_, pressedLoaded_, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    loadInto(disabled_, disabledLoaded_, name, type);
}

// Call after init, which makes the pictures used here. All three switch together, so the button
// stretches alike in each state.
void Button::setScale9Enabled(bool enabled)
{
    scale9Enabled_ = enabled;
    for (Scale9Sprite* p : {normal_, pressed_, disabled_}) p->setScale9Enabled(enabled);
}

void Button::setCapInsets(const Rect& capInsets)
{
    for (Scale9Sprite* p : {normal_, pressed_, disabled_}) p->setCapInsets(capInsets);
}

void Button::updateLook()
{
    if (!normal_) return;  // before init made the pictures
    const bool disabled = !isBright();
    const bool pressed = !disabled && getBrightStyle() == BrightStyle::Highlight;
    const bool showPressed = pressed && pressedLoaded_;
    const bool showDisabled = disabled && disabledLoaded_;
    // Exactly one picture is visible, with disabled ahead of pressed. The normal one covers a
    // state that has no picture of its own, even if it is empty itself, as on a title-only button.
    normal_->setVisible(!showPressed && !showDisabled);
    pressed_->setVisible(showPressed);
    disabled_->setVisible(showDisabled);
}

Size Button::getVirtualRendererSize() const
{
    // The normal picture wins: at 120x40 it gives 120x40 however long the title is. A title counts
    // only without that picture, and an empty one gives zero.
    if (normalLoaded_) return normal_->getOriginalSize();
    if (title_ && !title_->getString().empty()) return title_->getContentSize();
    return Size::ZERO;
}

Node* Button::getVirtualRenderer()
{
    return normal_;
}

void Button::onSizeChanged()
{
    for (Scale9Sprite* p : {normal_, pressed_, disabled_}) layoutPicture(p);
    if (title_) {
        // The label's anchor is its middle, so half the size centres it: (60, 20) in a 120x40
        // button.
        const Size& size = getContentSize();
        title_->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
}

void Button::collectZoomNodes(std::vector<Node*>& out)
{
    out.insert(out.end(), {normal_, pressed_, disabled_});
    // The title joins the zoom so that it scales along with the picture under it.
    if (title_) out.push_back(title_);
}

// --- title ----------------------------------------------------------------------------------

Label* Button::getTitleRenderer()
{
    // Made on first use. After a failure title_ stays null, so the next call tries again and
    // callers must check the result.
    if (!title_) {
        title_ = Label::create();
        if (!title_) return nullptr;  // no font at all (logged by the text layer)
        title_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        title_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        title_->setTextColor(Color4B(titleColor_, 255));
        addChild(title_, kTitleZ);
        // Both calls work on title_, so they come after it is set; the second places the new
        // label.
        applyTitleFont();
        onSizeChanged();
    }
    return title_;
}

void Button::applyTitleFont()
{
    // Needs title_ to exist; callers make sure of that first.
    setLabelFont(title_, titleFontName_, titleFontSize_);
}

void Button::titleChanged()
{
    // The size comes first, because onSizeChanged() centres the title in the current content size.
    updateContentSizeWithRenderer();
    onSizeChanged();
}

void Button::setTitleText(const std::string& text)
{
    // Also stops an empty text from making a label: without one getTitleText() returns "", which
    // compares equal.
    if (text == getTitleText()) return;
    if (Label* title = getTitleRenderer()) title->setString(text);
    titleChanged();
}

std::string Button::getTitleText() const
{
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName)
{
    // Stored before getTitleRenderer(), so a label made by that call already takes the new name,
    // and the name is kept if no label can be made.
    titleFontName_ = fontName;
    if (getTitleRenderer()) applyTitleFont();
    titleChanged();
}

void Button::setTitleFontSize(float size)
{
    titleFontSize_ = size;
    if (getTitleRenderer()) applyTitleFont();
    titleChanged();
}

void Button::setTitleColor(const Color3B& color)
{
    titleColor_ = color;
    // No titleChanged() here: a colour does not alter the text's extent.
    if (Label* title = getTitleRenderer()) title->setTextColor(Color4B(color, 255));
}

void Button::setTitleOutline(const Color4B& color, int thickness)
{
    // The button keeps no copy of the outline, unlike the font and the colour. An outline adds to
    // the text's extent, hence the size update after it.
    if (Label* title = getTitleRenderer()) title->enableOutline(color, thickness);
    titleChanged();
}

}  // namespace ui
}  // namespace engine
