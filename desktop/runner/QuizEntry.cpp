// The library's own entry for the desktop launcher, reached with dlsym after Java has
// loaded the library (so the start-up hook has already made the application object).
#include <cstdio>
#include <string>

#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/RunOptions.h"

// Runs the game with the launcher's command line; returns the process exit status.
extern "C" __attribute__((visibility("default"))) int quiz_run(int argc, char** argv)
{
    desktop::RunOptions options;
    std::string error;
    if (!desktop::RunOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "quiz: %s\n%s", error.c_str(), desktop::RunOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::RunOptions::usage(), stdout);
        return 0;
    }
    desktop::DesktopRunner runner(options);
    if (!runner.launch()) return 1;
    return runner.run();
}
