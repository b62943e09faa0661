// Launch time: from the library's start-up hook to the first frame drawn, with the JVM
// excluded, and from process start to the first frame with it. Every repetition is a new
// process (a process starts one JVM and runs one launch): this program runs itself with
// --child, and the child does what the desktop launcher does: starts the JVM with the host
// classes, has Java load libquiz.so (the start-up hook runs), runs the application's launch
// through the desktop runner headless, and draws one frame through EGL. The child prints
// its clock readings; the parent takes the medians.
//
//   LaunchBench [--reps N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "desktop/launcher/JvmHost.h"
#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/RunOptions.h"
#include "engine/backend/EglBackend.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

extern char** environ;

namespace {

// CLOCK_MONOTONIC in microseconds: the same clock in the parent and the child.
double monotonicUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

int runChild(const std::string& writable)
{
    const double started = monotonicUs();
    engine::setLogEcho(false);
    desktop::JvmHost host;
    if (!host.start(QUIZ_HOST_CLASSES_DIR)) {
        std::fprintf(stderr, "LaunchBench: %s\n", host.error().c_str());
        return 1;
    }
    const double hook = monotonicUs();
    if (!host.loadLibrary(QUIZ_LIBRARY_PATH)) {
        std::fprintf(stderr, "LaunchBench: %s\n", host.error().c_str());
        return 1;
    }
    desktop::RunOptions options;
    options.headless = true;
    options.frames = 1;
    options.resources = QUIZ_RESOURCES_DIR;
    options.writablePath = writable;
    desktop::DesktopRunner runner(options);
    if (runner.launch() != desktop::DesktopRunner::kOk) {
        std::fprintf(stderr, "LaunchBench: the launch failed: %s\n", runner.error().c_str());
        return 1;
    }
    const double launched = monotonicUs();
    // The headless runner's first frame.
    engine::Director* director = engine::Director::getInstance();
    engine::EglBackend backend;
    if (!backend.init(director->getOpenGLView())) {
        std::fprintf(stderr, "LaunchBench: no EGL context\n");
        return 1;
    }
    const double context = monotonicUs();
    backend.beginFrame();
    director->mainLoop(1.0f / 60.0f);
    if (engine::Renderer* renderer = engine::Renderer::getInstance()) renderer->finish();
    backend.endFrame();
    const double frame = monotonicUs();
    std::printf("LAUNCH %.1f %.1f %.1f %.1f %.1f\n", started, hook, launched, context, frame);
    std::fflush(stdout);
    // The measurement is over; tearing the JVM and the engine down is not part of it.
    std::_Exit(0);
}

struct Reading {
    double spawned = 0, started = 0, hook = 0, launched = 0, context = 0, frame = 0;
};

bool runOnce(const char* self, const std::string& writable, Reading& out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The child's log goes to a file beside its writable directory, shown when it fails.
    const std::string childLog = writable + ".log";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, childLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {self, "--child", writable};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    out.spawned = monotonicUs();
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof(buffer))) > 0) text.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::size_t at = text.find("LAUNCH ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "LaunchBench: the child failed; its log is %s\n", childLog.c_str());
        return false;
    }
    std::remove(childLog.c_str());
    return std::sscanf(text.c_str() + at, "LAUNCH %lf %lf %lf %lf %lf", &out.started, &out.hook, &out.launched,
                       &out.context, &out.frame) == 5;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2]);

    const int reps = bench::repetitions(argc, argv);
    char dirTemplate[] = "/tmp/launchbench-XXXXXX";
    const char* writable = mkdtemp(dirTemplate);
    if (!writable) {
        std::fprintf(stderr, "LaunchBench: no temporary directory\n");
        return 1;
    }
    const std::string self = "/proc/self/exe";
    char exe[4096];
    const ssize_t len = readlink(self.c_str(), exe, sizeof(exe) - 1);
    if (len <= 0) return 1;
    exe[len] = '\0';

    std::printf("LaunchBench: %d launches, each a new process (headless, EGL, writable %s)\n", reps, writable);
    Reading first;
    if (!runOnce(exe, writable, first)) {  // the first run copies the question bank
        std::fprintf(stderr, "LaunchBench: the first launch failed\n");
        return 1;
    }
    std::printf("%-44s %10.1f ms (hook to first frame; copies the bank, not counted)\n", "first run",
                (first.frame - first.hook) / 1e3);
    std::vector<double> withoutJvm, withJvm, jvm, launchOnly, contextOnly, frameOnly;
    for (int r = 0; r < reps; ++r) {
        Reading reading;
        if (!runOnce(exe, writable, reading)) {
            std::fprintf(stderr, "LaunchBench: launch %d failed\n", r + 1);
            return 1;
        }
        withoutJvm.push_back((reading.frame - reading.hook) / 1e3);
        withJvm.push_back((reading.frame - reading.spawned) / 1e3);
        jvm.push_back((reading.hook - reading.started) / 1e3);
        launchOnly.push_back((reading.launched - reading.hook) / 1e3);
        contextOnly.push_back((reading.context - reading.launched) / 1e3);
        frameOnly.push_back((reading.frame - reading.context) / 1e3);
    }
    auto row = [reps](const char* name, const std::vector<double>& v) {
        std::printf("%-44s %10.1f ms (median of %d)\n", name, bench::median(v), reps);
    };
    row("JVM start", jvm);
    row("hook to launched (library load, launch)", launchOnly);
    row("EGL context and renderer", contextOnly);
    row("first frame (scene change, uploads, draw)", frameOnly);
    row("hook to first frame, JVM excluded", withoutJvm);
    row("process start to first frame, with the JVM", withJvm);
    const double ratio = bench::median(withoutJvm) / 100.0;
    std::printf("ratio %-38s %6.2f  target <= 1.0  %s\n", "launch/100 ms (JVM excluded):", ratio,
                ratio <= 1.0 ? "met" : "NOT MET");
    std::string cleanup = std::string("rm -rf '") + writable + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "LaunchBench: could not remove %s\n", writable);
    return 0;
}
