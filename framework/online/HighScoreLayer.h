// HighScoreLayer: the online board as a ranked list. It asks the score service for the
// board; a reply is cached ("high_score_data_cache") and shown, a failed request shows the
// cache saying it may be out of date, a refusal (401, 403) says the service refused the
// game's credentials, and with neither reply nor cache the host says there is no network.
// The reply is outside input: elements that are not {"username": text, "score": number}
// are left out. A name too long for its column is cut with "…" before the score.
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
