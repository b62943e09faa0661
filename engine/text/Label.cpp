/*
 * Lays out and draws text by one of two routes, chosen by whether a bitmap font is set. A TrueType
 * label renders its whole text into one texture and draws a single quad; a bitmap label keeps one
 * quad per visible glyph, pointing into retained page textures. Setters store their value and lay
 * out again at once, which updates the line count and content size. The TrueType texture is only
 * marked stale at that point and is rendered when it is next drawn or asked for. Layout runs in
 * pixels, while sizes and quads are kept in points, so the content scale factor links the two.
 */
#include "engine/text/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Never returns 0 or less, because layout results are divided by it.
float contentScale()
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

// Rounds to the nearest pixel, so 10.4 points at scale 2 give 21. Zero and negative lengths give
// 0.
int toPixels(float points, float scale)
{
    return points > 0.0f ? static_cast<int>(std::lround(points * scale)) : 0;
}

// A system font name is used as a file when there is one, else the default font stands in.
std::string resolveSystemFont(const std::string& name)
{
    FileUtils* files = FileUtils::getInstance();
    if (!name.empty()) {
        if (files->isFileExist(name)) return name;
        if (files->isFileExist(name + ".ttf")) return name + ".ttf";
    }
    return FontCache::getInstance()->getDefaultFontFile();
}

void setRect(Quad& quad, float left, float bottom, float right, float top)
{
    quad.bl.x = left, quad.bl.y = bottom;
    quad.br.x = right, quad.br.y = bottom;
    quad.tl.x = left, quad.tl.y = top;
    quad.tr.x = right, quad.tr.y = top;
}

// Texture coordinates of a texel rectangle; v = 0 is the top row.
void setTexels(Quad& quad, float u0, float v0, float u1, float v1)
{
    // Vertex y grows upwards but v grows downwards, so the bottom corners take v1 and the top
    // corners v0.
    quad.bl.u = u0, quad.bl.v = v1;
    quad.br.u = u1, quad.br.v = v1;
    quad.tl.u = u0, quad.tl.v = v0;
    quad.tr.u = u1, quad.tr.v = v0;
}

// Overwrites the positions in place, so it must run once per quad, on a copy when the node-space
// quad is needed again.
void toWorld(Quad& quad, const AffineTransform& nodeToWorld, const Color4B& color)
{
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        const Vec2 world = nodeToWorld.apply(Vec2(v->x, v->y));
        v->x = world.x;
        v->y = world.y;
        v->color = color;
    }
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

