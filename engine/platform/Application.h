// Application: the one application object the engine drives through its life. The game
// derives from it and overrides the lifecycle hooks; the launcher calls them. It also
// answers which platform runs and which language the device uses.
#pragma once

#include <string>

namespace engine {

// Platform codes the game compares against.
enum class Platform : int { Windows = 0, Linux = 1, Mac = 2, Android = 3, IPhone = 4, IPad = 5 };

class Application {
public:
    // The live application object, or null before one is made.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Called before the GL view is made, to set the context attributes it asks for.
    virtual void initGLContextAttrs() {}
    // Called once when the engine is ready; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Linux on the desktop unless a test set another.
    static Platform getTargetPlatform();
    static void setTargetPlatform(Platform platform);
    // Two lower-case letters from LANGUAGE, LC_ALL or LANG (the first one set to a
    // language), "en" when none names one. A non-empty override wins; "" clears it.
    static std::string getCurrentLanguageCode();
    static void setCurrentLanguageCode(const std::string& code);

protected:
    // Registers this object as the instance; a second live one is refused (logged).
    Application();
};

}  // namespace engine
