// GLView: the window's frame (in pixels) and the design resolution laid over it. The
// resolution policy decides how the design area is scaled into the frame and which part
// of it is visible. It is also where backends deliver input: frame pixels, origin at the
// top-left; events are queued and the director dispatches them at the start of a frame.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class EventDispatcher;
class Touch;

// ExactFit: stretched to the frame. NoBorder: uniform scale filling the frame, parts of
// the design area are cut off. ShowAll: uniform scale fitting the frame, with borders.
// FixedHeight / FixedWidth: the design height (width) is kept and the other side grows
// or shrinks to the frame's aspect, so the whole adjusted design area is visible.
enum class ResolutionPolicy : int { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4, Unknown = 5 };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class GLView : public Ref {
public:
    // Name of the custom event that carries typed text (user data: const std::string*).
    static constexpr const char* EVENT_TEXT_INPUT = "engine.textInput";

    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);
    ~GLView() override;

    // Requested before a backend makes its context.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    // Until a design resolution is set, the design area is the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy's adjustment (FixedWidth/FixedHeight change one side).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design area that is on screen, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    // Frame pixels per design point.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lands in the frame, in pixels from the bottom-left.
    const Rect& getViewPortRect() const { return viewPortRect_; }

    // Frame pixels (origin top-left) to design points (origin bottom-left), and back.
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;

    // --- input from backends (frame pixels, origin top-left) ------------------------------
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    void handleKey(int keyCode, bool pressed);
    void handleText(const std::string& utf8);
    // The director calls this at the start of a frame: delivers, in order, what was queued.
    void dispatchQueuedInput(EventDispatcher* dispatcher);
    // Drops queued input and forgets touches in progress (Director::reset).
    void clearInput();

protected:
    explicit GLView(const std::string& name) : viewName_(name) {}

private:
    enum class InputKind { TouchBegin, TouchMove, TouchEnd, TouchCancel, Key, Text };
    struct InputEvent {
        InputKind kind;
        int id;  // touch id or key code
        float x, y;
        bool pressed;
        std::string text;
    };

    void updateDesignResolution();
    void dispatchTouch(EventDispatcher* dispatcher, const InputEvent& input);

    std::string viewName_;
    Size frameSize_{960.0f, 640.0f};
    Size requestedDesignSize_;
    Size designSize_{960.0f, 640.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::Unknown;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewPortRect_{0.0f, 0.0f, 960.0f, 640.0f};

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> dispatching_;
    std::unordered_map<int, Touch*> touches_;  // retained, by id, from begin to end
};

}  // namespace engine
