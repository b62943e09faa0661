/*
 * Carries a browser page's input to the GL view and keeps the canvas and renderer at the page's
 * size. The browser calls the static handlers between frames; they filter what they get and queue
 * it as Event values in pending_. pollEvents() later swaps that list out and hands it to
 * deliver(), which calls the view, the listeners and the lifecycle callbacks. init() attaches the
 * handlers once context, renderer and view are ready, and shutdown() detaches them first, because
 * they hold a raw pointer to the backend.
 */
#include "engine/backend/WebBackend.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

namespace {

// A CSS selector, shared by the context, the size queries and the input handlers so that they
// refer to the same element.
constexpr const char* kCanvas = "#canvas";
// Browsers send their copies of a touch as mouse events within about this time after it.
constexpr double kTouchMouseWindowMs = 1000.0;

// Letters and digits give None here: they reach the key listener by name and the view as text, not
// as key codes.
KeyCode keyCodeFor(const char* key)
{
    if (std::strcmp(key, "Escape") == 0 || std::strcmp(key, "GoBack") == 0) return KeyCode::Back;
    if (std::strcmp(key, "Backspace") == 0) return KeyCode::Backspace;
    if (std::strcmp(key, "Tab") == 0) return KeyCode::Tab;
    if (std::strcmp(key, "Enter") == 0) return KeyCode::Return;
    return KeyCode::None;
}

// Canvas CSS pixels to drawable pixels.
float drawableScale(int drawableWidth)
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // A canvas with no layout width would divide by zero, so the scale is then 1. A drawable 1600
    // wide shown at 800 CSS pixels gives 2.
    return cssWidth > 0 ? static_cast<float>(drawableWidth / cssWidth) : 1.0f;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data)
{
    auto* backend = static_cast<WebBackend*>(data);
    // Browsers report button 0 for plain moves as well, so moves pass this test and are sorted out
    // by mouseDown below.
    if (e->button != 0) return EM_FALSE;
    // A finger's touch already went in; this is the browser's copy of it.
    if (emscripten_get_now() - backend->lastTouchMs < kTouchMouseWindowMs) return EM_TRUE;
    // Starts as a move, the case left when the event is neither a press nor a release.
    WebBackend::Event event(WebBackend::Kind::TouchMove);
    event.x = static_cast<float>(e->targetX);
    event.y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        backend->noteGesture();
        backend->mouseDown = true;
        event.kind = WebBackend::Kind::TouchBegin;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // The handler listens on the whole window, so a release may belong to a press made outside
        // the canvas. Without a press seen here there is no touch to end.
        if (!backend->mouseDown) return EM_FALSE;
        backend->mouseDown = false;
        event.kind = WebBackend::Kind::TouchEnd;
    } else if (!backend->mouseDown) {
        return EM_FALSE;
    }
    backend->queue(std::move(event));
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data)
{
    auto* backend = static_cast<WebBackend*>(data);
    // Stamped on starts, moves, ends and cancels alike, so the time window for mouse copies runs
    // from the last touch event. A touch ending at 5000 ms makes onMouse drop a mouse event at
    // 5300 ms, since 300 is below 1000.
    backend->lastTouchMs = emscripten_get_now();
    WebBackend::Kind kind = WebBackend::Kind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        kind = WebBackend::Kind::TouchBegin;
        backend->noteGesture();
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        kind = WebBackend::Kind::TouchEnd;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        kind = WebBackend::Kind::TouchCancel;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& point = e->touches[i];
        // The list also holds fingers that are down but did not change. Skipping them means that
        // moving one of two fingers queues one event, not two.
        if (!point.isChanged) continue;
        WebBackend::Event event(kind);
        // The browser keeps a finger's identifier for as long as it is down, which ties its begin,
        // moves and end together.
        event.id = static_cast<int>(point.identifier);
        event.x = static_cast<float>(point.targetX);
        event.y = static_cast<float>(point.targetY);
        backend->queue(std::move(event));
    }
    // Handled here: the page neither scrolls nor makes mouse events of it.
    return EM_TRUE;
}

