// HelpLayer: the short-lived dialog of two lifelines, opened over the game scene. Kind 1
// is the call to a friend, who names the right answer; kind 2 asks the audience, whose
// tallest bar is the right answer. It removes itself when its little scene has played.
#pragma once

#include "framework/ui/BaseDialogLayer.h"

namespace engine {
class Node;
}

class HelpLayer : public BaseDialogLayer {
public:
    static constexpr int kCallFriend = 1;
    static constexpr int kAskAudience = 2;
    static constexpr int kZOrder = 100;

    // Already added to parent and shown; null when the dialog cannot be made. rightAnswer
    // is 0 to 3 for A to D; another value names no answer (the friend says nothing, the
    // audience has no favourite).
    static HelpLayer* create(engine::Node* parent, int kind, int rightAnswer);

    using BaseDialogLayer::init;
    virtual bool init(engine::Node* parent, int kind, int rightAnswer);
    void initLayer(int kind, int rightAnswer);

    // A call still ringing when the dialog goes (another lifeline, a new game, the way
    // back to the welcome screen) stops ringing with it.
    void onExit() override;

private:
    HelpLayer() = default;
    void callFriend(int rightAnswer);
    void askAudience(int rightAnswer);
    void stopRinging();

    unsigned int ringing_ = 0;  // the ringback's sound id until the friend answers
};
