/*
 * Wraps a plain callback in a touch listener that filters by phase.
 */
#include "framework/ui/WidgetCallback.h"

#include <utility>

namespace vorn {

void setWidgetCallback(engine::ui::Widget* widget, WidgetCallback callback, engine::ui::Widget::TouchEventType kind)
{
    if (widget == nullptr || !callback) return;
    // The listener owns the moved callback, so the caller's copy need not live on.
    widget->addTouchEventListener(
        [callback = std::move(callback), kind](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == kind) callback(sender);
        });
}

}  // namespace vorn
