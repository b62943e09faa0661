// TextField: a widget that shows editable text, or a placeholder while the text is empty,
// in a TrueType font. A tap attaches it to the keyboard (on the desktop, text typed in
// the window); typed text is inserted at the end, backspace deletes the last character,
// return or a touch elsewhere detaches it. Each step is reported to the listener:
// attach (0), detach (1), insert (2), delete backward (3). Setting the text from code
// reports nothing. While it ignores the wanted size (the default) it takes the size of
// what it shows; otherwise the text is laid out in that box with the alignments.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class TextInput;

class TextField : public Widget {
public:
    enum class EventType : int { AttachWithIme = 0, DetachWithIme = 1, InsertText = 2, DeleteBackward = 3 };
    using EventListener = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    TextField();
    ~TextField() override;
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    // A TrueType font file (or a name the text layer resolves).
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    // In characters (a letter with its accents is one); off by default.
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    // The label that shows the text or the placeholder.
    Label* getTextRenderer() const { return label_; }

    void onExit() override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    void insert(const std::string& utf8);
    void deleteBackward();
    void refreshLabel();
    void applyFont();
    void report(EventType type);

    Label* label_ = nullptr;  // child
    std::unique_ptr<TextInput> input_;
    EventListener listener_;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_ = Color4B(166, 166, 166, 255);
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
};

}  // namespace ui
}  // namespace engine
