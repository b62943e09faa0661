// Static factories of buttons (not added to any parent) and of the extension switch,
// slider and stepper controls wrapped so that value changes reach one callback.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "framework/ui/WidgetCallback.h"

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
};

}  // namespace vorn
