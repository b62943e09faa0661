// Factories that make an engine button with the house settings, attach its release
// callback, place it and add it to a parent in one call. Each returns the button (owned by
// the parent once added). Images that are missing make buttons without pictures; nothing
// here checks or logs.
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/ui/Button.h"
#include "framework/ui/WidgetCallback.h"

namespace engine {
class Node;
}

namespace vorn {

// A button from the three images; the callback runs on release.
engine::ui::Button* addButton(engine::Node* parent, const std::string& normalImage, const std::string& selectedImage,
                              const std::string& disabledImage, const engine::Vec2& anchor,
                              const engine::Vec2& position, WidgetCallback callback, const std::string& name,
                              TextureType textureType);
// The same without a disabled image.
engine::ui::Button* addButton(engine::Node* parent, const std::string& normalImage, const std::string& selectedImage,
                              const engine::Vec2& anchor, const engine::Vec2& position, WidgetCallback callback,
                              const std::string& name, TextureType textureType);
// One image as normal and selected picture; the press zoom gives the feedback instead.
engine::ui::Button* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& anchor,
                              const engine::Vec2& position, WidgetCallback callback, const std::string& name,
                              TextureType textureType);

// A button of one image with a TrueType title and the press zoom; found by its tag.
engine::ui::Button* addTextButton(engine::Node* parent, const std::string& image, const std::string& fontFile,
                                  int fontSize, const std::string& title, const engine::Vec2& anchor,
                                  const engine::Vec2& position, WidgetCallback callback, int tag,
                                  TextureType textureType);
// A button of one image with a bitmap-font label of the title as a child at its centre,
// and the press zoom.
engine::ui::Button* addTextButton(engine::Node* parent, const std::string& image, const std::string& bmFontFile,
                                  const std::string& title, const engine::Vec2& anchor, const engine::Vec2& position,
                                  WidgetCallback callback, const std::string& name, TextureType textureType);
// UIUtils::createButton (the configured button) without a name, placed and tagged.
engine::ui::Button* addTextButton(engine::Node* parent, const std::string& title, const engine::Vec2& anchor,
                                  const engine::Vec2& position, WidgetCallback callback, int tag,
                                  TextureType textureType);

}  // namespace vorn
