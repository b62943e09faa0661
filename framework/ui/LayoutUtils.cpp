/*
 * Computes positions and bounds from the director's visible area and from a node's size, scale and
 * rotation, and can keep nodes alive for the rest of a frame. The corner and edge helpers all read
 * from visibleRect. Holding rests on the autorelease pool: a temporary holder owns references and
 * gives them back when the pool destroys it. The variadic functions read nodes up to a null
 * pointer, and leaving that out is undefined behaviour.
 */
#include "framework/ui/LayoutUtils.h"

#include <cmath>
#include <cstdarg>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Holds one reference on each node until the pool drains it.
class ObjectHolder : public engine::Ref {
public:
    // Takes one reference per call, and the destructor gives one back per entry, so a node held
    // twice stays balanced.
    void hold(engine::Node* node)
    {
        node->retain();
        held_.push_back(node);
    }
    ~ObjectHolder() override
    {
        for (engine::Node* node : held_) node->release();
    }

private:
    std::vector<engine::Node*> held_;
};

engine::Director* director()
{
    return engine::Director::getInstance();
}

}  // namespace

engine::Vec2 LayoutUtils::visibleOrigin() { return director()->getVisibleOrigin(); }
engine::Size LayoutUtils::visibleSize() { return director()->getVisibleSize(); }

engine::Rect LayoutUtils::visibleRect()
{
    return engine::Rect(visibleOrigin(), visibleSize());
}

engine::Vec2 LayoutUtils::visibleCenter()
{
    const engine::Rect r = visibleRect();
    return {r.getMidX(), r.getMidY()};
}

engine::Vec2 LayoutUtils::visibleTopLeft() { return {visibleRect().getMinX(), visibleRect().getMaxY()}; }
engine::Vec2 LayoutUtils::visibleTopRight() { return {visibleRect().getMaxX(), visibleRect().getMaxY()}; }
engine::Vec2 LayoutUtils::visibleTopCenter() { return {visibleRect().getMidX(), visibleRect().getMaxY()}; }
engine::Vec2 LayoutUtils::visibleMiddleLeft() { return {visibleRect().getMinX(), visibleRect().getMidY()}; }
engine::Vec2 LayoutUtils::visibleMiddleRight() { return {visibleRect().getMaxX(), visibleRect().getMidY()}; }
engine::Vec2 LayoutUtils::visibleMiddleCenter() { return visibleCenter(); }
engine::Vec2 LayoutUtils::visibleBottomLeft() { return {visibleRect().getMinX(), visibleRect().getMinY()}; }
engine::Vec2 LayoutUtils::visibleBottomRight() { return {visibleRect().getMaxX(), visibleRect().getMinY()}; }
engine::Vec2 LayoutUtils::visibleBottomCenter() { return {visibleRect().getMidX(), visibleRect().getMinY()}; }

engine::Rect LayoutUtils::outside(const engine::Rect& a, const engine::Rect& b)
{
    // The result also covers any gap: boxes 10 wide starting at x 0 and x 20 give one from 0 to
    // 30.
    return a.unionWithRect(b);
}

engine::Size LayoutUtils::scaledSize(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // Only the node's own scale counts, not that of its parents. A negative scale gives a negative
    // size.
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

engine::Size LayoutUtils::outsideSize(engine::Node* node)
{
    const engine::Size size = scaledSize(node);
    const float r = static_cast<float>(node->getRotation() * 3.141592653589793 / 180.0);
    // Absolute values, because the extent of the box does not depend on the direction of the turn.
    const float c = std::fabs(std::cos(r));
    const float s = std::fabs(std::sin(r));
    // A 100 x 40 node turned by 30 degrees needs about 106.6 x 84.6: 86.6 + 20 across and 50 +
    // 34.6 up. At 90 degrees the sides simply swap to 40 x 100.
    return {c * size.width + s * size.height, s * size.width + c * size.height};
}

engine::Rect LayoutUtils::outside(engine::Node* node)
{
    const engine::Size size = outsideSize(node);
    const engine::Vec2 position = node->getPosition();
    const engine::Vec2 anchor = node->getAnchorPoint();
    // At position (100, 100) with anchor (0.5, 0.5) and size 40 x 20 the origin becomes (120,
    // 110).
    return {position.x + size.width * (1.0f - anchor.x), position.y + size.height * (1.0f - anchor.y),
            size.width, size.height};
}

void LayoutUtils::holdInCurrentFrame(engine::Node* node)
{
    auto* holder = new ObjectHolder();
    holder->autorelease();
    holder->hold(node);
}

void LayoutUtils::holdInCurrentFrame(engine::Node* first, engine::Node* second, ...)
{
    auto* holder = new ObjectHolder();
    holder->autorelease();
    holder->hold(first);
    holder->hold(second);
    va_list rest;
    va_start(rest, second);
    for (auto* node = va_arg(rest, engine::Node*); node; node = va_arg(rest, engine::Node*)) {
        holder->hold(node);
    }
    va_end(rest);
}

void LayoutUtils::alignCenterH(const engine::Vec2& centre, float spacing, engine::Node* first, ...)
{
    std::vector<engine::Node*> nodes;
    va_list rest;
    va_start(rest, first);
    for (engine::Node* node = first; node; node = va_arg(rest, engine::Node*)) nodes.push_back(node);
    va_end(rest);
    // Besides having nothing to place, an empty list would make the unsigned size() - 1 below wrap
    // around.
    if (nodes.empty()) return;

    std::vector<float> widths;
    float total = spacing * static_cast<float>(nodes.size() - 1);
    for (engine::Node* node : nodes) {
        widths.push_back(node->getContentSize().width * node->getScale());
        total += widths.back();
    }
    // x is the left edge of the next node. Widths 100 and 50 with spacing 10 around centre 200
    // total 160, so x starts at 120; the nodes land at 170 and 255, and the row ends at 280.
    float x = centre.x - total * 0.5f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->setPosition(x + widths[i] * 0.5f, centre.y);
        x += widths[i] + spacing;
    }
}
