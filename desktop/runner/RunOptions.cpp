/*
 * Turns the command line and two environment variables into a RunOptions, and builds the usage
 * text. Values are settled in layers: defaults, then the environment, then the flags from left to
 * right, and last the checks and fallbacks that need the whole line. Small parsers turn one value
 * each into a number and report failure by returning false, while the parse loop words the
 * message. Combinations are judged only after the loop, so the order of the flags does not matter
 * to them. Paths are made absolute at the very end, whichever layer they came from.
 */
#include "desktop/runner/RunOptions.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "desktop/launcher/InstallLayout.h"
#include "game/Lifelines.h"

namespace desktop {
namespace {

// Counted in characters, with the indentation of a continuation line included and its newline left
// out.
constexpr std::size_t kHelpWidth = 86;

// The keys' line of the usage, wrapped at kHelpWidth: the answers, each lifeline's key and
// what it does, then the confirm and back keys.
std::string keysHelp()
{
    // The lifeline part is built from kLifelines, so a changed key or title there shows up in the
    // help without an edit here.
    std::string items = "A-D or 1-4 answer";
    for (const Lifeline& line : kLifelines) items += std::string(", ") + line.key + " " + line.title;
    items += ", Enter or Space start / replay / confirm, Escape back";
    std::string out = "keys:";
    std::size_t lineStart = 0;
    std::size_t at = 0;
    while (at < items.size()) {
        std::size_t end = items.find(' ', at);
        if (end == std::string::npos) end = items.size();
        const std::string word = items.substr(at, end - at);
        // The 1 is the space before the word. With 80 characters on the line, a 5-letter word
        // makes 86 and stays, while a 6-letter word makes 87 and wraps.
        if (out.size() - lineStart + 1 + word.size() > kHelpWidth) {
            out += "\n      ";
            // Steps back over the six spaces just added, so they count towards the new line's
            // width. They put its first word in the column where the first word after "keys: "
            // stands.
            lineStart = out.size() - 6;
            out += word;
        } else {
            out += " " + word;
        }
        // After the last word this goes past the end of items, which ends the loop.
        at = end + 1;
    }
    return out + "\n";
}

// Accepts a whole decimal number from 1 to INT_MAX and leaves `out` alone on failure. "12x" fails
// because parsing stops at the x, and "abc" because it stops at once.
bool parseCount(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Accepts 0 to 4294967295 and writes `out` only on success.
bool parseSeed(const char* text, std::uint32_t& out)
{
    // strtoull takes a minus sign and wraps the result round instead of failing:
    // "-18446744073709551615" would come back as 1. Signs are therefore refused before the call.
    if (!text[0] || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would make
    // a good seed look bad.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end || errno || value > 0xffffffffull) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

// Reads "960x640" in two steps: the first number must stop at the x, the second at the end of the
// text. "x640" and "960x" fail because one side has no digits. Each side may be 1 to 16384, and
// neither output is written unless both are good.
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

// An empty path stays empty, since an empty writable path stands for the default place. If the
// working directory cannot be resolved, the path is kept as given.
void makeAbsolute(std::string& path)
{
    if (path.empty() || path[0] == '/') return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) path = absolute.string();
}

// Flags that take a text value, and where it goes.
std::string* textTarget(const std::string& flag, RunOptions& out)
{
    // The pointer leads into `out`, so the caller can store the value directly; null tells it that
    // the flag is unknown.
    if (flag == "--screenshot") return &out.screenshot;
    if (flag == "--resources") return &out.resources;
    if (flag == "--writable") return &out.writablePath;
    if (flag == "--script") return &out.script;
    if (flag == "--trace") return &out.trace;
    if (flag == "--demo") return &out.demo;
    if (flag == "--screen") return &out.screen;
    return nullptr;
}

// Combinations that cannot mean anything; "" when the options go together.
std::string conflict(const RunOptions& o)
{
    // An empty string means the flag was not given. That holds because parse() refuses empty
    // values for these flags.
    if (!o.demo.empty() && !o.script.empty()) return "--demo and --script do not go together";
    if (!o.demo.empty() && !o.screenshot.empty()) return "--demo saves its own screenshots; drop --screenshot";
    if (!o.demo.empty() && !o.screen.empty()) return "--demo and --screen do not go together";
    // Tests framesGiven and not the count, since "--frames 600" equals the default and would
    // otherwise go unnoticed.
    if (!o.demo.empty() && o.framesGiven) return "--demo plays whole games; drop --frames";
    if (o.demo.empty() && o.gamesGiven) return "--games needs --demo";
    // Worked out here because parse() sets out.headless for scripts and demos only after this
    // check. So --script with --frames or --screenshot passes.
    const bool headless = o.headless || !o.script.empty() || !o.demo.empty();
    if (!headless && o.framesGiven) return "--frames needs --headless (a window runs until it is closed)";
    if (!headless && !o.screenshot.empty()) return "--screenshot needs --headless";
    return std::string();
}

}  // namespace

// The same names are written out in parse()'s error message and in usage(); a new screen has to be
// added in all three places.
bool RunOptions::isScreenName(const std::string& name)
{
    return name == "highscore" || name == "highscore-input" || name == "more-games";
}

// On false, `out` may be half filled and must not be used. A repeated flag is not an error: the
// last one wins.
bool RunOptions::parse(int argc, char** argv, RunOptions& out, std::string& error)
{
    out = RunOptions();
    // A variable that is set but empty counts as unset. Both are read before the loop so that
    // --resources and --writable override them.
    if (const char* env = std::getenv("QUIZ_RESOURCES"); env && *env) out.resources = env;
    if (const char* env = std::getenv("QUIZ_WRITABLE_PATH"); env && *env) out.writablePath = env;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Checks only that another argument follows; whether it makes sense is left to the branch
        // that uses it.
        auto needValue = [&]() {
            if (value) return true;
            error = flag + " needs a value";
            return false;
        };
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag later on the line still gives an error
            // instead of the help.
            out.help = true;
        } else if (flag == "--verbose" || flag == "-v") {
            out.verbose = true;
        } else if (flag == "--frames") {
            if (!needValue()) return false;
            if (!parseCount(value, out.frames)) {
                error = "--frames wants a positive number, got \"" + std::string(value) + "\"";
                return false;
            }
            out.framesGiven = true;
            ++i;
        } else if (flag == "--games") {
            if (!needValue()) return false;
            // parseCount has already stored the number when the upper limit is tested, so a
            // refused 20000 remains in demoGames.
            if (!parseCount(value, out.demoGames) || out.demoGames > kMaxDemoGames) {
                error = "--games wants a number from 1 to " + std::to_string(kMaxDemoGames) + ", got \"" +
                        std::string(value) + "\"";
                return false;
            }
            out.gamesGiven = true;
            ++i;
        } else if (flag == "--seed") {
            if (!needValue()) return false;
            if (!parseSeed(value, out.seed)) {
                error = "--seed wants a number from 0 to 4294967295, got \"" + std::string(value) + "\"";
                return false;
            }
            // A separate flag is needed because 0 is a valid seed.
            out.seeded = true;
            ++i;
        } else if (flag == "--size") {
            if (!needValue()) return false;
            if (!parseSize(value, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT, got \"" + std::string(value) + "\"";
                return false;
            }
            ++i;
        } else if (std::string* target = textTarget(flag, out)) {
            if (!needValue()) return false;
            // An empty value would look like a flag never given: an empty --demo would quietly
            // start an ordinary run.
            if (!*value) {
                error = flag + " needs a non-empty value";
                return false;
            }
            // "--trace --verbose" forgot the file: it would be named after the flag.
            if (std::strncmp(value, "--", 2) == 0) {
                error = flag + " needs a value, got the option \"" + std::string(value) + "\"";
                return false;
            }
            *target = value;
            ++i;
        } else {
            error = "unknown option \"" + flag + "\"";
            return false;
        }
    }
    if (!out.screen.empty() && !isScreenName(out.screen)) {
        error = "--screen wants highscore, highscore-input or more-games, got \"" + out.screen + "\"";
        return false;
    }
    error = conflict(out);
    if (!error.empty()) return false;
    if (!out.script.empty() || !out.demo.empty()) out.headless = true;
    // The last resort, when neither the flag nor the environment named a directory. It comes
    // before makeAbsolute so that its result is made absolute too.
    if (out.resources.empty()) out.resources = locateParts(executableDirectory()).resources;
    // The file utilities look a relative name up under the resource root and hand back
    // full paths relative to it: both directories are made absolute here, from the
    // working directory the user meant.
    makeAbsolute(out.resources);
    makeAbsolute(out.writablePath);
    return true;
}

// The defaults and limits in this text, such as 600 frames and 10000 games, are typed by hand and
// must be kept in step with the constants in RunOptions. The text ends with a newline, which
// keysHelp() supplies.
std::string RunOptions::usage()
{
    return std::string("usage: quiz [--headless [--frames N] [--screenshot FILE.png]] [--size WxH] [--seed N]\n"
           "            [--script FILE] [--trace FILE] [--demo DIR [--games N]] [--screen NAME]\n"
           "            [--resources DIR] [--writable DIR] [--verbose] [--version]\n"
           "  (none)            play in a window (needs a display); the mouse and keys play\n"
           "  --headless        no window: N frames (default 600) of 1/60 s on EGL, off screen\n"
           "  --frames N        headless: how many frames to step (a window runs until closed)\n"
           "  --screenshot F    headless: save the last frame as a PNG\n"
           "  --size WxH        frame size in pixels (default 960x640)\n"
           "  --seed N          seed the game's random numbers (0 to 4294967295): the same\n"
           "                    seed and input give the same game, frame for frame\n"
           "  --script FILE     headless, timed input: lines \"at T tap X Y\", \"at T key NAME\",\n"
           "                    \"at T shot FILE\", \"at T dump\", \"at T pick right|wrong\", \"at T quit\"\n"
           "  --trace FILE      write what the game does as JSON lines (log, sound, host, scene,\n"
           "                    dialog, setting, toast, dump)\n"
           "  --demo DIR        headless autoplay of several games; screenshots into DIR\n"
           "  --games N         demo: how many games to play (1 to 10000, default 4); the\n"
           "                    endings go all fourteen, wrong at once, clock out, wrong later\n"
           "  --screen NAME     open highscore, highscore-input or more-games over the welcome screen\n"
           "  --resources DIR   the built Resources/ (default $QUIZ_RESOURCES, else next to quiz,\n"
           "                    or share/quiz/Resources once installed)\n"
           "  --writable DIR    where settings, the question bank copy and quiz.log live\n"
           "                    (default $QUIZ_WRITABLE_PATH, else $XDG_DATA_HOME/quiz, else\n"
           "                    ~/.local/share/quiz)\n"
           "  --verbose         every log line on the terminal (otherwise warnings and errors)\n"
           "  --version         print the version and exit\n") +
           keysHelp();
}

}  // namespace desktop
