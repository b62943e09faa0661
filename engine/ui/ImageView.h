// ImageView: a widget that shows one picture, an image file or a frame of the sprite-frame
// cache, loaded by name. While it ignores the wanted size (the default) its content size
// follows the picture, so loading another picture resizes it. Loading the name already
// last asked for does nothing, so per-frame reloads (blinking) cost nothing. Not touchable by
// default.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    // A missing picture gives an empty image view (logged), not null.
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);

    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // A missing picture leaves the view empty and its size as it was.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return textureName_; }
    TextureResType getTextureType() const { return textureType_; }

    // Off by default: the picture is stretched to the content size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;

private:
    Scale9Sprite* picture_ = nullptr;  // child
    std::string textureName_;
    TextureResType textureType_ = TextureResType::Local;
    bool loaded_ = false;
    bool attempted_ = false;  // a name was asked for (textureName_)
    bool scale9Enabled_ = false;
};

}  // namespace ui
}  // namespace engine