Label* Label::create()
{
    return finishCreate(new (std::nothrow) Label(), [](Label* l) {
        return l->initWithTTF(TTFConfig(FontCache::getInstance()->getDefaultFontFile(), 12.0f), "", Size::ZERO,
                              TextHAlignment::LEFT, TextVAlignment::TOP, true);
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return finishCreate(new (std::nothrow) Label(), [&](Label* l) {
        return l->initWithTTF(TTFConfig(fontFile, fontSize), text, dimensions, hAlignment, vAlignment, false);
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    return finishCreate(new (std::nothrow) Label(), [&](Label* l) {
        // Set before the init call, which lays the text out and already reads this width.
        l->maxLineWidth_ = static_cast<float>(maxLineWidth > 0 ? maxLineWidth : 0);
        return l->initWithTTF(config, text, Size::ZERO, hAlignment, TextVAlignment::TOP, false);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return finishCreate(new (std::nothrow) Label(), [&](Label* l) {
        return l->initWithTTF(TTFConfig(font, fontSize), text, dimensions, hAlignment, vAlignment, true);
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth)
{
    return finishCreate(new (std::nothrow) Label(),
                        [&](Label* l) { return l->initWithBMFont(fntFile, text, hAlignment, maxLineWidth); });
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ttfConfig_ = config;
    systemFont_ = systemFont;
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Must follow the assignments above, since the layout builds its style from those fields. A
    // font that cannot be set makes the whole creation fail.
    if (!layoutTrueType()) {
        log("Label: no font for \"%s\" (%s)", text.c_str(), config.fontFilePath.c_str());
        return false;
    }
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                           int maxLineWidth)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    hAlignment_ = hAlignment;
    maxLineWidth_ = static_cast<float>(maxLineWidth > 0 ? maxLineWidth : 0);
    // Lays out as well, so the text, alignment and line width have to be in place before this
    // call.
    return setBMFontFilePath(fntFile);
}

Label::~Label()
{
    // Drops the label's hold on its own rendered texture and on the font pages; a label normally
    // has one or the other.
    assignRetained(texture_, static_cast<Texture2D*>(nullptr));
    releasePages();
}

// --- text and font ----------------------------------------------------------------------

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

bool Label::setTTFConfig(const TTFConfig& config)
{
    // Kept so that a font which cannot be used leaves the label as it was. The layout fails before
    // it touches the line count or content size, so restoring these two fields is enough here.
    const TTFConfig previousConfig = ttfConfig_;
    const bool previousSystem = systemFont_;
    ttfConfig_ = config;
    systemFont_ = false;
    if (!layoutTrueType()) {
        ttfConfig_ = previousConfig;
        systemFont_ = previousSystem;
        return false;
    }
    // Now a TrueType label for good.
    bmFont_.reset();
    // The bitmap font is let go only after the new layout has succeeded, so a failed switch leaves
    // a bitmap label still drawing.
    bmFontFile_.clear();
    releasePages();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    std::shared_ptr<BMFontConfiguration> font = FontCache::getInstance()->getBMFont(fntFile);
    if (!font) return false;
    // The new pages are collected and retained in a local map before the old ones are released. A
    // texture used by both fonts therefore keeps a reference throughout the swap.
    std::map<int, Texture2D*> pages;
    for (const auto& page : font->getPages()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(page.second);
        if (!texture) {
            log("Label: page %d of %s does not load: %s", page.first, fntFile.c_str(), page.second.c_str());
            // A page that does not load is left out and does not fail the font: its glyphs are not
            // drawn but still take up their advance.
            continue;
        }
        texture->retain();
        pages[page.first] = texture;
    }
    releasePages();
    pages_ = std::move(pages);
    bmFont_ = std::move(font);
    bmFontFile_ = fntFile;
    // Bitmap labels draw from the pages, so a texture left from an earlier TrueType layout is
    // dropped.
    assignRetained(texture_, static_cast<Texture2D*>(nullptr));
    layoutBitmapFont();
    return true;
}

void Label::setSystemFontName(const std::string& font)
{
    // Ignored on a bitmap label. The same name still counts as a change when it was set as a plain
    // TrueType file, because system names are resolved differently.
    if (bmFont_ || (systemFont_ && font == ttfConfig_.fontFilePath)) return;
    systemFont_ = true;
    ttfConfig_.fontFilePath = font;
    relayout();
}

void Label::setSystemFontSize(float size)
{
    if (size == ttfConfig_.fontSize) return;
    ttfConfig_.fontSize = size;
    // A bitmap font has a fixed pixel size, so on such a label the value is stored without a new
    // layout.
    if (!bmFont_) relayout();
}

// --- layout -----------------------------------------------------------------------------

void Label::setDimensions(float width, float height)
{
    // Clamped before comparing, so passing -5 to a label whose dimension is already 0 changes
    // nothing and costs no layout.
    const Size dimensions(width > 0.0f ? width : 0.0f, height > 0.0f ? height : 0.0f);
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    width = width > 0.0f ? width : 0.0f;
    // Compared after clamping, so negative widths all count as 0.
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace == breakWithoutSpace_) return;
    breakWithoutSpace_ = breakWithoutSpace;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

float Label::getLineHeight() const
{
    // Bitmap metrics are in pixels and need dividing: a line height of 40 at scale 2 is 20 points.
    if (bmFont_) return bmFont_->getLineHeight() / contentScale();
    return trueType_.getLineHeight();
}

// --- colour and effects -----------------------------------------------------------------

void Label::setTextColor(const Color4B& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    // Colours do not move glyphs, so no layout runs. They must be passed on here because the full
    // style is handed over only during a layout. A bitmap label picks up the new colour in tint()
    // at the next draw.
    trueType_.setColors(textColor_, outlineColor_);
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int thickness)
{
    // Without a positive thickness the current outline is kept, or 1 is used if there is none.
    // With an outline of 3, passing 0 keeps 3 and changes only the colour; with none, it becomes 1
    // and the text is laid out again.
    if (thickness <= 0) thickness = ttfConfig_.outlineSize > 0 ? ttfConfig_.outlineSize : 1;
    outlineColor_ = color;
    trueType_.setColors(textColor_, outlineColor_);
    textureDirty_ = true;
    // Thickness is part of the font style, so a change needs a new layout; a colour change alone
    // only needs the texture rendered again.
    if (thickness != ttfConfig_.outlineSize) {
        ttfConfig_.outlineSize = thickness;
        relayout();
    }
}

void Label::disableEffect()
{
    if (ttfConfig_.outlineSize == 0) return;
    ttfConfig_.outlineSize = 0;
    relayout();
}

// --- laying out ---------------------------------------------------------------------------

TrueTypeStyle Label::trueTypeStyle() const
{
    TrueTypeStyle style;
    // System names go through the lookup that can fall back to the default font; a plain TrueType
    // path is passed on as given.
    style.fontFile = systemFont_ ? resolveSystemFont(ttfConfig_.fontFilePath) : ttfConfig_.fontFilePath;
    style.fontSize = ttfConfig_.fontSize;
    style.dimensions = dimensions_;
    style.hAlignment = hAlignment_;
    style.vAlignment = vAlignment_;
    style.maxLineWidth = maxLineWidth_;
    style.breakWithoutSpace = breakWithoutSpace_;
    style.textColor = textColor_;
    style.outline = ttfConfig_.outlineSize;
    style.outlineColor = outlineColor_;
    return style;
}

bool Label::relayout()
{
    // The bitmap font decides the route. Only the TrueType one can fail, since a bitmap label
    // already holds its font.
    if (bmFont_) {
        layoutBitmapFont();
        return true;
    }
    return layoutTrueType();
}

bool Label::layoutTrueType()
{
    // On failure, returns before changing the line count, the content size or the stale flag.
    if (!trueType_.set(text_, trueTypeStyle(), contentScale())) return false;
    lineCount_ = static_cast<int>(trueType_.getLayout().getLines().size());
    setContentSize(trueType_.getSize());
    textureDirty_ = true;
    return true;
}

// Breaks and aligns the text in pixels, then walks each line with a pen to build the glyph quads
// in points. Needs bmFont_ and pages_ set beforehand, and rebuilds the quads from scratch.
void Label::layoutBitmapFont()
{
    const float scale = contentScale();
    const BMFontConfiguration* font = bmFont_.get();
    TextLayout::Params params;
    params.lineHeight = font->getLineHeight();
    params.maxLineWidth = toPixels(maxLineWidth_, scale);
    params.breakWithoutSpace = breakWithoutSpace_;
    params.boxWidth = toPixels(dimensions_.width, scale);
    params.boxHeight = toPixels(dimensions_.height, scale);
    params.hAlignment = hAlignment_;
    params.vAlignment = vAlignment_;
    const TextLayout layout =
        TextLayout::build(text_, params, [font](const std::string& line) { return font->measure(line); });

    glyphs_.clear();
    const float height = static_cast<float>(layout.getHeight());
    for (const TextLayout::Line& line : layout.getLines()) {
        std::int64_t pen = line.x;  // advances of a long line pass the int range
        char32_t previous = 0;
        for (char32_t cp : utf8::decode(line.text)) {
            const BMFontConfiguration::Glyph* glyph = font->getGlyph(cp);
            if (!glyph) {
                logMissingGlyph(cp);
                // Skipped before `previous` is updated, so the pen does not move and kerning joins
                // the characters on either side.
                continue;
            }
            if (previous) pen += font->getKerning(previous, cp);
            previous = cp;
            auto page = pages_.find(glyph->page);
            // An empty glyph, such as a space without an image, or one on a page that did not
            // load, adds no quad; the pen still advances below.
            if (glyph->width > 0 && glyph->height > 0 && page != pages_.end()) {
                Texture2D* texture = page->second;
                const float w = static_cast<float>(texture->getPixelsWide());
                const float h = static_cast<float>(texture->getPixelsHigh());
                const float left = static_cast<float>(pen + glyph->xOffset);
                // Layout counts y down from the top, while the node counts up from its bottom.
                // With a layout 100 high, a line at 20 and an offset of 5, the top is at 75; a
                // glyph 30 high then ends at 45. At scale 2 these become 37.5 and 22.5 points.
                const float top = height - static_cast<float>(line.y + glyph->yOffset);
                GlyphQuad quad{texture, Quad()};
                setRect(quad.quad, left / scale, (top - glyph->height) / scale, (left + glyph->width) / scale,
                        top / scale);
                // Texel positions become fractions of the page size: x = 64 on a page 256 wide
                // gives u = 0.25.
                setTexels(quad.quad, glyph->x / w, glyph->y / h, (glyph->x + glyph->width) / w,
                          (glyph->y + glyph->height) / h);
                glyphs_.push_back(quad);
            }
            pen += glyph->xAdvance;
        }
    }
    lineCount_ = static_cast<int>(layout.getLines().size());
    setContentSize(Size(layout.getWidth() / scale, layout.getHeight() / scale));
}

void Label::logMissingGlyph(char32_t cp) const
{
    log("Label: %s has no glyph for U+%04X", bmFontFile_.c_str(), static_cast<unsigned>(cp));
}

void Label::releasePages()
{
    // Pairs with the retain made when the pages were loaded.
    for (auto& page : pages_) page.second->release();
    pages_.clear();
    // The quads hold plain pointers to the page textures, so they must go together with them.
    glyphs_.clear();
}

// --- drawing ------------------------------------------------------------------------------

void Label::renderTexture()
{
    // Cleared first, so a render that fails is not repeated every frame but waits for the next
    // change.
    textureDirty_ = false;
    const TextBitmap bitmap = trueType_.render();
    ++textureRenders_;
    Texture2D* texture = nullptr;
    if (!bitmap.isEmpty()) {
        texture = Texture2D::create();
        if (texture && !texture->initWithData(bitmap.rgba.data(), bitmap.width, bitmap.height, true)) {
            log("Label: cannot make the texture of \"%s\"", text_.c_str());
            // Leaves the label without a texture, so draw() shows nothing instead of old text. An
            // empty bitmap ends the same way.
            texture = nullptr;
        }
    }
    assignRetained(texture_, texture);
}

Texture2D* Label::getTexture()
{
    // Gives the page with the lowest id, as the map is ordered; the glyphs may be spread over
    // others too.
    if (bmFont_) return pages_.empty() ? nullptr : pages_.begin()->second;
    if (textureDirty_) renderTexture();
    return texture_;
}

Color4B Label::tint() const
{
    const Color3B& color = getDisplayedColor();
    // Widened to unsigned so that the products, at most 255 * 255 = 65025, are divided before they
    // are narrowed to bytes again.
    unsigned r = color.r, g = color.g, b = color.b, a = getDisplayedOpacity();
    if (bmFont_) {
        // Bitmap glyphs carry no colour of their own: the text colour tints them.
        r = r * textColor_.r / 255, g = g * textColor_.g / 255, b = b * textColor_.b / 255;
        // The text colour's alpha scales the opacity too. TrueType labels skip this block because
        // their text colour was already given to the renderer of the texture. For a white node at
        // opacity 128 with an opaque text red of 128, r is 128 here and 128 * 128 / 255 = 64 once
        // premultiplied.
        a = a * textColor_.a / 255;
    }
    // Textures are premultiplied, so the tint is too.
    return Color4B(static_cast<std::uint8_t>(r * a / 255), static_cast<std::uint8_t>(g * a / 255),
                   static_cast<std::uint8_t>(b * a / 255), static_cast<std::uint8_t>(a));
}

void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t /*flags*/)
{
    if (!renderer) return;
    const Color4B color = tint();
    if (bmFont_) {
        for (const GlyphQuad& glyph : glyphs_) {
            // A copy, because the stored quad stays in node space and is transformed afresh on
            // each draw.
            Quad quad = glyph.quad;
            toWorld(quad, nodeToWorld, color);
            renderer->addQuad(getGlobalZOrder(), glyph.page, nullptr, blend_, quad);
        }
        return;
    }
    // Several changes between two frames thus cost one render. It has to come before the null
    // check, as it may create the texture or remove it.
    if (textureDirty_) renderTexture();
    if (!texture_) return;
    const Size& size = getContentSize();
    Quad quad;
    // The texture holds the whole laid-out text, so one quad over the full content size with the
    // full texture range shows it.
    setRect(quad, 0.0f, 0.0f, size.width, size.height);
    setTexels(quad, 0.0f, 0.0f, 1.0f, 1.0f);
    toWorld(quad, nodeToWorld, color);
    renderer->addQuad(getGlobalZOrder(), texture_, nullptr, blend_, quad);
}

}  // namespace engine
