/*
 * Turns a text and a style in points into laid-out lines and then a bitmap, working in pixels in
 * between. set() converts the lengths, fetches the fonts, composes the text for the fill font and
 * builds the layout that getSize() and render() later read. The stored scale links the two units,
 * so sizes go back to points by dividing by it.
 */
#include "engine/text/TrueTypeText.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontCache.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

namespace {

// Rounds to the nearest pixel, halves away from zero: 12.5 points at scale 1 give 13, 0.2 points
// at scale 2 give 0. Zero and negative lengths give 0.
int toPixels(float points, float scale)
{
    return points > 0.0f ? static_cast<int>(std::lround(points * scale)) : 0;
}

}  // namespace

bool TrueTypeText::set(const std::string& text, const TrueTypeStyle& style, float scale)
{
    if (scale <= 0.0f) scale = 1.0f;
    // A tiny font size may round to 0, which TrueTypeFont::open refuses, so one pixel is the
    // least.
    const int pixelSize = std::max(1, toPixels(style.fontSize, scale));
    const int outline = toPixels(static_cast<float>(style.outline), scale);
    std::shared_ptr<TrueTypeFont> fill = FontCache::getInstance()->getTrueTypeFontOrDefault(style.fontFile, pixelSize);
    // No member has been assigned yet, so a failure here keeps the earlier text, fonts and layout
    // whole.
    if (!fill) return false;
    std::shared_ptr<TrueTypeFont> outlined;
    if (outline > 0) {
        // The twin must be the face the fill ended up with, default font included.
        outlined = FontCache::getInstance()->getTrueTypeFont(fill->getPath(), pixelSize, outline);
    }

    fill_ = std::move(fill);
    outlined_ = std::move(outlined);
    scale_ = scale;
    textColor_ = style.textColor;
    outlineColor_ = style.outlineColor;
    text_ = fill_->prepare(text);

    TextLayout::Params params;
    params.lineHeight = fill_->getLineHeight();
    params.maxLineWidth = toPixels(style.maxLineWidth, scale);
    params.breakWithoutSpace = style.breakWithoutSpace;
    params.boxWidth = toPixels(style.dimensions.width, scale);
    params.boxHeight = toPixels(style.dimensions.height, scale);
    // Lines are measured with the fill font, so the outline's extent comes in as padding; without
    // the twin there is none.
    params.padding = outlined_ ? outline : 0;
    params.hAlignment = style.hAlignment;
    params.vAlignment = style.vAlignment;
    const TrueTypeFont* font = fill_.get();
    const auto measure = [font](const std::string& line) { return font->measure(line); };
    layout_ = TextLayout::build(text_, params, measure);
    // Room for the first line's tallest marks, which would otherwise be cut at the top.
    if (!layout_.getLines().empty()) {
        // The first line is known only after a layout, hence the second build when its marks need
        // room.
        params.topRoom = font->rise(layout_.getLines().front().text);
        if (params.topRoom > 0) layout_ = TextLayout::build(text_, params, measure);
    }
    return true;
}

Size TrueTypeText::getSize() const
{
    return Size(layout_.getWidth() / scale_, layout_.getHeight() / scale_);
}

float TrueTypeText::getLineHeight() const
{
    return fill_ ? fill_->getLineHeight() / scale_ : 0.0f;
}

TextBitmap TrueTypeText::render() const
{
    TextBitmap bitmap(layout_.getWidth(), layout_.getHeight());
    if (bitmap.isEmpty() || !fill_) return bitmap;
    const int outline = outlined_ ? outlined_->getOutline() : 0;
    // Outline before fill within a line, or the outlined glyphs would cover the fill.
    for (const TextLayout::Line& line : layout_.getLines()) {
        // The outline's extent starts `outline` pixels up and left of the fill's glyphs.
        if (outlined_) outlined_->drawLine(line.text, outlineColor_, bitmap, line.x - outline, line.y - outline);
        fill_->drawLine(line.text, textColor_, bitmap, line.x, line.y);
    }
    return bitmap;
}

}  // namespace engine
