/*
 * Fixes the picture, font, size and tag of the house button and leaves the building to
 * addTextButton.
 */
#include "framework/ui/Utils.h"

#include <utility>

#include "app/shell/DataUtil.h"
#include "app/shell/Resourses.h"
#include "framework/ui/ButtonFactory.h"

namespace vorn {

engine::ui::Button* Utils::addButtonText(engine::Node* parent, const std::string& textKey,
                                         const engine::Vec2& anchor, const engine::Vec2& position,
                                         WidgetCallback callback)
{
    // Title text is looked up at this moment, so a later language change does not reach existing
    // buttons.
    return addTextButton(parent, Resourses::image.btn_bg, Resourses::font.RobotoCondensed_Bold, 20,
                         LocalizedString(textKey), anchor, position, std::move(callback), kButtonTextTag,
                         TextureType::Local);
}

}  // namespace vorn
