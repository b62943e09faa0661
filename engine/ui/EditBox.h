// EditBox: a one-box text entry: a nine-slice background of a given size with the text
// (or, while empty, the placeholder) on it, each with its own font, size and colour. A tap
// starts editing (on the desktop, text typed in the window goes in); the input mode
// filters what may be typed, the maximum length (in characters) caps it, backspace
// deletes, and return ends editing. The delegate hears begin, each change, return and
// end. Setting the text from code tells the delegate nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class EditBoxDelegate;
class TextInput;

class EditBox : public Widget {
public:
    enum class InputMode : int {
        Any = 0,  // any text, line breaks included
        EmailAddress = 1,
        Numeric = 2,
        PhoneNumber = 3,
        Url = 4,
        Decimal = 5,
        SingleLine = 6,  // any text but line breaks
    };
    // The label of the keyboard's return key; the desktop has one return key for all.
    enum class KeyboardReturnType : int { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4, Next = 5 };

    // A missing background picture gives an edit box without one (logged).
    static EditBox* create(const Size& size, const std::string& backgroundImage,
                           TextureResType type = TextureResType::Local);
    // Takes the background (retained as a child); null background: none.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    EditBox();
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Cut to the maximum length; no delegate call.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color);

    // In characters; 0 or less: no limit (the default).
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    // Starts and ends editing from code (the delegate hears begin and end).
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    Scale9Sprite* getBackground() const { return background_; }
    Label* getTextLabel() const { return textLabel_; }
    Label* getPlaceholderLabel() const { return placeholderLabel_; }

    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    void insert(const std::string& typed);
    void deleteBackward();
    void finish();
    void endEditing();
    std::string filtered(const std::string& typed) const;
    void refreshLabels();
    void textChanged();

    Scale9Sprite* background_ = nullptr;  // child, or null
    Label* textLabel_ = nullptr;          // child
    Label* placeholderLabel_ = nullptr;   // child
    std::unique_ptr<TextInput> input_;
    EditBoxDelegate* delegate_ = nullptr;  // not owned
    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    std::vector<Rect> clipRects_;  // reused every frame
};

}  // namespace ui
}  // namespace engine
