// LoadingBar: a picture shown in part: percent (0 to 100) of its width, growing from the
// left edge or from the right edge. Its content size follows the picture unless a size is
// wanted (then the picture is stretched to it first). Not touchable.
#pragma once

#include <string>

#include "engine/renderer/Vertex.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction : int { Left = 0, Right = 1 };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0.0f);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0.0f);
    ~LoadingBar() override;

    bool init() override;
    bool init(const std::string& name, TextureResType type, float percent);

    // A missing picture leaves the bar empty.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Size getVirtualRendererSize() const override;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;
    // The node-space rectangle the bar covers now.
    Rect getBarRect() const;

protected:
    void onSizeChanged() override { quadDirty_ = true; }

private:
    SpriteFrame* frame_ = nullptr;  // retained
    float percent_ = 0.0f;
    Direction direction_ = Direction::Left;
    Quad quad_;
    bool quadDirty_ = true;
};

}  // namespace ui
}  // namespace engine
