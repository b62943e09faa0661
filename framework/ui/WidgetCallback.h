// The one callback a widget factory attaches to a button: called with the widget (as an
// engine object) when a touch phase of the chosen kind reaches it, release by default.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace vorn {

using WidgetCallback = std::function<void(engine::Ref* sender)>;
// Where a factory looks up image names: 0 local image file, 1 sprite-frame cache frame.
using TextureType = engine::ui::Widget::TextureResType;

// Replaces the widget's touch-event listener with one that calls `callback` on `kind`
// only. An empty callback installs nothing, so taps do nothing.
void setWidgetCallback(engine::ui::Widget* widget, WidgetCallback callback,
                       engine::ui::Widget::TouchEventType kind = engine::ui::Widget::TouchEventType::Ended);

}  // namespace vorn
