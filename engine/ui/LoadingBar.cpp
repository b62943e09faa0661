/*
 * Draws a share of a picture as a single quad. The setters only store their value and mark the
 * quad dirty; draw rebuilds it when it next has something to show. The rebuild cuts one share from
 * the picture and the same share from the content box, so the two must be computed from the same
 * percentage and direction.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/scene/SpriteFrame.h"
#include "engine/ui/FrameQuads.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create()
{
    return createWithInit<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& name, float percent)
{
    return create(name, TextureResType::Local, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent)
{
    return finishCreate(new (std::nothrow) LoadingBar(), [&](LoadingBar* bar) { return bar->init(name, type, percent); });
}

LoadingBar::~LoadingBar()
{
    if (frame_) frame_->release();
}

bool LoadingBar::init()
{
    return init("", TextureResType::Local, 0.0f);
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent)
{
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type)
{
    assignRetained(frame_, findPicture(name, type));
    updateContentSizeWithRenderer();
    // The quad was cut from the previous picture, so it is stale even when the content size stays
    // the same.
    quadDirty_ = true;
}

void LoadingBar::setPercent(float percent)
{
    // Clamped before the comparison: at 100, a call with 150 becomes 100 and leaves the quad
    // alone.
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent == percent_) return;
    percent_ = percent;
    quadDirty_ = true;
}

void LoadingBar::setDirection(Direction direction)
{
    if (direction == direction_) return;
    direction_ = direction;
    quadDirty_ = true;
}

Size LoadingBar::getVirtualRendererSize() const
{
    return frame_ ? frame_->getRect().size : Size::ZERO;
}

Rect LoadingBar::getBarRect() const
{
    const Size& size = getContentSize();
    // A box 200 wide at 25 percent gives a width of 50, starting at x 0 for Left and at x 150 for
    // Right.
    const float width = size.width * percent_ / 100.0f;
    const float x = direction_ == Direction::Left ? 0.0f : size.width - width;
    return Rect(x, 0.0f, width, size.height);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t /*flags*/)
{
    // At zero percent this returns before the dirty flag is cleared, so a pending rebuild waits
    // for the next visible draw.
    if (!renderer || !frame_ || percent_ <= 0.0f) return;
    if (quadDirty_) {
        quadDirty_ = false;
        // The same share of the picture as of the content: the shown part is not squeezed.
        const Size picture = frame_->getRect().size;
        const float share = percent_ / 100.0f;
        // A picture 80 wide at 25 percent gives a strip 20 wide, from 0 for Left or from 60 for
        // Right, matching the side that getBarRect picks.
        const float sourceX = direction_ == Direction::Left ? 0.0f : picture.width * (1.0f - share);
        setFrameQuad(quad_, *frame_, Rect(sourceX, 0.0f, picture.width * share, picture.height), getBarRect());
    }
    drawFrameQuads(renderer, frame_->getTexture(), &quad_, 1, nodeToWorld, getDisplayedColor(), getDisplayedOpacity(),
                   getGlobalZOrder());
}

}  // namespace ui
}  // namespace engine
