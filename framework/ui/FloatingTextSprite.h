// FloatingTextSprite: a layer holding one label that rises by 200 points and fades out over
// two seconds, after which the layer removes itself from its parent.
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
