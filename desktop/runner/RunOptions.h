// RunOptions: how the desktop runner was asked to run, from the launcher's command line
// and the environment. Parsing only; nothing is started here.
#pragma once

#include <cstdint>
#include <string>

namespace desktop {

struct RunOptions {
    static constexpr int kDefaultHeadlessFrames = 600;  // ten seconds at 60 frames a second
    static constexpr int kDefaultWidth = 960;           // the frame the launch makes
    static constexpr int kDefaultHeight = 640;

    bool headless = false;                // also set by --script and --demo
    int frames = kDefaultHeadlessFrames;  // headless: frames stepped at 1/60 s
    bool framesGiven = false;
    std::string screenshot;               // headless: PNG of the last frame, when set
    std::string resources;                // resource root (the built Resources/), absolute
    std::string writablePath;             // absolute; empty: the file utilities' default
    int width = 0;                        // 0 x 0: the frame size the launch leaves
    int height = 0;
    bool help = false;
    bool verbose = false;                 // every log line on the terminal
    bool seeded = false;                  // --seed given
    std::uint32_t seed = 0;
    std::string script;                   // timed input, headless
    std::string trace;                    // JSON-lines trace file
    std::string demo;                     // directory of the demo's screenshots
    static constexpr int kDefaultDemoGames = 4;  // one of each planned ending
    static constexpr int kMaxDemoGames = 10000;
    int demoGames = kDefaultDemoGames;    // --games: how many games the demo plays
    bool gamesGiven = false;
    std::string screen;                   // a screen to open over the welcome screen

    // Reads argv[1..]. Defaults for the paths come from QUIZ_RESOURCES and
    // QUIZ_WRITABLE_PATH, then Resources/ next to the executable. False with a message in
    // `error` for an unknown flag, a bad value or flags that do not go together.
    static bool parse(int argc, char** argv, RunOptions& out, std::string& error);
    static std::string usage();
    // The names --screen accepts.
    static bool isScreenName(const std::string& name);
};

}  // namespace desktop
