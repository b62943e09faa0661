// Script: timed input for a headless run, one command a line, times in seconds from the
// launch (frames of 1/60 s):
//
//   at T tap X Y        a tap at design point (X, Y)
//   at T key NAME       a desktop key (DesktopInput::isKeyName)
//   at T shot FILE      the frame as a PNG
//   at T dump           the visible named nodes into the trace
//   at T pick right     select the right answer of the question on screen
//   at T pick wrong     select its first wrong answer
//   at T quit           end the run
//
// Blank lines and lines starting with '#' are skipped; times never go back.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Kind { Tap, Key, Shot, Dump, PickRight, PickWrong, Quit };

    Kind kind = Kind::Dump;
    double time = 0.0;    // seconds, as written
    long frame = 0;       // runs once this many frames have been stepped
    float x = 0.0f;       // tap
    float y = 0.0f;
    std::string text;     // key name or file
    int line = 0;         // in the script, from 1
};

class Script {
public:
    static constexpr double kFramesPerSecond = 60.0;

    // False with "NAME:LINE: what is wrong" in `error` for the first bad line; `name` is
    // how the script is called in that message.
    bool parse(const std::string& text, const std::string& name, std::string& error);
    // parse() of a file's content; false when it cannot be read.
    bool load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace desktop
