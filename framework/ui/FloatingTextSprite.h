// FloatingTextSprite: a layer holding one label, placed at the middle of the visible width
// and three quarters of its height. showText() sets the text and lets it rise by 200 points
// while it fades out over two seconds; then the layer removes itself from its parent.
#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class Label;
}  // namespace engine

class FloatingTextSprite : public engine::Layer {
public:
    static constexpr int kFloatTag = 1;

    // Null when init fails.
    static FloatingTextSprite* create(const std::string& font, bool bitmapFont);
    ~FloatingTextSprite() override;

    // The text, then the float; the per-frame update runs from now on.
    void showText(const std::string& text);
    // Removes the layer once the label runs no float (tag 1) any more.
    void update(float dt) override;
    virtual bool init(const std::string& font, bool bitmapFont);
    virtual bool init(const std::string& font) { return init(font, true); }
    using engine::Layer::init;

    engine::Label* getLabel() const { return label; }
    engine::Action* getFloatAction() const { return floatAction; }

protected:
    FloatingTextSprite() = default;

    engine::Size screenSize;
    engine::Label* label = nullptr;         // a child
    engine::Action* floatAction = nullptr;  // retained
};
