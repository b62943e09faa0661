/*
 * Turns SDL events into calls on the GL view and shows what the renderer draws in an SDL window.
 * init() builds video, window, context and renderer in that order, then retains the view;
 * shutdown() takes down the renderer, context and window, then releases the view. Between them,
 * pollEvents() drains SDL's queue through handleEvent(), and endFrame() swaps the buffers. Null
 * window_ and context_ mean that nothing is open, which the entry points and shutdown() test.
 * displayWorks() needs no object and leaves SDL's video started, so a later init() finds it
 * running.
 */
#include "engine/backend/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

namespace {

// The keys that have a KeyCode here; 0 for the rest, which are not passed on.
KeyCode keyCodeFor(SDL_Keycode key)
{
    // Keys with no regular numbering are matched one by one; letters and digits fall through to
    // the range tests below.
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    default:
        break;
    }
    // SDL's letter codes are consecutive, so the distance from SDLK_a carries over: SDLK_c is 2
    // past SDLK_a and gives KeyCode::A + 2. This relies on KeyCode keeping its letters, and its
    // digits, consecutive too.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (key - SDLK_0));
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so this range starts at Num1 and zero
    // needs its own test. SDLK_KP_3 is 2 past SDLK_KP_1 and gives Num1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCode(int(KeyCode::Num1) + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return KeyCode::Num0;
    return KeyCode::None;
}

// Runs `work` with standard error sent nowhere: the display libraries print their own
// complaints while SDL looks for a display, and the reason is reported in one line instead.
bool quietly(bool quiet, const std::function<bool()>& work)
{
    if (!quiet) return work();
    // Text already buffered is written out first, so that it still reaches the real standard
    // error.
    std::fflush(stderr);
    // A copy of descriptor 2 is kept so that it can be put back. Redirecting the descriptor also
    // silences libraries that write to it without going through this program's stderr stream. If
    // either descriptor cannot be had, `work` still runs, with its output visible.
    const int saved = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, 2);
    const bool result = work();
    // Flushed before the restore: anything buffered during `work` would otherwise appear on the
    // terminal later.
    std::fflush(stderr);
    if (saved >= 0 && null >= 0) ::dup2(saved, 2);
    if (null >= 0) ::close(null);
    if (saved >= 0) ::close(saved);
    return result;
}

}  // namespace

bool SdlBackend::displayWorks(bool quiet, std::string& reason)
{
    // Video that is already running is not started again, and then nothing needs silencing.
    if (!SDL_WasInit(SDL_INIT_VIDEO) &&
        !quietly(quiet, [] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; })) {
        reason = std::string("no display: a window needs a video driver (") + SDL_GetError() +
                 "); use --headless or --demo DIR";
        return false;
    }
    // SDL falls back to drivers that show nothing; asked for by name (SDL_VIDEODRIVER), they
    // are what the caller wants.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A silent driver counts as a display only if the variable names it exactly: with
    // SDL_VIDEODRIVER=offscreen and the offscreen driver running, `named` is true and the check
    // passes. The same driver reached by fallback is refused below.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool named = driver && asked && !std::strcmp(driver, asked);
    if (!driver || (!named && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))) {
        reason = std::string("no display: SDL found only the \"") + (driver ? driver : "?") +
                 "\" video driver, which shows nothing; use --headless or --demo DIR";
        return false;
    }
    return true;
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    // During destruction this call resolves to this class's own shutdown(). After an explicit
    // shutdown() it finds null pointers and does nothing more.
    shutdown();
}

bool SdlBackend::init(GLView* view)
{
    if (!view) {
        log("SdlBackend: no GL view");
        return false;
    }
    // GLES through EGL everywhere, so the renderer's GLES2 entry points reach this context.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Once started, SDL's video stays up for the process: quitting it unloads the GL
    // driver, which the next window would load again.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlBackend: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    // These attributes must be set before SDL_CreateWindow: the window's pixel format is chosen
    // from them, and the context is created to match.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Loaded once and kept, like the video subsystem: otherwise closing the last window
    // unloads the GL driver again.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // A failure here is only logged; whether init() can go on is decided by the window and context
    // checks that follow.
    if (!glLoaded) log("SdlBackend: cannot load the GL library: %s", SDL_GetError());

    Size frame = view->getFrameSize();
    SDL_Window* window = SDL_CreateWindow(view->getViewName().c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.width),
                                          static_cast<int>(frame.height), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        log("SdlBackend: cannot open a window: %s", SDL_GetError());
        // Each failure after this point goes through shutdown(), which takes down just what the
        // members already hold. view_ is still null then, so a view that was never retained is not
        // released.
        shutdown();
        return false;
    }
    // Stored before the context is tried, so that shutdown() can destroy the window if the context
    // fails.
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("SdlBackend: cannot create a GLES2 context: %s", SDL_GetError());
        shutdown();
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window, context);
    // Asks for swaps that wait for the screen's refresh, which paces a loop calling endFrame().
    // The result is not checked, so a driver that refuses runs unpaced.
    SDL_GL_SetSwapInterval(1);
    // The limit can be asked for only once a context is current.
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Image::setMaxTextureSize(maxTextureSize);  // pictures larger than this are not decoded
    int width = 0, height = 0;
    // The renderer needs the drawable's size in pixels, which can exceed the window's: a window
    // 800 wide may have a drawable 1600 wide.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Renderer* renderer = Renderer::createInstance(0, width, height);
    if (!renderer) {
        shutdown();
        return false;
    }
    // Typed text arrives as SDL_TEXTINPUT events, composed by the input method if there is one.
    SDL_StartTextInput();
    // Retained after the last step that can fail, and paired with the release in shutdown().
    view->retain();
    view_ = view;
    Director::getInstance()->setSceneDrawer(renderer);
    // Clears a quit left from an earlier run, so that the same object can be opened again.
    quit_ = false;
    return true;
}

