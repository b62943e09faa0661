/*
 * Lays a design area over a pixel frame and holds backend input until the next frame asks for it.
 * Both size setters end in updateDesignResolution, which derives the design size, scales and
 * viewport that the coordinate conversions read. The handle functions only append to a queue.
 * dispatchQueuedInput then works through it in order, turning touch pixels into design points and
 * keeping one retained Touch per finger between its begin and its end or cancel.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the attributes can be set before any view
// exists.
GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& name)
{
    auto* view = new (std::nothrow) GLView(name);
    if (view) view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect)
{
    GLView* view = create(name);
    if (view) view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

GLView::~GLView()
{
    clearInput();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs)
{
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs()
{
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height)
{
    // A refused size leaves the old one in place; a zero side would give a zero scale, and
    // convertFrameToDesign divides by the scales.
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: invalid frame size %gx%g", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView: invalid design resolution %gx%g", width, height);
        return;
    }
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

// Example with a 1920x1080 frame and a 960x640 design: the ratios are 2 and 1.6875. NoBorder takes
// 2, giving a 1920x1280 viewport at (0, -100). ShowAll takes 1.6875, giving 1620x1080 at (150, 0).
// FixedWidth keeps 960 and makes the height 540.
void GLView::updateDesignResolution()
{
    const float fw = frameSize_.width, fh = frameSize_.height;
    // Without a policy each axis is scaled on its own; without a requested size the design is the
    // frame and both scales come out as 1.
    if (requestedDesignSize_.isZero() || policy_ == ResolutionPolicy::Unknown) {
        designSize_ = requestedDesignSize_.isZero() ? frameSize_ : requestedDesignSize_;
        scaleX_ = fw / designSize_.width;
        scaleY_ = fh / designSize_.height;
        viewPortRect_ = Rect(0.0f, 0.0f, fw, fh);
        return;
    }
    Size design = requestedDesignSize_;
    float sx = fw / design.width;
    float sy = fh / design.height;
    switch (policy_) {
    case ResolutionPolicy::NoBorder:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FixedHeight:
        sx = sy;
        // Rounding up keeps the design at least as wide as the frame: 1920 / 1.6875 is 1137.8, so
        // the width becomes 1138.
        design.width = std::ceil(fw / sx);
        break;
    case ResolutionPolicy::FixedWidth:
        sy = sx;
        design.height = std::ceil(fh / sy);
        break;
    case ResolutionPolicy::ExactFit:
    case ResolutionPolicy::Unknown:
        break;
    }
    designSize_ = design;
    scaleX_ = sx;
    scaleY_ = sy;
    const float vw = design.width * sx, vh = design.height * sy;
    viewPortRect_ = Rect((fw - vw) / 2.0f, (fh - vh) / 2.0f, vw, vh);
}

Size GLView::getVisibleSize() const
{
    if (policy_ == ResolutionPolicy::NoBorder) {
        // In the NoBorder example above, 1920x1080 at scale 2 shows 960x540 of the 960x640 design,
        // so getVisibleOrigin returns (0, 50).
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (policy_ == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertFrameToDesign(const Vec2& p) const
{
    // Flips y first, because the viewport is measured from the bottom. In the NoBorder example the
    // top-left pixel gives (1080 + 100) / 2 = 590, the top of the visible part (50 + 540).
    const float fromBottom = frameSize_.height - p.y;
    return Vec2((p.x - viewPortRect_.origin.x) / scaleX_, (fromBottom - viewPortRect_.origin.y) / scaleY_);
}

Vec2 GLView::convertDesignToFrame(const Vec2& p) const
{
    const float fromBottom = p.y * scaleY_ + viewPortRect_.origin.y;
    return Vec2(p.x * scaleX_ + viewPortRect_.origin.x, frameSize_.height - fromBottom);
}

// --- input --------------------------------------------------------------------------------

void GLView::handleTouchBegin(int id, float x, float y)
{
    queue_.push_back({InputKind::TouchBegin, id, x, y, false, {}});
}

void GLView::handleTouchMove(int id, float x, float y)
{
    queue_.push_back({InputKind::TouchMove, id, x, y, false, {}});
}

void GLView::handleTouchEnd(int id, float x, float y)
{
    queue_.push_back({InputKind::TouchEnd, id, x, y, false, {}});
}

void GLView::handleTouchCancel(int id, float x, float y)
{
    queue_.push_back({InputKind::TouchCancel, id, x, y, false, {}});
}

void GLView::handleKey(int keyCode, bool pressed)
{
    queue_.push_back({InputKind::Key, keyCode, 0.0f, 0.0f, pressed, {}});
}

void GLView::handleText(const std::string& utf8)
{
    if (!utf8.empty()) queue_.push_back({InputKind::Text, 0, 0.0f, 0.0f, false, utf8});
}

void GLView::dispatchQueuedInput(EventDispatcher* dispatcher)
{
    if (queue_.empty()) return;
    // Input queued by a callback waits for the next frame.
    dispatching_.swap(queue_);
    for (const InputEvent& input : dispatching_) {
        switch (input.kind) {
        case InputKind::Key: {
            EventKeyboard event(KeyCode(input.id), input.pressed);
            dispatcher->dispatchEvent(&event);
            break;
        }
        case InputKind::Text:
            // The listener gets a pointer into dispatching_, which is cleared after the loop, so
            // it must copy the text to keep it.
            dispatcher->dispatchCustomEvent(EVENT_TEXT_INPUT, const_cast<std::string*>(&input.text));
            break;
        default:
            dispatchTouch(dispatcher, input);
            break;
        }
    }
    dispatching_.clear();
}

void GLView::dispatchTouch(EventDispatcher* dispatcher, const InputEvent& input)
{
    const Vec2 location = convertFrameToDesign(Vec2(input.x, input.y));
    auto it = touches_.find(input.id);
    if (input.kind == InputKind::TouchBegin) {
        if (it != touches_.end()) {
            // A begin without an end for the same finger: the old touch is over.
            it->second->release();
            touches_.erase(it);
        }
        Touch* touch = Touch::create(input.id, location);
        // This reference belongs to touches_ and is given up when the touch ends, is replaced or
        // is cleared.
        touch->retain();
        touches_[input.id] = touch;
        EventTouch event(EventTouch::EventCode::Began, touch);
        dispatcher->dispatchEvent(&event);
        return;
    }
    if (it == touches_.end()) return;  // no begin seen for this finger
    Touch* touch = it->second;
    // Done before the kind is checked, so an end or cancel also updates the location.
    touch->moveTo(location);
    if (input.kind == InputKind::TouchMove) {
        EventTouch event(EventTouch::EventCode::Moved, touch);
        dispatcher->dispatchEvent(&event);
        return;
    }
    // Leaves the map before the callbacks run, so a clearInput called from one cannot release this
    // touch a second time.
    touches_.erase(it);
    EventTouch event(input.kind == InputKind::TouchEnd ? EventTouch::EventCode::Ended : EventTouch::EventCode::Cancelled,
                     touch);
    dispatcher->dispatchEvent(&event);
    touch->release();
}

// Sends no cancel events; later moves and ends of a forgotten finger are ignored until it begins
// again.
void GLView::clearInput()
{
    queue_.clear();
    for (auto& entry : touches_) entry.second->release();
    touches_.clear();
}

}  // namespace engine
