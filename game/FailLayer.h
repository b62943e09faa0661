// FailLayer: the dialog that ends a game with nothing won. It shows "lose.png" and offers
// replay (a new game on the same scene, within the daily limit) or a return to the welcome
// screen, after which a full-screen ad is shown.
#pragma once

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
}

class FailLayer : public BaseDialogLayer {
public:
    static constexpr int kZOrder = 100;

    // Already added to parent and shown; null when the dialog cannot be made.
    static FailLayer* create(engine::Node* parent);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent);
    void initLayer();

private:
    void onQuit();
};
