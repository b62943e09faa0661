// MessageBoxLayer: a modal dialog with a text and one or two buttons (OK; or OK and
// Cancel), styled by "ui"."dialog" of the configuration. Made by its caller, initialised
// into a parent ("messageBox", z-order 10001, invisible), then shown by showMessageBox;
// closing removes it from the parent, which releases it.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class MessageBoxLayer : public BaseDialogLayer {
public:
    using Callback = std::function<void(MessageBoxLayer*)>;

    static constexpr int kLabelTag = 100;
    static constexpr int kZOrder = 10001;

    // Configuration 1: OK only; 2: OK and Cancel; any other: neither.
    enum Configuration : int { kOk = 1, kOkCancel = 2 };

    MessageBoxLayer() = default;

    // Builds the box and adds it to parent (not when null). False only when the overlay
    // cannot be made; the caller then destroys the box.
    bool init(engine::Node* parent, int configuration);
    bool init(engine::Node* parent) { return init(parent, kOk); }
    using BaseDialogLayer::init;

    // Sets the text and shows the box (removed on close). A set callback replaces the
    // button's closing: it must close the box itself.
    void showMessageBox(const std::string& text, Callback ok, Callback cancel);

private:
    engine::ui::Button* makeDialogButton(const char* key, const std::string& title, std::function<void()> behaviour);
    void onOk();
    void onCancel();

    Callback okCallback_;
    Callback cancelCallback_;
};
