// The house text button of dialogs and screens: the shared button picture with a localised
// title in the condensed bold font.
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/ui/Button.h"
#include "framework/ui/WidgetCallback.h"

namespace engine {
class Node;
}

namespace vorn {

class Utils {
public:
    // Tag of every house text button.
    static constexpr int kButtonTextTag = 1000;

    // addTextButton with "btn_bg.png" (local file), "RobotoCondensed-Bold.ttf" at size 20 and
    // LocalizedString(textKey) as the title (the key itself when the language lacks it);
    // added to parent.
    static engine::ui::Button* addButtonText(engine::Node* parent, const std::string& textKey,
                                             const engine::Vec2& anchor, const engine::Vec2& position,
                                             WidgetCallback callback);
};

}  // namespace vorn
