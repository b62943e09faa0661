// WebBackend: frames in a browser page, on the page's canvas through WebGL (GLES2 calls),
// with the page's own input. The page drives it once per animation frame
// (emscripten_set_main_loop); it does not loop itself.
//
// Implemented: a WebGL context on the canvas "#canvas" with the GL view's context
// attributes (alpha, depth, stencil), WebGL 2 when the browser has it, else 1; the canvas
// drawable follows the page's size (CSS pixels times the device pixel ratio), reported to
// the resize listener; the left mouse button and every finger as touches (a finger's
// touch is delivered once: the browser's compatibility mouse events after a touch are
// dropped); Escape as the back key, Backspace, Tab and Enter as their key codes; every
// key press to the key listener by its DOM key name ("a", "Enter", " "); the page hidden
// or shown to the lifecycle callbacks. Input arrives between frames and is delivered by
// pollEvents(), on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;

    bool init(GLView* view) override;
    bool pollEvents() override;
    void beginFrame() override;
    void endFrame() override;
    void shutdown() override;
    const char* name() const override { return "web"; }

    void setLifecycleCallbacks(std::function<void()> didEnterBackground,
                               std::function<void()> willEnterForeground) override;
    // Called from pollEvents() with the drawable's new size in pixels.
    void setResizeListener(std::function<void(int width, int height)> listener);
    // Called from pollEvents() for every key pressed (not repeats), by DOM key name.
    void setKeyListener(std::function<void(const std::string& key)> listener);
    // The first key, click or tap the page has seen (browsers start sound only after one).
    bool hasUserGesture() const { return userGesture_; }
    void requestQuit() override { quit_ = true; }

    // The event kinds queued between frames; public for the browser's callbacks.
    enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp, Text, Hidden, Shown, Resized };
    struct Event {
        explicit Event(Kind k) : kind(k) {}
        Kind kind;
        int id = 0;
        float x = 0, y = 0;
        int code = 0;
        std::string key;
    };
    void queue(Event event) { pending_.push_back(std::move(event)); }
    void noteGesture() { userGesture_ = true; }
    void notePageResize();
    // Touch handling: mouse events from the browser within this time of a touch are its
    // compatibility copies of that touch.
    double lastTouchMs = -1e9;
    bool mouseDown = false;

private:
    void deliver(const Event& event);
    void fitCanvas();

    GLView* view_ = nullptr;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool quit_ = false;
    bool userGesture_ = false;
    bool inBackground_ = false;
    int width_ = 0, height_ = 0;
    std::vector<Event> pending_;
    std::vector<Event> delivering_;
    std::function<void()> didEnterBackground_;
    std::function<void()> willEnterForeground_;
    std::function<void(int, int)> resizeListener_;
    std::function<void(const std::string&)> keyListener_;
};

}  // namespace engine
