/*
 * Drives five stacked pictures, three boxes and two crosses, from the widget's brightness, its
 * press style and the selected flag. init() makes the pictures and then loads them; each load
 * records whether a picture came out, and those flags decide both the widget's natural size and
 * which picture stands in for an absent one. State changes only switch visibility, through
 * updateLook().
 */
#include "engine/ui/AbstractCheckButton.h"

#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

AbstractCheckButton::AbstractCheckButton()
{
    setPressedActionEnabled(true);
}

bool AbstractCheckButton::init()
{
    return init("", "", "", "", "", TextureResType::Local);
}

bool AbstractCheckButton::init(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType type)
{
    // The pictures must all exist before loadTextures below, because each load ends in
    // updateLook(), which tests just backGround_ and then uses all five.
    if (!Widget::init()) return false;
    // Arrival order at one z-order: the box under the cross.
    backGround_ = addPicture();
    backGroundSelected_ = addPicture();
    backGroundDisabled_ = addPicture();
    frontCross_ = addPicture();
    frontCrossDisabled_ = addPicture();
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    return true;
}

void AbstractCheckButton::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                                       const std::string& cross, const std::string& backGroundDisabled,
                                       const std::string& frontCrossDisabled, TextureResType type)
{
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

// The flag is set first because getVirtualRendererSize() reads it, and the picture is laid out
// after the size update. updateLook() comes last, since gaining or losing a picture can change
// which one stands in for a state.
void AbstractCheckButton::loadInto(Scale9Sprite* picture, bool& loaded, const std::string& name,
                                   TextureResType type)
{
    loadPicture(picture, name, type);
    loaded = picture->hasPicture();
    updateContentSizeWithRenderer();
    layoutPicture(picture);
    updateLook();
}

void AbstractCheckButton::loadTextureBackGround(const std::string& name, TextureResType type)
{
    loadInto(backGround_, backGroundLoaded_, name, type);
}

void AbstractCheckButton::loadTextureBackGroundSelected(const std::string& name, TextureResType type)
{
    loadInto(backGroundSelected_, backGroundSelectedLoaded_, name, type);
}

void AbstractCheckButton::loadTextureFrontCross(const std::string& name, TextureResType type)
{
    loadInto(frontCross_, frontCrossLoaded_, name, type);
}

void AbstractCheckButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType type)
{
    loadInto(backGroundDisabled_, backGroundDisabledLoaded_, name, type);
}

void AbstractCheckButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type)
{
    loadInto(frontCrossDisabled_, frontCrossDisabledLoaded_, name, type);
}

void AbstractCheckButton::setSelected(bool selected)
{
    // An unchanged value leaves the look alone.
    if (selected_ == selected) return;
    selected_ = selected;
    updateLook();
}

void AbstractCheckButton::updateLook()
{
    if (!backGround_) return;  // before init made the pictures
    const bool disabled = !isBright();
    // Disabled wins over pressed, so a highlighted but disabled button shows its disabled form.
    const bool pressed = !disabled && getBrightStyle() == BrightStyle::Highlight;
    const bool showPressedBox = pressed && backGroundSelectedLoaded_;
    const bool showDisabledBox = disabled && backGroundDisabledLoaded_;
    // Exactly one box is visible. A state without its own picture falls back to the normal box:
    // pressed with no pressed picture keeps backGround_ showing.
    backGround_->setVisible(!showPressedBox && !showDisabledBox);
    backGroundSelected_->setVisible(showPressedBox);
    backGroundDisabled_->setVisible(showDisabledBox);
    // The crosses follow the same fallback, but only while selected: a selected, disabled button
    // without a disabled cross keeps the normal one, and an unselected button shows neither.
    const bool showDisabledCross = selected_ && disabled && frontCrossDisabledLoaded_;
    frontCross_->setVisible(selected_ && !showDisabledCross);
    frontCrossDisabled_->setVisible(showDisabledCross);
}

Size AbstractCheckButton::getVirtualRendererSize() const
{
    // The box decides the size even if the cross is larger: a 40x40 box with a 50x50 cross gives
    // 40x40. The cross counts only when there is no box; the pressed and disabled pictures don't
    // count.
    if (backGroundLoaded_) return backGround_->getOriginalSize();
    if (frontCrossLoaded_) return frontCross_->getOriginalSize();
    return Size::ZERO;
}

Node* AbstractCheckButton::getVirtualRenderer()
{
    // The box even when the size came from the cross; null before init.
    return backGround_;
}

void AbstractCheckButton::onSizeChanged()
{
    // Hidden pictures are laid out too, since updateLook() only shows them and does not fit them
    // to the size.
    for (Scale9Sprite* p : {backGround_, backGroundSelected_, frontCross_, backGroundDisabled_, frontCrossDisabled_}) {
        layoutPicture(p);
    }
}

void AbstractCheckButton::collectZoomNodes(std::vector<Node*>& out)
{
    // Hidden pictures are included, so one that becomes visible during a press has the same zoom
    // as the one it replaces. Nodes already in the list stay.
    out.insert(out.end(), {backGround_, backGroundSelected_, frontCross_, backGroundDisabled_, frontCrossDisabled_});
}

}  // namespace ui
}  // namespace engine
