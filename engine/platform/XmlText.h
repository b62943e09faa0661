// XmlText: the text of an XML document as the property lists and the stored settings
// write it, so that every string reads back byte for byte.
#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace engine {

// The document as UTF-8 text, indented with tabs. A carriage return in text content is
// written as a character reference: XML readers turn a raw one into a line feed.
std::string xmlText(const pugi::xml_document& doc);

}  // namespace engine
