/*
 * Opens a real SDL window on an X server and checks drawing, input translation and window events.
 * The display is found once for the process: an inherited DISPLAY is tried first, and an Xvfb
 * child is started if there is none or if it takes no window. Each test then builds its own view
 * and backend, pushes synthetic events into SDL's queue and lets pollEvents turn them into
 * touches, key codes, text or lifecycle calls. Where no display can be had the tests are skipped,
 * but a window that fails under our own Xvfb is a failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/backend/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// An X server for the window: the one in DISPLAY, or an Xvfb started here, which reports
// its display number through a pipe once it accepts clients.
class XServer {
public:
    bool start(std::string* why)
    {
        // An empty DISPLAY counts as none. Once our Xvfb has set the variable, later calls return
        // here as well.
        if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
        return startXvfb(why);
    }
    // Whether DISPLAY came from the environment rather than from our Xvfb.
    bool isInherited() const { return !startedDisplay_ && std::getenv("DISPLAY"); }
    bool startXvfb(std::string* why)
    {
        // Only one attempt is made per process, so after a failure later tests do not wait for the
        // timeout again.
        if (tried_) {
            *why = "neither DISPLAY nor a working Xvfb";
            return false;
        }
        tried_ = true;
        int fds[2];
        if (pipe(fds) != 0) {
            *why = "no pipe";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);  // before fork: the child only execs
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with this process, however it ends
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only if exec failed. _exit skips the exit handlers and buffers copied from
            // the parent, and it closes the pipe, which the parent sees as end of file.
            _exit(127);
        }
        // The parent must drop its copy of the write end; otherwise a dead child would give no end
        // of file and the loop below would wait for its timeout.
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        // Reads a byte at a time up to the newline and waits at most 10 seconds for each. End of
        // file, a read error or a timeout also ends the loop, and with no digits read the start
        // counts as failed.
        while (poll(&wait, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            *why = "neither DISPLAY nor a working Xvfb";
            // Ends and reaps the child. DISPLAY stays as it was, because startedDisplay_ is not
            // set yet.
            stop();
            return false;
        }
        // Overwrites a display that was inherited but took no window. Display number 99, for
        // example, becomes ":99".
        setenv("DISPLAY", (":" + number).c_str(), 1);
        startedDisplay_ = true;
        return true;
    }
    void stop()
    {
        if (startedDisplay_) unsetenv("DISPLAY");
        startedDisplay_ = false;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child so that no zombie is left; resetting pid_ afterwards makes a second
            // stop() harmless.
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~XServer() { stop(); }

private:
    pid_t pid_ = -1;
    bool startedDisplay_ = false;
    bool tried_ = false;
};

// One X server for the process, stopped at exit: SDL's video stays connected to it
// after the backend shuts down, so it must outlive every later test.
XServer& xServer()
{
    static XServer server;
    return server;
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!xServer().start(&why)) GTEST_SKIP() << "no X display for the window backend: " << why;
        setLogEcho(false);
        Director::getInstance()->reset();
        view_ = GLView::createWithRect("sdl-test", Rect(0, 0, 80, 60));
        // The design size equals the window size, so one design unit is one pixel and the tests
        // can use the same numbers for both.
        view_->setDesignResolutionSize(80, 60, ResolutionPolicy::ExactFit);
        Director::getInstance()->setOpenGLView(view_);
        if (backend_.init(view_)) return;
        // A display inherited from the environment may not take windows; then our own Xvfb.
        if (!xServer().isInherited()) FAIL() << "SDL window with a GLES2 context under Xvfb";
        // The retry reuses backend_ after its failed init, now with DISPLAY pointing at our Xvfb.
        if (!xServer().startXvfb(&why)) GTEST_SKIP() << "DISPLAY takes no window and " << why;
        ASSERT_TRUE(backend_.init(view_)) << "SDL window with a GLES2 context under Xvfb";
    }
    // GoogleTest also calls this after a skipped or failed SetUp, so it may meet a backend that
    // was never initialised. The director and the pool let go of their objects before the backend
    // shuts down.
    void TearDown() override
    {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
        backend_.shutdown();
        setLogEcho(true);
    }
    // Stops short of endFrame, so a test can read the back buffer before the swap and then end the
    // frame itself.
    void frame()
    {
        ASSERT_TRUE(backend_.pollEvents());
        backend_.beginFrame();
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // SDL copies the event into its queue, so callers may change and push the same object again. A
    // result of 1 means it was queued, not filtered out.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event key(Uint32 type, SDL_Keycode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        return e;
    }
    // SDL keeps motion and button data in different union members, so only the member matching the
    // type is filled in. The held-button state of a motion event is not set, so a drag has to be
    // recognised from the button events around it.
    static SDL_Event mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    SdlBackend backend_;
    GLView* view_ = nullptr;
};

TEST_F(SdlBackendTest, OpensAWindowAndDrawsAFrame)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    LayerColor* corner = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    scene->addChild(corner);
    Director::getInstance()->runWithScene(scene);
    frame();
    unsigned char rgba[4];
    // (40, 30) lies outside the 10 x 10 corner and shows the red layer; (5, 5) lies inside it and
    // shows the blue one added later.
    ASSERT_TRUE(Renderer::getInstance()->readPixels(40, 30, 1, 1, rgba));  // back buffer, before the swap
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 0);
    ASSERT_TRUE(Renderer::getInstance()->readPixels(5, 5, 1, 1, rgba));
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[2], 255);
    backend_.endFrame();
}

TEST_F(SdlBackendTest, MouseBecomesOneFingerTouchesAndKeysBecomeKeyCodes)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Lets the director enter the scene before the listeners are added and the events are pushed.
    frame();
    std::vector<std::string> seen;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began " + std::to_string(t->getID()) + " " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&](Touch*, Event*) { seen.push_back("moved"); };
    touches->onTouchEnded = [&](Touch*, Event*) { seen.push_back("ended"); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { seen.push_back("key " + std::to_string(int(code))); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touches, 1);
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addCustomEventListener(GLView::EVENT_TEXT_INPUT, [&](EventCustom* event) {
        seen.push_back("text " + *static_cast<const std::string*>(event->getUserData()));
    });

    push(mouse(SDL_MOUSEBUTTONDOWN, 20, 10));  // window y down, design y up: (20, 49)
    push(mouse(SDL_MOUSEMOTION, 25, 12));
    push(mouse(SDL_MOUSEBUTTONUP, 25, 12));
    push(mouse(SDL_MOUSEMOTION, 30, 30));  // no button held: no touch
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYDOWN, SDLK_AC_BACK));
    push(key(SDL_KEYDOWN, SDLK_F5));  // not mapped
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA0");  // Vietnamese a-grave
    push(text);
    frame();
    // Nine events leave seven entries: the motion after the release and the unmapped F5 add none.
    // Escape and the back key share one code, and the text arrives as its two UTF-8 bytes.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 20,50", "moved", "ended", "key 6", "key 7", "key 6",
                                              "text \xC3\xA0"}));
}

TEST_F(SdlBackendTest, CloseQuitsAndMinimiseRestoreCallTheLifecycleHooks)
{
    std::vector<std::string> calls;
    backend_.setLifecycleCallbacks([&] { calls.push_back("background"); }, [&] { calls.push_back("foreground"); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    // A single poll handles both queued events, in order, and neither of them counts as a quit.
    EXPECT_TRUE(backend_.pollEvents());
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));

    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    EXPECT_FALSE(backend_.pollEvents());
}

}  // namespace
