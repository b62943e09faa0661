// RunOptions: how the desktop runner was asked to run, from the launcher's command line
// and the environment. Parsing only; nothing is started here.
#pragma once

#include <string>

namespace desktop {

struct RunOptions {
    static constexpr int kDefaultHeadlessFrames = 600;  // ten seconds at 60 frames a second

    bool headless = false;
    int frames = kDefaultHeadlessFrames;  // headless: frames stepped at 1/60 s
    std::string screenshot;               // headless: PNG of the last frame, when set
    std::string resources;                // resource root (the built Resources/)
    std::string writablePath;             // empty: the file utilities' default
    int width = 0;                        // 0 x 0: the frame size the launch leaves
    int height = 0;
    bool help = false;

    // Reads argv[1..]: --headless, --frames N, --screenshot FILE, --resources DIR,
    // --writable DIR, --size WxH, --help. Defaults for the paths come from QUIZ_RESOURCES
    // and QUIZ_WRITABLE_PATH, then Resources/ next to the executable. False with a
    // message in `error` for an unknown flag or a bad value.
    static bool parse(int argc, char** argv, RunOptions& out, std::string& error);
    static const char* usage();
};

}  // namespace desktop
