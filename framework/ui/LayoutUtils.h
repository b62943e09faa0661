// LayoutUtils: points and rectangles of the visible part of the design area (origin at the
// bottom left, y up, design points), node bounds, a centred row, and keeping nodes alive
// to the end of the frame. Every call reads the engine's visible area again.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

class LayoutUtils {
public:
    static engine::Vec2 visibleOrigin();
    static engine::Size visibleSize();
    static engine::Rect visibleRect();
    static engine::Vec2 visibleCenter();
    static engine::Vec2 visibleTopLeft();
    static engine::Vec2 visibleTopRight();
    static engine::Vec2 visibleTopCenter();
    static engine::Vec2 visibleMiddleLeft();
    static engine::Vec2 visibleMiddleRight();
    static engine::Vec2 visibleMiddleCenter();
    static engine::Vec2 visibleBottomLeft();
    static engine::Vec2 visibleBottomRight();
    static engine::Vec2 visibleBottomCenter();

    // The smallest rectangle holding both.
    static engine::Rect outside(const engine::Rect& a, const engine::Rect& b);
    // Content size times scale.
    static engine::Size scaledSize(engine::Node* node);
    // The box around the scaled node after its rotation.
    static engine::Size outsideSize(engine::Node* node);
    // A rectangle of outsideSize whose origin is the top-right corner of the node's box.
    static engine::Rect outside(engine::Node* node);

    // Keeps the nodes (non-null) alive until the autorelease pool drains at frame end.
    // The list form ends with a null pointer.
    static void holdInCurrentFrame(engine::Node* node);
    static void holdInCurrentFrame(engine::Node* first, engine::Node* second, ...);
    // Lays the nodes (list ended by a null pointer) out in a row centred on centre, each
    // positioned at its own centre, width = content width x uniform scale.
    static void alignCenterH(const engine::Vec2& centre, float spacing, engine::Node* first, ...);
};
