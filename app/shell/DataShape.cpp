/*
 * Compares parsed JSON with the types its readers expect and logs each mismatch, leaving the value
 * unchanged. A nested file goes through logMistypedMembers(), which looks up each path of a shape
 * table with find() and tests what it gets with isKind(). A flat file goes through
 * logNonTextMembers(), which needs no table. Both leave the wording to logMistyped() and return
 * the number of lines written.
 */
#include "app/shell/DataShape.h"

#include "engine/base/Log.h"

namespace vorn {
namespace context {
namespace {

// Object has no case of its own here or in isKind(), so a kind added to the enum is named and
// tested as an object until both switches get a case for it.
const char* nameOf(JsonKind kind)
{
    switch (kind) {
    case JsonKind::Text: return "a text";
    case JsonKind::Number: return "a number";
    case JsonKind::Flag: return "true or false";
    default: return "an object";
    }
}

// The JSON type of a value as a player editing the file would call it.
const char* nameOf(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::binary: return "binary";
    case nlohmann::json::value_t::discarded: return "nothing";
    // Integer, unsigned and floating values are separate types in the library and share this name.
    default: return "a number";
    }
}

// Number takes whole and fractional values alike: 24 and 24.5 pass, "24" in quotes does not. A
// null matches no kind, so a key present with null gets logged.
bool isKind(const nlohmann::json& value, JsonKind kind)
{
    switch (kind) {
    case JsonKind::Text: return value.is_string();
    case JsonKind::Number: return value.is_number();
    case JsonKind::Flag: return value.is_boolean();
    default: return value.is_object();
    }
}

// "ui"."dialog"."width"
std::string quoted(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& key : path) text += (text.empty() ? "\"" : ".\"") + key + "\"";
    return text;
}

// The member at path, null when a key on the way is missing or not an object.
const nlohmann::json* find(const nlohmann::json& root, const std::vector<std::string>& path)
{
    // The result points into root, so it is good only while root stays unchanged.
    const nlohmann::json* at = &root;
    for (const std::string& key : path) {
        // A mistyped parent ends the walk: "ui": 5 gives one line for "ui" itself and none for the
        // entries below it.
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

void logMistyped(const std::string& file, const std::vector<std::string>& path, const nlohmann::json& value,
                 JsonKind kind)
{
    engine::log("DataUtil: %s: %s is %s where %s belongs", file.c_str(), quoted(path).c_str(), nameOf(value),
                nameOf(kind));
}

// Seven entries for a button: the object itself, five texts and the font size.
std::vector<MemberShape> buttonShape(const std::vector<std::string>& at)
{
    std::vector<MemberShape> members = {{at, JsonKind::Object}};
    for (const char* key : {"normalImage", "selectedImage", "fontName", "color", "colorOutline"}) {
        std::vector<std::string> path = at;
        path.push_back(key);
        members.push_back({path, JsonKind::Text});
    }
    std::vector<std::string> size = at;
    size.push_back("fontSize");
    members.push_back({size, JsonKind::Number});
    return members;
}

// Each parent has its own Object entry, since find() returns null for the children of a mistyped
// parent and they are skipped silently. The 24 entries written out and seven for each of three
// buttons make 45. For button3 just the two images are listed, so its other keys go unchecked.
std::vector<MemberShape> makeConfigShape()
{
    using K = JsonKind;
    std::vector<MemberShape> shape = {
        {{"ui"}, K::Object},
        {{"ui", "dialog"}, K::Object},
        {{"ui", "dialog", "background"}, K::Text},
        {{"ui", "dialog", "width"}, K::Number},
        {{"ui", "dialog", "height"}, K::Number},
        {{"ui", "dialog", "buttonType"}, K::Number},
        {{"ui", "dialog", "button3"}, K::Object},
        {{"ui", "dialog", "button3", "normalImage"}, K::Text},
        {{"ui", "dialog", "button3", "selectedImage"}, K::Text},
        {{"ui", "dialog", "buttonText"}, K::Flag},
        {{"ui", "dialog", "bottomAlign"}, K::Number},
        {{"ui", "label"}, K::Object},
        {{"ui", "label", "fontName"}, K::Text},
        {{"ui", "label", "fontSize"}, K::Number},
        {{"ui", "label", "color"}, K::Text},
        {{"ui", "label", "colorOutline"}, K::Text},
        {{"ui", "title"}, K::Object},
        {{"ui", "title", "fontName"}, K::Text},
        {{"ui", "title", "fontSize"}, K::Number},
        {{"ui", "title", "color"}, K::Text},
        {{"ui", "editBox"}, K::Object},
        {{"ui", "editBox", "background"}, K::Text},
        {{"ui", "editBox", "fontName"}, K::Text},
        {{"ui", "editBox", "fontSize"}, K::Number},
    };
    for (const auto& at : {std::vector<std::string>{"ui", "dialog", "button1"},
                           std::vector<std::string>{"ui", "dialog", "button2"}, std::vector<std::string>{"ui", "button"}}) {
        for (MemberShape& member : buttonShape(at)) shape.push_back(std::move(member));
    }
    return shape;
}

}  // namespace

const std::vector<MemberShape>& configShape()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<MemberShape> shape = makeConfigShape();
    return shape;
}

int logMistypedMembers(const std::string& file, const nlohmann::json& value, const std::vector<MemberShape>& shape)
{
    int logged = 0;
    for (const MemberShape& member : shape) {
        const nlohmann::json* found = find(value, member.path);
        if (!found || isKind(*found, member.kind)) continue;
        logMistyped(file, member.path, *found, member.kind);
        ++logged;
    }
    return logged;
}

int logNonTextMembers(const std::string& file, const nlohmann::json& value)
{
    // A file's text ends at its last "}": what parses is an object or nothing (null).
    if (!value.is_object()) return 0;
    int logged = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it->is_string()) continue;
        // The loop stays at the top level: a nested object gives one line under its own key,
        // whatever it contains.
        logMistyped(file, {it.key()}, *it, JsonKind::Text);
        ++logged;
    }
    return logged;
}

}  // namespace context
}  // namespace vorn
