// HighScoreInputLayer: the name entry of the online board. The player types a name; OK
// stores it ("username") and posts the pending score ("hightScoreTemp") under it, then
// the host says whether the service accepted it; the pending score stays either way, so a
// post that was not sent can be sent again. An empty name is refused with a host message.
// The dialog neither adds itself to a parent nor shows itself.
#pragma once

#include "engine/ui/TextField.h"
#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
}

class HighScoreInputLayer : public BaseDialogLayer {
public:
    // An autoreleased, initialised dialog, or null.
    static HighScoreInputLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);

    // The text field's event handler; the name is read when OK is pressed.
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);

    engine::ui::TextField* getTextField() const { return textField_; }

private:
    void submit();

    engine::ui::TextField* textField_ = nullptr;  // a child of the background
};
