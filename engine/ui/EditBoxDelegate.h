// EditBoxDelegate: what an edit box tells its owner while it is edited, in this order:
// editing began, the text changed (once per change), return was pressed, editing ended.
// Editing also ends without a return when a touch lands elsewhere or another text
// widget starts editing. The edit box does not own its delegate.
#pragma once

#include <string>

namespace engine {
namespace ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
};

}  // namespace ui
}  // namespace engine
