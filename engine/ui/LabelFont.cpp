/*
 * Tries the font as a TrueType configuration first, and hands name and size to the system font
 * setters only when the label refuses it.
 */
#include "engine/ui/LabelFont.h"

#include "engine/text/Label.h"

namespace engine {
namespace ui {

void setLabelFont(Label* label, const std::string& fontName, float fontSize)
{
    if (!label) return;
    TTFConfig config = label->getTTFConfig();  // keeps the outline
    if (!fontName.empty()) config.fontFilePath = fontName;
    config.fontSize = fontSize;
    if (label->setTTFConfig(config)) return;
    label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
}

}  // namespace ui
}  // namespace engine
