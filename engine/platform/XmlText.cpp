#include "engine/platform/XmlText.h"

#include <pugixml.hpp>

#include <sstream>

namespace engine {

std::string xmlText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string raw = out.str();
    // The writer escapes a carriage return in attributes but not in text, and its own
    // indentation uses line feeds only, so every raw one here is content.
    std::string text;
    text.reserve(raw.size());
    for (char c : raw) {
        if (c == '\r') {
            text += "&#13;";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace engine
