// Button: a widget with a picture per state (normal, pressed, disabled) and an optional
// title drawn over them in a TrueType font. A state whose picture is missing or not given
// shows the normal picture (and a missing normal picture shows none); nothing crashes.
// While ignoring the wanted size (the default) the button takes the normal picture's size
// (the title's when it has no picture). Nine-slicing is off by default: a wanted size
// stretches the pictures. The press zoom is off by default (setPressedActionEnabled).
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& selected = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              TextureResType type);

    // --- pictures ---------------------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    Scale9Sprite* getRendererNormal() const { return normal_; }
    Scale9Sprite* getRendererClicked() const { return pressed_; }
    Scale9Sprite* getRendererDisabled() const { return disabled_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // For all three pictures (zero: the middle third).
    void setCapInsets(const Rect& capInsets);

    // --- title --------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A TrueType font file (or a font name the text layer resolves).
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return titleColor_; }
    // An outline of `thickness` points around the title's letters.
    void setTitleOutline(const Color4B& color, int thickness);
    // The title's label, made on first use (so callers can style it further).
    Label* getTitleRenderer();

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onSizeChanged() override;
    void collectZoomNodes(std::vector<Node*>& out) override;

private:
    void updateLook();
    void loadInto(Scale9Sprite* picture, bool& loaded, const std::string& name, TextureResType type);
    void applyTitleFont();
    void titleChanged();

    // Children, made in init.
    Scale9Sprite* normal_ = nullptr;
    Scale9Sprite* pressed_ = nullptr;
    Scale9Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;  // child once made
    bool normalLoaded_ = false;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    bool scale9Enabled_ = false;

    std::string titleFontName_;
    float titleFontSize_ = 14.0f;
    Color3B titleColor_ = Color3B::WHITE;
};

}  // namespace ui
}  // namespace engine
