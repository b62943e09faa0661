// LayerColor: a layer filled with one colour and opacity (by default the whole window).
// The renderer draws it; here it keeps the colour, opacity and size.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black over the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // One quad of the content size in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
