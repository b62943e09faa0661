#include "desktop/runner/RunOptions.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

// Directory of the running executable, ending in "/"; "" when unknown.
std::string executableDir()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return std::string();
    std::string full(path, static_cast<size_t>(n));
    const size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

bool parseCount(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int& width, int& height)
{
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool RunOptions::parse(int argc, char** argv, RunOptions& out, std::string& error)
{
    out = RunOptions();
    if (const char* env = std::getenv("QUIZ_RESOURCES"); env && *env) out.resources = env;
    if (const char* env = std::getenv("QUIZ_WRITABLE_PATH"); env && *env) out.writablePath = env;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (value) return true;
            error = flag + " needs a value";
            return false;
        };
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--frames") {
            if (!needValue()) return false;
            if (!parseCount(value, out.frames)) {
                error = "--frames wants a positive number, got \"" + std::string(value) + "\"";
                return false;
            }
            ++i;
        } else if (flag == "--size") {
            if (!needValue()) return false;
            if (!parseSize(value, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT, got \"" + std::string(value) + "\"";
                return false;
            }
            ++i;
        } else if (flag == "--screenshot" || flag == "--resources" || flag == "--writable") {
            if (!needValue()) return false;
            std::string& target = flag == "--screenshot" ? out.screenshot
                                  : flag == "--resources" ? out.resources
                                                          : out.writablePath;
            target = value;
            ++i;
        } else {
            error = "unknown option \"" + flag + "\"";
            return false;
        }
    }
    if (!out.screenshot.empty() && !out.headless) {
        error = "--screenshot needs --headless";
        return false;
    }
    if (out.resources.empty()) out.resources = executableDir() + "Resources";
    return true;
}

const char* RunOptions::usage()
{
    return "usage: quiz [--headless [--frames N] [--screenshot FILE.png]] [--size WxH]\n"
           "            [--resources DIR] [--writable DIR]\n"
           "  --headless        no window: N frames (default 600) of 1/60 s on EGL, off screen\n"
           "  --screenshot F    headless: save the last frame as a PNG\n"
           "  --size WxH        frame size in pixels (default: the game's)\n"
           "  --resources DIR   the built Resources/ (default $QUIZ_RESOURCES, else next to quiz)\n"
           "  --writable DIR    where settings and the question bank copy live\n"
           "                    (default $QUIZ_WRITABLE_PATH, else ~/.local/share/quiz)\n";
}

}  // namespace desktop
