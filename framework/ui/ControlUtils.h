// Static factories of buttons (not added to any parent) and of the extension switch,
// slider and stepper controls wrapped so that value changes reach one callback.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "framework/ui/ControlSliderEx.h"
#include "framework/ui/ControlStepperEx.h"
#include "framework/ui/ControlSwitchEx.h"
#include "framework/ui/WidgetCallback.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace vorn {

class ControlUtils {
public:
    using TextureType = engine::ui::Widget::TextureResType;
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // A button from the two images (no disabled image); the callback runs on release.
    static engine::ui::Button* createButton(const std::string& normalImage, const std::string& selectedImage,
                                            TextureType textureType, WidgetCallback callback);
    // The same from frames of the sprite-frame cache.
    static engine::ui::Button* createButton(const std::string& normalImage, const std::string& selectedImage,
                                            WidgetCallback callback);
    // One cache frame, no selected picture; the press zoom gives the feedback.
    static engine::ui::Button* createButton(const std::string& image, WidgetCallback callback);
    // Cache frames with a TrueType title.
    static engine::ui::Button* createButton(const std::string& normalImage, const std::string& selectedImage,
                                            const std::string& fontFile, int fontSize, const std::string& title,
                                            WidgetCallback callback);
    // Cache frames; the callback runs on the given touch phase instead of on release.
    static engine::ui::Button* createButton(const std::string& normalImage, const std::string& selectedImage,
                                            TouchEventType eventType, WidgetCallback callback);

    // The extension controls below are autoreleased and report every value change to the
    // callback (an empty one is allowed). Null when the engine control cannot be made
    // (a sprite missing); the object is then destroyed. The sprites and labels become
    // the control's children.
    static ControlSwitchEx* createControlSwitch(engine::Sprite* mask, engine::Sprite* on, engine::Sprite* off,
                                                engine::Sprite* thumb, engine::Label* onLabel,
                                                engine::Label* offLabel, ControlSwitchEx::Callback callback);
    static ControlSliderEx* createControlSlider(engine::Sprite* background, engine::Sprite* progress,
                                                engine::Sprite* thumb, ControlSliderEx::Callback callback);
    // The same from three images (local files or search-path names).
    static ControlSliderEx* createControlSlider(const std::string& backgroundImage,
                                                const std::string& progressImage, const std::string& thumbImage,
                                                ControlSliderEx::Callback callback);
    static ControlStepperEx* createControlStepper(const std::string& minusImage, const std::string& plusImage,
                                                  ControlStepperEx::Callback callback);
};

}  // namespace vorn