// The DOM names a key that types by the one character it types ("a", "ư", " "); every
// other key has a longer name ("Enter", "Shift").
bool typesOneCharacter(const EmscriptenKeyboardEvent* e)
{
    const auto* key = reinterpret_cast<const unsigned char*>(e->key);
    // Control characters type nothing; an empty name is refused here too, as its first byte is the
    // terminating zero.
    if (key[0] < 0x20 || key[0] == 0x7F) return false;
    std::size_t length = 1;
    // The first byte of a UTF-8 character tells its length: from 0xF0 four bytes, from 0xE0 three,
    // from 0xC0 two, otherwise one. "ư" starts with 0xC6, so 2 is expected and strlen gives 2: it
    // types. "Enter" starts with an ASCII byte, so 1 is expected but strlen gives 5: it does not.
    if (key[0] >= 0xC0) length = key[0] >= 0xF0 ? 4 : key[0] >= 0xE0 ? 3 : 2;
    return std::strlen(e->key) == length;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data)
{
    auto* backend = static_cast<WebBackend*>(data);
    if (e->repeat) return EM_FALSE;
    backend->noteGesture();
    WebBackend::Event event(type == EMSCRIPTEN_EVENT_KEYDOWN ? WebBackend::Kind::KeyDown : WebBackend::Kind::KeyUp);
    event.code = static_cast<int>(keyCodeFor(e->key));
    event.key = e->key;
    // With Ctrl or Meta held, a letter is a shortcut and not text. Alt is not tested, so
    // characters typed with its help still count.
    const bool typed = type == EMSCRIPTEN_EVENT_KEYDOWN && typesOneCharacter(e) && !e->ctrlKey && !e->metaKey;
    // The key is queued before its text, and deliver() keeps that order: the key listener hears
    // "a" before the view receives it as text.
    backend->queue(std::move(event));
    if (typed) {
        WebBackend::Event text(WebBackend::Kind::Text);
        text.key = e->key;
        backend->queue(std::move(text));
    }
    // The page's own uses of these keys (focus moves, scrolling, going back) are not wanted.
    return event.code != static_cast<int>(KeyCode::None) || std::strcmp(e->key, " ") == 0;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data)
{
    // Queued rather than acted on here, so that the lifecycle callbacks run inside pollEvents(),
    // in order with the input around them.
    static_cast<WebBackend*>(data)->queue(WebBackend::Event(e->hidden ? WebBackend::Kind::Hidden
                                                                       : WebBackend::Kind::Shown));
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data)
{
    static_cast<WebBackend*>(data)->notePageResize();
    return EM_FALSE;
}