void SdlBackend::setLifecycleCallbacks(std::function<void()> didEnterBackground,
                                       std::function<void()> willEnterForeground)
{
    didEnterBackground_ = std::move(didEnterBackground);
    willEnterForeground_ = std::move(willEnterForeground);
}

void SdlBackend::setIcon(const Image& image)
{
    if (!window_) return;
    // The surface borrows the image's pixels instead of copying them; SDL's signature is not
    // const, hence the cast. Rows are packed at 4 bytes a pixel, so a 32-pixel-wide icon has a
    // pitch of 128 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.getData()), image.getWidth(),
                                                           image.getHeight(), 32, image.getWidth() * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), icon);
    // SDL keeps its own copy of the icon, so the surface can go at once. Freeing it leaves the
    // borrowed pixels with `image`.
    SDL_FreeSurface(icon);
}

void SdlBackend::setResizable(std::function<void(int, int)> resized)
{
    if (!window_) return;
    resized_ = std::move(resized);
    SDL_SetWindowResizable(static_cast<SDL_Window*>(window_), SDL_TRUE);
}

bool SdlBackend::pollEvents()
{
    // Without a window this reports the end of the run, so a loop on pollEvents() stops after a
    // failed init() or a shutdown().
    if (!window_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(&event);
    // A quit is reported after the whole queue is drained, so events queued behind it are still
    // delivered.
    return !quit_;
}

void SdlBackend::toFramePixels(int windowX, int windowY, float* x, float* y) const
{
    // The frame is the drawable; on high-density screens it is larger than the window.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    // Both sizes are asked for at each call, so a resize or a move to another screen needs no
    // bookkeeping. With a window 800 wide and a drawable 1600 wide, x = 100 becomes 100 * 1600 /
    // 800 = 200. The divisor falls back to 1 if the window reports no size.
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &dw, &dh);
    *x = windowX * float(dw) / float(ww > 0 ? ww : 1);
    *y = windowY * float(dh) / float(wh > 0 ? wh : 1);
}

void SdlBackend::setBackground(bool background)
{
    // Window and application events can both announce the same change; only a real change of state
    // reaches a callback. The state is updated even if no callback is set.
    if (background == inBackground_) return;
    inBackground_ = background;
    const auto& callback = background ? didEnterBackground_ : willEnterForeground_;
    if (callback) callback();
}

void SdlBackend::handleEvent(const void* raw)
{
    // Passed as an untyped pointer so that the header does not need SDL's types.
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    float x = 0, y = 0;
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setBackground(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED) setBackground(false);
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && resized_) {
            // The drawable is measured afresh because the event carries the size in window units,
            // not pixels.
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
            resized_(width, height);
        }
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        setBackground(true);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        setBackground(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // Remembers the press, so that moves count as a drag and a release has a touch to end.
        mouseDown_ = true;
        toFramePixels(event.button.x, event.button.y, &x, &y);
        view_->handleTouchBegin(0, x, y);
        break;
    case SDL_MOUSEMOTION:
        if (!mouseDown_) break;
        toFramePixels(event.motion.x, event.motion.y, &x, &y);
        view_->handleTouchMove(0, x, y);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was not seen here is dropped, so the view gets no touch end
        // without a begin.
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        toFramePixels(event.button.x, event.button.y, &x, &y);
        view_->handleTouchEnd(0, x, y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys without a code stop here, but the text they type still arrives through
        // SDL_TEXTINPUT. A letter key can therefore reach the view twice, as a key and as text.
        if (KeyCode code = keyCodeFor(event.key.keysym.sym); code != KeyCode::None) {
            // A held BackSpace keeps deleting, as in any text field; other keys act once.
            if (event.key.repeat && code != KeyCode::Backspace) break;
            view_->handleKey(static_cast<int>(code), event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_TEXTINPUT:
        view_->handleText(event.text.text);
        break;
    default:
        break;
    }
}

void SdlBackend::beginFrame() {}

void SdlBackend::endFrame()
{
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void SdlBackend::shutdown()
{
    // The renderer goes before the context, while GL calls can still reach it. Nulling the
    // pointers makes a second call harmless.
    if (context_) {
        Director* director = Director::getInstance();
        // The director lets go of the renderer before it is destroyed; a drawer that someone else
        // has set stays in place.
        if (director->getSceneDrawer() == Renderer::getInstance()) director->setSceneDrawer(nullptr);
        Renderer::destroyInstance();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
    // The resize callback does not outlive the window, so setResizable() must be called again
    // after a new init(). The lifecycle callbacks are kept.
    resized_ = nullptr;
    if (view_) {
        view_->release();
        view_ = nullptr;
    }
}

}  // namespace engine
