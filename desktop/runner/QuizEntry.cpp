// The library's own entry for the desktop launcher, reached with dlsym after Java has
// loaded the library (so the start-up hook has already made the application object).
#include <cstdio>
#include <string>

#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/RunOptions.h"

namespace {
std::string& launchOutput()
{
    static std::string text;
    return text;
}
}  // namespace

// What the library's load printed before quiz_run could take over the logs; the launcher
// hands it over so that it goes where the run's log lines go.
extern "C" __attribute__((visibility("default"))) void quiz_launch_output(const char* text)
{
    launchOutput() = text ? text : "";
}

// Runs the game with the launcher's command line; returns the process exit status:
// 0 when all went well, 1 when the launch or a run failed, 2 for bad flags or a bad script.
extern "C" __attribute__((visibility("default"))) int quiz_run(int argc, char** argv)
{
    desktop::RunOptions options;
    std::string error;
    if (!desktop::RunOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "quiz: %s\n%s", error.c_str(), desktop::RunOptions::usage().c_str());
        return desktop::DesktopRunner::kUsage;
    }
    if (options.help) {
        std::fputs(desktop::RunOptions::usage().c_str(), stdout);
        return desktop::DesktopRunner::kOk;
    }
    desktop::DesktopRunner runner(options);
    int status = runner.prepare();
    if (status == desktop::DesktopRunner::kOk) {
        runner.takeOverLogs(launchOutput());
        status = runner.launch();
    }
    if (status == desktop::DesktopRunner::kOk) status = runner.run();
    if (status != desktop::DesktopRunner::kOk) std::fprintf(stderr, "quiz: %s\n", runner.error().c_str());
    return status;
}
