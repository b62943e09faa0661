// ListGameLayer: the more-games dialog, one row per game with its name and a download
// button that asks the host to open the game's "link". A reply is cached
// ("list_game_data_cache") and shown, a failed request shows the cache silently, and with
// neither the host says there is no network. The reply is outside input: elements that are
// not {"name": text, "link": text} are left out. init adds the dialog to its parent,
// hidden, named "ListGameLayer", at z-order 1000; show it with the dialog base's show.
#pragma once

#include <string>

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

class ListGameLayer : public BaseDialogLayer {
public:
    static constexpr int kZOrder = 1000;

    // An autoreleased, initialised dialog (already a child of `parent`), or null.
    static ListGameLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);

    engine::ui::ListView* getListView() const { return listView; }

    // The list request's reply (main thread).
    void onListGame(bool succeed, const std::string& text);

private:
    void addRows(const std::string& text);

    engine::ui::ListView* listView = nullptr;  // a child of the background
};
