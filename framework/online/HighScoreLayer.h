// HighScoreLayer: the online board as a ranked list. It asks the score service for the
// board; a reply is cached ("high_score_data_cache") and shown, a failed request shows the
// cache silently, and with neither the host says there is no network. The reply is
// outside input: elements that are not {"username": text, "score": number} are left out.
// The dialog neither adds itself to a parent nor shows itself.
#pragma once

#include <string>

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

class HighScoreLayer : public BaseDialogLayer {
public:
    // An autoreleased, initialised dialog, or null.
    static HighScoreLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);

    engine::ui::ListView* getListView() const { return listView; }

    // The board request's reply (main thread).
    void onListScore(bool succeed, const std::string& text);

private:
    void addRows(const std::string& text);

    engine::ui::ListView* listView = nullptr;  // a child of the background
};
