// HighScoreLayer: the online board as a ranked list. It asks the score service for the
// board; a reply is cached ("high_score_data_cache") and shown, a failed request shows the
// cache silently, and with neither the host says there is no network. The reply is
// outside input: elements that are not {"username": text, "score": number} are left out.
// The dialog neither adds itself to a parent nor shows itself.
#pragma once

#include "framework/online/OnlineListDialog.h"

namespace engine {
class Node;
}  // namespace engine

class HighScoreLayer : public OnlineListDialog {
public:
    // An autoreleased, initialised dialog, or null.
    static HighScoreLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);

private:
    // Rank, score and name, in that order.
    void fillRow(engine::ui::Layout* row, const nlohmann::json& element, size_t index) override;
};
