// SdlBackend: a desktop window through SDL2 with an OpenGL ES 2 context.
//
// Implemented: window of the GL view's frame size titled with its view name; the GL
// context attributes of GLView applied (colour, depth, stencil bits); the left mouse
// button as a one-finger touch (id 0); Escape and Android's back key as key code 6,
// Backspace as 7, Tab, Return, keypad Enter, Space, letters and digits (keypad digits as
// digits; other keys are not passed on; of a held key only BackSpace repeats); typed text (SDL's text input, so a letter an
// input method composes arrives whole) to GLView::handleText; window close as quit; minimise/restore (and the mobile
// background events) to the lifecycle callbacks the launcher sets; buffer swap to present.
#pragma once

#include <functional>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool init(GLView* view) override;
    bool pollEvents() override;
    void beginFrame() override;
    void endFrame() override;
    void shutdown() override;
    const char* name() const override { return "sdl"; }
    void requestQuit() override { quit_ = true; }

    // Called when the window is minimised (background) and restored (foreground).
    void setLifecycleCallbacks(std::function<void()> didEnterBackground,
                               std::function<void()> willEnterForeground) override;
    // The window's icon (RGBA rows top first); after init().
    void setIcon(const Image& icon) override;
    // Lets the user resize the window; `resized` hears each new drawable size. After init().
    void setResizable(std::function<void(int width, int height)> resized) override;

    // Whether SDL's video has a display to open a window on; false with the reason. `quiet`
    // keeps the display libraries' own complaints off the terminal.
    static bool displayWorks(bool quiet, std::string& reason);

private:
    void handleEvent(const void* event);
    void toFramePixels(int windowX, int windowY, float* x, float* y) const;
    void setBackground(bool background);

    GLView* view_ = nullptr;  // retained while initialised
    void* window_ = nullptr;  // SDL_Window
    void* context_ = nullptr; // SDL_GLContext
    bool quit_ = false;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::function<void()> didEnterBackground_;
    std::function<void()> willEnterForeground_;
    std::function<void(int, int)> resized_;
};

}  // namespace engine
