// Layout: a plain widget container with a size: children are placed by their own
// positions. It may fill its box with a colour and may clip its children to its box
// (drawing, and touches: a widget outside a clipping layout's box hears none). Not
// touchable by default; anchor at the bottom-left.
#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType : int { None = 0, Solid = 1 };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundColorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const override { return clippingEnabled_; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

private:
    BackGroundColorType backGroundColorType_ = BackGroundColorType::None;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundColorOpacity_ = 255;
    bool clippingEnabled_ = false;
    std::vector<Rect> clipRects_;  // reused every frame
};

}  // namespace ui
}  // namespace engine
