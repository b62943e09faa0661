// ListGameLayer: the more-games dialog, one row per game with its name and a download
// button that asks the host to open the game's "link". A reply is cached
// ("list_game_data_cache") and shown, a failed request shows the cache silently, and with
// neither the host says there is no network. The reply is outside input: elements that are
// not {"name": text, "link": text} are left out. init adds the dialog to its parent,
// hidden, named "ListGameLayer", at z-order 1000; show it with the dialog base's show.
#pragma once

#include "framework/online/OnlineListDialog.h"

namespace engine {
class Node;
}  // namespace engine

class ListGameLayer : public OnlineListDialog {
public:
    static constexpr int kZOrder = 1000;

    // An autoreleased, initialised dialog (already a child of `parent`), or null.
    static ListGameLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);

private:
    // The game's name and its download button.
    void fillRow(engine::ui::Layout* row, const nlohmann::json& element, size_t index) override;
};
