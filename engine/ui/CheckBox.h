// CheckBox: a box that a tap selects and the next tap unselects. Each tap sends the
// listener selected (0) or unselected (1) after the touch listener's ended; setting the
// state from code sends nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/AbstractCheckButton.h"

namespace engine {
namespace ui {

class CheckBox : public AbstractCheckButton {
public:
    using SelectListener = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    // Box and cross only.
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::Local);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type = TextureResType::Local);

    // Replaces the earlier listener.
    void addEventListener(SelectListener listener) { listener_ = std::move(listener); }

protected:
    void releaseUpEvent() override;

private:
    SelectListener listener_;
};

}  // namespace ui
}  // namespace engine
