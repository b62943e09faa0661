// Label: a node that shows text, set either in a TrueType font (drawn once into a texture
// of its own, one quad per frame) or in a bitmap font from a text .fnt file (one quad per
// glyph from the font's page textures). Its content size is the laid-out text's: it
// grows with the text, wraps at the maximum line width, and takes fixed dimensions when
// given. Nothing is measured or drawn per frame: changing the text, font, size, layout
// or effects lays the text out again at once (so the content size is always current)
// and marks the texture to be drawn again at the next draw.
//
// Colours: the text colour (and outline colour) are drawn into a TrueType label's pixels;
// the node colour and opacity tint the quads of both kinds, as for sprites.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TrueTypeText.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

// A TrueType font file at a size (points), with an optional outline thickness.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& file, float size, int outline = 0)
        : fontFilePath(file), fontSize(size), outlineSize(outline)
    {
    }
};

class Label : public Node {
public:
    // An empty label in the default font (FontCache's) at size 12.
    static Label* create();
    // Null (logged) when neither the font nor the default font can be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // A font by name or file; a name that is no font file quietly gets the default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null (logged) when the .fnt file is missing or is no text bitmap font.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);

    ~Label() override;

    // --- text and font ------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Switches to (or changes) a TrueType font; false, changing nothing, when it cannot open.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    // Switches to a bitmap font; false, changing nothing, when it cannot be read.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    bool isBitmapFont() const { return bmFont_ != nullptr; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return ttfConfig_.fontFilePath; }
    // The size of a TrueType or system font, in points (bitmap fonts have their own).
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return ttfConfig_.fontSize; }

    // --- layout -------------------------------------------------------------------------
    // A fixed box (points); 0 in a dimension fits the text. A width also wraps.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Lines wrap at this width (points); 0: no limit.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // On: a line may break between any two characters; off: only at spaces.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return breakWithoutSpace_; }
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Points from one line's top to the next.
    float getLineHeight() const;
    int getStringNumLines() const { return lineCount_; }

    // --- colour and effects -------------------------------------------------------------
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of `thickness` points around TrueType text, drawn under it; the content
    // grows by twice the thickness. A thickness <= 0 keeps the current one (1 at first).
    // Bitmap fonts have no outline.
    void enableOutline(const Color4B& color, int thickness = -1);
    // Removes the outline.
    void disableEffect();
    bool isOutlined() const { return ttfConfig_.outlineSize > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // --- drawing ------------------------------------------------------------------------
    // A TrueType label's texture (drawn first when stale; null for empty text), or a
    // bitmap font's first page.
    Texture2D* getTexture();
    // How many times the TrueType texture has been drawn (tests check it is not per frame).
    unsigned getTextureRenderCount() const { return textureRenders_; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    Label() = default;
    bool initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                        int maxLineWidth);

private:
    struct GlyphQuad {
        Texture2D* page;  // one of pages_
        Quad quad;        // node-space positions, texture coordinates
    };

    TrueTypeStyle trueTypeStyle() const;
    // Lays the text out again in the current font; false when the TrueType font is gone.
    bool relayout();
    bool layoutTrueType();
    void layoutBitmapFont();
    void renderTexture();
    void releasePages();
    void logMissingGlyph(char32_t codePoint) const;
    Color4B tint() const;

    std::string text_;
    TTFConfig ttfConfig_;
    bool systemFont_ = false;
    Size dimensions_;
    float maxLineWidth_ = 0.0f;
    bool breakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    int lineCount_ = 0;

    // TrueType
    TrueTypeText trueType_;
    Texture2D* texture_ = nullptr;  // retained; the drawn text
    bool textureDirty_ = true;
    unsigned textureRenders_ = 0;

    // Bitmap font
    std::string bmFontFile_;
    std::shared_ptr<BMFontConfiguration> bmFont_;
    std::map<int, Texture2D*> pages_;  // retained, by page id
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