void listen(WebBackend* backend, bool on)
{
    // Setting a null callback removes the handler, so the same list serves for attaching and
    // detaching. A handler added here is covered by both, as long as its target stays the same for
    // the two calls.
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(kCanvas, backend, EM_TRUE, on ? onMouse : nullptr);
    // Up and move on the window: a drag may end outside the canvas.
    emscripten_set_mouseup_callback(window, backend, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(window, backend, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_touchstart_callback(kCanvas, backend, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, backend, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, backend, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, backend, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_keydown_callback(window, backend, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(window, backend, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(backend, EM_TRUE, on ? onVisibility : nullptr);
    emscripten_set_resize_callback(window, backend, EM_TRUE, on ? onResize : nullptr);
}

}  // namespace

WebBackend::WebBackend()
{
    // The two lists trade places each frame and clear() keeps their capacity, so up to 64 events
    // in a frame need no new memory.
    pending_.reserve(64);
    delivering_.reserve(64);
}

WebBackend::~WebBackend()
{
    // Detaches the browser's handlers, if still attached, before the object they point to is gone.
    shutdown();
}

void WebBackend::fitCanvas()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels: 411 CSS pixels at a ratio of 2.625 are 1078.875, so the drawable is
    // 1079 wide.
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // Setting a canvas's size clears it even if the size is the same, so an unchanged size is left
    // alone. A canvas without layout size keeps its last usable dimensions.
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

void WebBackend::notePageResize()
{
    // The canvas is not refitted on the spot, since that would clear it between frames; deliver()
    // does it when the event's turn comes.
    queue(Event(Kind::Resized));
}

bool WebBackend::init(GLView* view)
{
    if (!view) {
        log("WebBackend: no GL view");
        return false;
    }
    const GLContextAttrs wanted = GLView::getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    // Fills in the defaults first, so the fields not set below hold defined values.
    emscripten_webgl_init_context_attributes(&attrs);
    // WebGL takes a yes or no here, not a bit count: a request for 8 bits or for 1 both become
    // true.
    attrs.alpha = wanted.alpha > 0;
    attrs.depth = wanted.depth > 0;
    attrs.stencil = wanted.stencil > 0;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The page's tests read the canvas back after the frame was presented.
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    // A valid handle is positive. The second attempt changes just the version, so the log line
    // below names the version that worked.
    if (context <= 0) {
        attrs.majorVersion = 1;
        context = emscripten_webgl_create_context(kCanvas, &attrs);
    }
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log("WebBackend: cannot create a WebGL context on %s (%d)", kCanvas, static_cast<int>(context));
        return false;
    }
    context_ = static_cast<int>(context);
    log("WebBackend: WebGL %d", attrs.majorVersion);
    GLint maxTextureSize = 0;
    // Needs the context made current above.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Image::setMaxTextureSize(maxTextureSize);
    // Must come before the renderer is created, which takes its size from width_ and height_.
    fitCanvas();
    Renderer* renderer = Renderer::createInstance(0, width_, height_);
    if (!renderer) {
        shutdown();
        return false;
    }
    // Retained once nothing further can fail; the earlier shutdown() finds view_ null and releases
    // nothing.
    view->retain();
    view_ = view;
    Director::getInstance()->setSceneDrawer(renderer);
    // Attached last, when the view and renderer that the events lead to are in place.
    listen(this, true);
    quit_ = false;
    // The first frame fits the view to the page.
    queue(Event(Kind::Resized));
    return true;
}

void WebBackend::setLifecycleCallbacks(std::function<void()> didEnterBackground,
                                       std::function<void()> willEnterForeground)
{
    didEnterBackground_ = std::move(didEnterBackground);
    willEnterForeground_ = std::move(willEnterForeground);
}

void WebBackend::setResizeListener(std::function<void(int, int)> listener)
{
    resizeListener_ = std::move(listener);
}

void WebBackend::setKeyListener(std::function<void(const std::string&)> listener)
{
    keyListener_ = std::move(listener);
}

bool WebBackend::pollEvents()
{
    // The view is held only between a successful init() and shutdown(), so outside that span the
    // caller is told to stop.
    if (!view_) return false;
    // Listeners may queue more (a resize); those wait for the next frame.
    delivering_.swap(pending_);
    // queue() appends to pending_, never to the list walked here, so a listener that queues an
    // event does not disturb this loop.
    for (const Event& event : delivering_) deliver(event);
    // Must be emptied before the next swap, or these events would return to pending_ and be
    // delivered again.
    delivering_.clear();
    return !quit_;
}

void WebBackend::deliver(const Event& event)
{
    // Computed for each event, because a resize earlier in the same batch changes width_. One
    // factor serves both axes, as fitCanvas() multiplies width and height by the same ratio: at
    // scale 2, a touch at (100, 50) arrives as (200, 100).
    const float scale = drawableScale(width_);
    const float x = event.x * scale, y = event.y * scale;
    switch (event.kind) {
    case Kind::TouchBegin: view_->handleTouchBegin(event.id, x, y); break;
    case Kind::TouchMove: view_->handleTouchMove(event.id, x, y); break;
    case Kind::TouchEnd: view_->handleTouchEnd(event.id, x, y); break;
    case Kind::TouchCancel: view_->handleTouchCancel(event.id, x, y); break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        // The view gets presses and releases of keys that have a code; the listener gets presses
        // alone, with or without one. Pressing "a" thus calls just the listener here, and its text
        // follows as a separate event.
        if (event.code != static_cast<int>(KeyCode::None)) view_->handleKey(event.code, event.kind == Kind::KeyDown);
        if (event.kind == Kind::KeyDown && keyListener_) keyListener_(event.key);
        break;
    case Kind::Text: view_->handleText(event.key); break;
    case Kind::Hidden:
    case Kind::Shown: {
        const bool background = event.kind == Kind::Hidden;
        // Repeated reports of the same state are dropped, so the two callbacks alternate.
        if (background == inBackground_) break;
        inBackground_ = background;
        const auto& callback = background ? didEnterBackground_ : willEnterForeground_;
        if (callback) callback();
        break;
    }
    case Kind::Resized:
        // The canvas is fitted first, then the renderer's target, then the listener is told, so
        // that the listener finds both at the new size. It is called even if fitCanvas() changed
        // nothing, as can happen with the event init() queues.
        fitCanvas();
        if (Renderer* renderer = Renderer::getInstance()) renderer->setDefaultTarget(0, width_, height_);
        if (resizeListener_) resizeListener_(width_, height_);
        break;
    }
}

// Nothing to prepare: the context has been current since init().
void WebBackend::beginFrame() {}

// The browser presents the canvas when the frame's callback returns.
void WebBackend::endFrame() {}

void WebBackend::shutdown()
{
    if (context_) {
        // The handlers go first, so that no further browser event is queued during the teardown.
        listen(this, false);
        Director* director = Director::getInstance();
        // Only this renderer is taken from the director, and before it is destroyed; another
        // drawer stays set.
        if (director->getSceneDrawer() == Renderer::getInstance()) director->setSceneDrawer(nullptr);
        // Destroyed while its WebGL context still exists.
        Renderer::destroyInstance();
        emscripten_webgl_destroy_context(context_);
        // Zero marks the context as gone, so a second shutdown(), such as the destructor's, skips
        // this block.
        context_ = 0;
    }
    if (view_) {
        view_->release();
        view_ = nullptr;
    }
}

}  // namespace engine
