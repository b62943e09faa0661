#include "engine/platform/UserDefault.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/XmlText.h"

namespace engine {
namespace {

constexpr char kFileName[] = "UserDefault.xml";
constexpr char kRootElement[] = "userDefaultRoot";

}  // namespace

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) { load(); }

// Keys are stored as attributes, not element names: keys such as a date ("2024-05-01")
// are not valid XML names.
void UserDefault::load()
{
    if (!FileUtils::getInstance()->isFileExist(path_)) return;
    // A file that is there but cannot be read is not damaged: saving over it would lose
    // every setting in it. It is kept as it is, and this run saves nothing.
    if (std::FILE* file = std::fopen(path_.c_str(), "rb")) {
        std::fclose(file);
    } else {
        log("UserDefault: cannot read %s: %s; it is kept as it is and nothing is saved this run", path_.c_str(),
            std::strerror(errno));
        unreadable_ = true;
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_file(path_.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    // A damaged file (cut short by a full disk, say) still holds the items before the damage:
    // the parser keeps what it read. An item counts only once the parser has gone past its
    // end tag (something follows it); the last one read may be cut inside its value.
    for (pugi::xml_node item : doc.child(kRootElement).children("item")) {
        pugi::xml_attribute key = item.attribute("key");
        if (key && (result || item.next_sibling())) values_[key.value()] = item.child_value();
    }
    if (!result) {
        log("UserDefault: %s does not parse (%s); %zu settings read before the damage are kept", path_.c_str(),
            result.description(), values_.size());
    }
}

bool UserDefault::flush()
{
    if (unreadable_) {
        log("UserDefault: cannot save %s: it could not be read, and saving would lose what it holds", path_.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child(kRootElement);
    for (const auto& [key, text] : values_) {
        pugi::xml_node item = root.append_child("item");
        item.append_attribute("key") = key.c_str();
        item.text().set(text.c_str());
    }
    if (!FileUtils::getInstance()->writeStringToFile(xmlText(doc), path_)) {
        log("UserDefault: cannot save %s", path_.c_str());
        return false;
    }
    return true;
}

void UserDefault::store(const std::string& key, std::string text)
{
    if (key.empty()) {
        log("UserDefault: empty key ignored");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == text) return;  // unchanged: no write
    if (TraceSink* t = traceSink()) t->record("setting", {{"key", key}, {"value", text}});
    values_[key] = std::move(text);
    flush();
}

const std::string* UserDefault::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const std::string* text = find(key);
    return text ? Value(*text).asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const std::string* text = find(key);
    return text ? Value(*text).asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const std::string* text = find(key);
    return text ? Value(*text).asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const std::string* text = find(key);
    return text ? Value(*text).asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, Value(value).asString()); }
void UserDefault::setFloatForKey(const std::string& key, float value) { store(key, Value(value).asString()); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { store(key, Value(value).asString()); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

void UserDefault::deleteValueForKey(const std::string& key)
{
    if (values_.erase(key) > 0) flush();
}

}  // namespace engine
