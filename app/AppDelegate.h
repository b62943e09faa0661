// AppDelegate: the game's application object. The start-up hook makes the one instance;
// the engine (on the desktop, the launcher) drives it: GL context attributes, then the
// launch sequence that brings every subsystem up in a fixed order, then background and
// foreground as the window or the phone leaves and returns.
#pragma once

#include "engine/platform/Application.h"

class CoreEventHandler;
class ProfileEventHandler;

class AppDelegate : public engine::Application {
public:
    // Name of the GL view the launch makes when the host has not made one.
    static constexpr const char* kViewName = "moravelqinto2";

    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    // The launch sequence; true (a failing step only logs and launch goes on).
    bool applicationDidFinishLaunching() override;
    // Pause and resume the director's clock and every sound; no game state changes.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    // Owned, made by the constructor in this order and never freed (see there).
    ProfileEventHandler* profileEventHandler_ = nullptr;
    CoreEventHandler* coreEventHandler_ = nullptr;
    // Whether music was sounding when the background began, so only that is resumed.
    bool musicPausedByBackground_ = false;
};
