/*
 * Shows one named picture and keeps the widget's size and the picture's layout in step with it.
 * loadTexture() records the request, loads it, updates the size if that worked, and then lays the
 * picture out; later size changes lay it out again through onSizeChanged().
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

ImageView* ImageView::create()
{
    return createWithInit<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    return finishCreate(new (std::nothrow) ImageView(), [&](ImageView* v) { return v->init(name, type); });
}

bool ImageView::init()
{
    return init("", TextureResType::Local);
}

bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!Widget::init()) return false;
    // Made before the calls below, since loading and layout both work on picture_.
    picture_ = addPicture();
    ignoreContentAdaptWithSize(true);
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    // The same name again (loaded or missing) changes nothing and logs nothing.
    if (attempted_ && name == textureName_ && type == textureType_) return;
    // An empty name of type Local equals the fields' starting values, so without this flag the
    // first such request would pass for a repeat.
    attempted_ = true;
    textureName_ = name;
    textureType_ = type;
    loaded_ = loadPicture(picture_, name, type) && picture_->hasPicture();
    if (loaded_) updateContentSizeWithRenderer();
    // Called directly because a new picture of the same size need not cause a size change.
    layoutPicture(picture_);
}

void ImageView::setScale9Enabled(bool enabled)
{
    scale9Enabled_ = enabled;
    picture_->setScale9Enabled(enabled);
}

void ImageView::setCapInsets(const Rect& capInsets)
{
    picture_->setCapInsets(capInsets);
}

Rect ImageView::getCapInsets() const
{
    return picture_->getCapInsets();
}

Size ImageView::getVirtualRendererSize() const
{
    // An empty view keeps the size it had rather than collapsing.
    return loaded_ ? picture_->getOriginalSize() : getContentSize();
}

Node* ImageView::getVirtualRenderer()
{
    return picture_;
}

void ImageView::onSizeChanged()
{
    layoutPicture(picture_);
}

}  // namespace ui
}  // namespace engine
