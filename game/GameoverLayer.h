// GameoverLayer: the dialog that ends a game with money won. It writes the amount on
// "sec.png", shows a full-screen ad as it opens and offers replay (a new game on the same
// scene, within the daily limit) or a return to the welcome screen.
#pragma once

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
}

class GameoverLayer : public BaseDialogLayer {
public:
    static constexpr int kZOrder = 100000;

    // Already added to parent and shown; null when the dialog cannot be made.
    static GameoverLayer* create(engine::Node* parent, int money);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent, int money);
    void initLayer(int money);

private:
    void onQuit();
};
