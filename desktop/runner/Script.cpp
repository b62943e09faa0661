/*
 * Reads a whole script into a list of commands before any of it is run. load() fetches the file's
 * text and hands it to parse(), which skips blank and comment lines, gives each other line to
 * parseLine() and checks that times do not go back. Helpers return a message, empty for success,
 * and parse() adds the script's name and line number. One bad line rejects the whole script.
 */
#include "desktop/runner/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/runner/DesktopInput.h"

namespace desktop {
namespace {

// The whole word must be a number: "1.5s" fails on the leftover "s". strtod also reads "inf" and
// "nan", and turns overflow into infinity, so the value must be finite.
bool parseNumber(const std::string& word, double& out)
{
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    // Splitting on white space also drops the carriage return of a Windows line ending.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The rest of `line` after its first `count` words, trimmed.
std::string restAfter(const std::string& line, int count)
{
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        // Once a search runs off the end, `at` is npos and later searches return npos too, so a
        // line with too few words gives "". With count 3, "at 2 shot my pic.png" gives "my
        // pic.png".
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
    }
    const size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string::npos) return std::string();
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// One line into `command`; the message of what is wrong otherwise.
std::string parseLine(const std::string& line, ScriptCommand& command)
{
    // There is at least one word, since parse() skips blank lines; w[0] relies on that.
    const std::vector<std::string> w = words(line);
    if (w[0] != "at") return "a command starts with \"at T\", got \"" + w[0] + "\"";
    if (w.size() < 3) return "\"at T\" needs a command after the time";
    // A day of game time is far past any game, and its frame count fits a long.
    constexpr double kLatest = 24.0 * 60.0 * 60.0;
    if (!parseNumber(w[1], command.time) || command.time < 0 || command.time > kLatest) {
        return "bad time \"" + w[1] + "\" (seconds, 0 to 86400)";
    }
    // Rounds to the nearest frame: 2.5 s is frame 150, and 0.01 s (0.6 of a frame) is frame 1.
    command.frame = std::lround(command.time * Script::kFramesPerSecond);
    const std::string& verb = w[2];
    auto arity = [&](size_t extra, const char* form) -> std::string {
        // The three words counted are "at", the time and the verb.
        return w.size() == 3 + extra ? std::string() : std::string("\"") + verb + "\" takes " + form;
    };
    if (verb == "tap") {
        command.kind = ScriptCommand::Kind::Tap;
        if (std::string e = arity(2, "X Y"); !e.empty()) return e;
        double x = 0, y = 0;
        if (!parseNumber(w[3], x) || !parseNumber(w[4], y)) return "bad tap point \"" + w[3] + " " + w[4] + "\"";
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
    } else if (verb == "key") {
        command.kind = ScriptCommand::Kind::Key;
        if (std::string e = arity(1, "one key name"); !e.empty()) return e;
        if (!DesktopInput::isKeyName(w[3])) return "unknown key \"" + w[3] + "\"";
        command.text = w[3];
    } else if (verb == "shot") {
        command.kind = ScriptCommand::Kind::Shot;
        // Takes the raw rest of the line instead of counting words, so a file name may contain
        // spaces.
        command.text = restAfter(line, 3);
        if (command.text.empty()) return "\"shot\" takes a file name";
    } else if (verb == "dump" || verb == "quit") {
        command.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Quit;
        if (std::string e = arity(0, "nothing"); !e.empty()) return e;
    } else if (verb == "pick") {
        if (std::string e = arity(1, "right or wrong"); !e.empty()) return e;
        if (w[3] != "right" && w[3] != "wrong") return "\"pick\" takes right or wrong, got \"" + w[3] + "\"";
        command.kind = w[3] == "right" ? ScriptCommand::Kind::PickRight : ScriptCommand::Kind::PickWrong;
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return std::string();
}

}  // namespace

bool Script::parse(const std::string& text, const std::string& name, std::string& error)
{
    commands_.clear();
    std::istringstream in(text);
    int number = 0;
    double last = 0.0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Blank is what the word splitting below skips: any white space, a vertical tab too.
        const auto first = std::find_if_not(line.begin(), line.end(),
                                            [](unsigned char c) { return std::isspace(c) != 0; });
        if (first == line.end() || *first == '#') continue;
        ScriptCommand command;
        command.line = number;
        std::string problem = parseLine(line, command);
        // Equal times are allowed, and such commands keep their order in the script.
        if (problem.empty() && command.time < last) problem = "time goes back (an earlier line has a later time)";
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            // Drops the good lines before the bad one, so no partial script is left.
            commands_.clear();
            return false;
        }
        last = command.time;
        commands_.push_back(command);
    }
    return true;
}

bool Script::load(const std::string& path, std::string& error)
{
    // A directory opens as a stream that reads nothing: it would pass for an empty script.
    std::error_code ignored;
    // The error_code form does not throw; a path that does not exist answers false here and fails
    // at the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "cannot read the script " + path + ": it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    // An empty file gives empty text, which parses as a script with no commands.
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    return parse(text.str(), path, error);
}

}  // namespace desktop
