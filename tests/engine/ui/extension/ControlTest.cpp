/*
 * Sends control events by hand, without touches, and checks which actions run, in what order and
 * with which event. One member action on a target listens to two event bits and a plain handler to
 * one, so their separate records show how a combined send is split.
 */
#include <utility>
#include <vector>

#include "../WidgetFixture.h"
#include "engine/ui/extension/Control.h"

using namespace engine;
using engine::extension::Control;

namespace {

// A target that records which of its member actions ran, as a control's owner would.
struct Recorder : Ref {
    void onEvent(Ref* sender, Control::EventType event) { heard.emplace_back(sender, int(event)); }
    std::vector<std::pair<Ref*, int>> heard;
};

class ControlTest : public WidgetFixture {};

TEST_F(ControlTest, ActionsRunForTheirEventBitsInOrder)
{
    auto* control = new Control();
    ASSERT_TRUE(control->init());
    Recorder recorder;
    std::vector<int> plain;
    control->addTargetWithActionForControlEvents(&recorder, &Recorder::onEvent,
                                                 Control::EventType::ValueChanged | Control::EventType::TouchDown);
    control->addHandlerForControlEvents([&plain](Ref*, Control::EventType e) { plain.push_back(int(e)); },
                                        Control::EventType::ValueChanged);

    control->sendActionsForControlEvents(Control::EventType::ValueChanged);
    control->sendActionsForControlEvents(Control::EventType::TouchDown | Control::EventType::ValueChanged);
    control->sendActionsForControlEvents(Control::EventType::TouchUpInside);  // nobody listens
    // One call from the first send and two from the second, which arrives as separate calls with 1
    // and then 256, not once with 257.
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0], std::make_pair(static_cast<Ref*>(control), 256));
    EXPECT_EQ(recorder.heard[1].second, 1);  // lower bits first
    EXPECT_EQ(recorder.heard[2].second, 256);
    EXPECT_EQ(plain, std::vector<int>({256, 256}));

    control->removeTargetWithActionForControlEvents(&recorder, Control::EventType::ValueChanged);
    control->sendActionsForControlEvents(Control::EventType::ValueChanged);
    EXPECT_EQ(recorder.heard.size(), 3u);
    // Removal goes by target, so the plain handler still hears the last send: 256 for the third
    // time.
    EXPECT_EQ(plain.size(), 3u);
    // Gives back the reference from new, as this control never got a parent or went to the pool.
    control->release();
}

}  // namespace
