// Taps as a player makes them, on buttons, check boxes and radio buttons alike: what
// counts as a release, what is ignored, and who hears a touch first.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/actions/ScaleTo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::Widget;
using testing_support::EngineHarness;

namespace {

// The widgets' listeners write here through references, so an instance has to outlive the last
// touch sent to its widget.
struct Counts {
    int ended = 0;      // touch events of kind ended
    int cancelled = 0;  // touch events of kind cancelled
    int handled = 0;    // the widget's own release handling: click, selected
};

struct Kind {
    const char* name;
    // Buttons handle every release; a check box's second tap unselects (not counted) and a
    // selected radio button ignores further taps.
    bool handlesEveryRelease;
    // Builds a widget with its listeners already connected to counts. The caller still has to
    // position it and add it to a scene.
    std::function<Widget*(const std::string& image, Counts& counts)> make;
};

void countTouches(Widget* widget, Counts& counts)
{
    widget->addTouchEventListener([&counts](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) ++counts.ended;
        if (type == Widget::TouchEventType::Cancelled) ++counts.cancelled;
    });
}

// The list is built on the first call and then shared. The button has to stay first, because some
// tests take it as kinds()[0].
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"button", true,
         [](const std::string& image, Counts& counts) -> Widget* {
             auto* button = ui::Button::create(image);
             countTouches(button, counts);
             button->addClickEventListener([&counts](Ref*) { ++counts.handled; });
             return button;
         }},
        {"check box", false,
         [](const std::string& image, Counts& counts) -> Widget* {
             auto* box = ui::CheckBox::create(image, image);
             countTouches(box, counts);
             box->addEventListener([&counts](Ref*, ui::CheckBox::EventType type) {
                 // Unselecting is left out, so two taps on a check box add one here but two to
                 // ended.
                 if (type == ui::CheckBox::EventType::Selected) ++counts.handled;
             });
             return box;
         }},
        {"radio button", false,
         [](const std::string& image, Counts& counts) -> Widget* {
             auto* radio = ui::RadioButton::create(image, image);
             countTouches(radio, counts);
             radio->addEventListener([&counts](ui::RadioButton*, ui::RadioButton::EventType type) {
                 if (type == ui::RadioButton::EventType::Selected) ++counts.handled;
             });
             return radio;
         }},
    };
    return all;
}

class TapTest : public WidgetFixture {};

TEST_F(TapTest, TapCasesForEveryKindOfWidget)
{
    // Each case prepares the widget with before, once it is already in the scene, and then plays
    // touch on it. The expected number of releases is written for a button; the loop below adapts
    // it to the other kinds.
    struct Case {
        const char* name;
        std::function<void(Widget*, Node* parent)> before;
        std::function<void(EngineHarness&, Widget*)> touch;
        int released;  // ended events and release handlings expected
    };
    auto tap = [](EngineHarness& h, Widget* w) { h.tap(w); };
    auto nothing = [](Widget*, Node*) {};
    const std::vector<Case> cases = {
        {"a tap releases once", nothing, tap, 1},
        {"press, slide off, lift", nothing, [](EngineHarness& h, Widget* w) { h.pressAndSlideOff(w); }, 0},
        {"press, slide off and back, lift over it", nothing,
         [](EngineHarness& h, Widget* w) {
             const Vec2 centre = EngineHarness::centreOf(w);
             h.touchBegin(7, centre);
             // The widget is 60 wide, so 300 to the side is well clear of it. Leaving must not end
             // the touch for good, since the lift back over the widget counts as a release.
             h.touchMove(7, centre + Vec2(300.0f, 0.0f));
             h.touchMove(7, centre);
             h.touchEnd(7, centre);
             h.step();
         },
         1},
        {"disabled", [](Widget* w, Node*) { w->setEnabled(false); }, tap, 0},
        {"untouchable", [](Widget* w, Node*) { w->setTouchEnabled(false); }, tap, 0},
        {"hidden", [](Widget* w, Node*) { w->setVisible(false); }, tap, 0},
        {"under a hidden parent", [](Widget*, Node* parent) { parent->setVisible(false); }, tap, 0},
        {"disabled while held", nothing,
         [](EngineHarness& h, Widget* w) {
             h.touchBegin(8, EngineHarness::centreOf(w));
             h.step();
             // Comes after the press has been taken, so this covers a widget that loses its right
             // to a release halfway, unlike the "disabled" case, where the press is already
             // ignored.
             w->setEnabled(false);
             h.touchEnd(8, EngineHarness::centreOf(w));
             h.step();
         },
         0},
        {"hidden while held", nothing,
         [](EngineHarness& h, Widget* w) {
             h.touchBegin(9, EngineHarness::centreOf(w));
             h.step();
             // Hides the parent and not the widget, whose own visible flag stays set, so the
             // release has to take the ancestors into account.
             w->getParent()->setVisible(false);
             h.touchEnd(9, EngineHarness::centreOf(w));
             h.step();
         },
         0},
        {"two taps release twice (check boxes flip back)", nothing,
         [](EngineHarness& h, Widget* w) {
             h.tap(w);
             h.tap(w);
         },
         2},
    };

    const std::string image = picture("widget.png", 60, 40);
    for (const Kind& kind : kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            // A new scene for each case keeps a hidden parent or a disabled widget from affecting
            // the next one.
            Scene* s = engine().runScene();
            Node* parent = Node::create();
            s->addChild(parent);
            Counts counts;
            Widget* widget = kind.make(image, counts);
            widget->setPosition(400.0f, 240.0f);
            parent->addChild(widget);
            c.before(widget, parent);
            c.touch(engine(), widget);

            // For two releases a button expects 2 handlings, while the other kinds expect min(2,
            // 1) = 1: the check box's second tap unselects and the radio button ignores it. Zero
            // stays zero for every kind.
            const int expectedHandled = kind.handlesEveryRelease ? c.released : std::min(c.released, 1);
            EXPECT_EQ(counts.ended, c.released);
            EXPECT_EQ(counts.handled, expectedHandled);
            // Holds for the interrupted presses too: disabling or hiding a held widget must not
            // leave it looking pressed.
            EXPECT_FALSE(widget->isHighlighted());
        }
    }
}

TEST_F(TapTest, WidgetAboveASwallowingLayerHearsTheTapFirst)
{
    const std::string image = picture("widget.png", 60, 40);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Scene* s = engine().runScene();
        // A full-window modal layer that takes every touch, and a widget on it.
        Layer* modal = Layer::create();
        s->addChild(modal);
        int layerTouches = 0;
        auto* listener = EventListenerTouchOneByOne::create();
        // Makes the order visible: if the layer came first it would swallow the touch, and the
        // widget would count nothing.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [&layerTouches](Touch*, Event*) {
            ++layerTouches;
            return true;
        };
        // Ties the listener's priority to the layer's place in the scene graph, where the widget,
        // as the layer's child, comes before it.
        modal->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, modal);
        Counts counts;
        Widget* widget = kind.make(image, counts);
        widget->setPosition(400.0f, 240.0f);
        modal->addChild(widget);

        engine().tap(widget);
        EXPECT_EQ(counts.handled, 1);
        EXPECT_EQ(layerTouches, 0);
        // Beside the widget the layer takes the touch.
        engine().tapAt(Vec2(50.0f, 50.0f));
        EXPECT_EQ(layerTouches, 1);
        EXPECT_EQ(counts.handled, 1);
    }
}

TEST_F(TapTest, ATouchTakenAwayIsCancelledWithoutRelease)
{
    const std::string image = picture("widget.png", 60, 40);
    Counts counts;
    Widget* widget = kinds()[0].make(image, counts);
    widget->setPosition(400.0f, 240.0f);
    scene->addChild(widget);
    engine().touchBegin(3, EngineHarness::centreOf(widget));
    // Lets a frame pass with the finger down, so the highlight is checked during the press and not
    // after a finished tap.
    engine().step();
    EXPECT_TRUE(widget->isHighlighted());
    // Input suspended (a transition starts): the claimed touch is cancelled.
    engine().director()->getEventDispatcher()->suspendInput();
    // Input is back before the finger lifts, so a missing release comes from the cancelled claim
    // and not from input that is still suspended.
    engine().director()->getEventDispatcher()->resumeInput();
    engine().touchEnd(3, EngineHarness::centreOf(widget));
    engine().step();
    EXPECT_EQ(counts.cancelled, 1);
    EXPECT_EQ(counts.ended, 0);
    EXPECT_EQ(counts.handled, 0);
    EXPECT_FALSE(widget->isHighlighted());
}

TEST_F(TapTest, AWidgetScaledFlatHearsNoTaps)
{
    // Near the origin, where a degenerate transform would map the tap into the box.
    Counts counts;
    Widget* widget = kinds()[0].make(picture("widget.png", 60, 40), counts);
    widget->setPosition(30.0f, 20.0f);
    // A y scale of 0 squeezes the box to a line and leaves a transform with no inverse, so no
    // touch point can be mapped back into the widget.
    widget->setScale(1.0f, 0.0f);
    scene->addChild(widget);
    engine().tapAt(Vec2(30.0f, 20.0f));
    EXPECT_EQ(counts.handled, 0);
    // The same tap at normal scale is the control: it shows that the point does hit the widget and
    // that the flat scale alone kept it silent.
    widget->setScale(1.0f);
    engine().tapAt(Vec2(30.0f, 20.0f));
    EXPECT_EQ(counts.handled, 1);
}

TEST_F(TapTest, ListenerRemovingItsWidgetDuringTheReleaseIsSafe)
{
    const std::string image = picture("widget.png", 60, 40);
    auto* button = ui::Button::create(image);
    button->setPosition(400.0f, 240.0f);
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref* sender) {
        ++clicks;
        // Takes the button out of the scene while its own release is still being handled, so the
        // code that called this listener continues with a widget that has lost its parent.
        static_cast<Node*>(sender)->removeFromParent();
    });
    engine().tap(button);
    // Nothing here retains the button, so from this point the test reads only its own counter and
    // the scene.
    engine().step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

class PressZoomTest : public WidgetFixture {};

TEST_F(PressZoomTest, PicturesGrowWhileHeldAndComeBackOnRelease)
{
    const std::string image = picture("widget.png", 60, 40);
    auto* button = ui::Button::create(image);
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.2f);
    button->setPosition(400.0f, 240.0f);
    scene->addChild(button);
    // This local hides the fixture's picture() for the rest of the test, so the image has to be
    // made before it.
    Node* picture = button->getVirtualRenderer();
    const Vec2 centre = EngineHarness::centreOf(button);

    engine().touchBegin(1, centre);
    // Gives the zoom time to finish before the scale is read. The target is 1 plus the zoom scale:
    // 1 + 0.2 = 1.2.
    engine().advance(0.2f);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "the widget's own scale belongs to its owner";
    engine().touchEnd(1, centre);
    engine().advance(0.2f);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);

    // Sliding off while held restores it too.
    engine().touchBegin(2, centre);
    engine().advance(0.2f);
    // The finger stays down, so the return to 1.0 below is caused by leaving the widget and not by
    // a lift.
    engine().touchMove(2, centre + Vec2(300.0f, 0.0f));
    engine().advance(0.2f);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    engine().touchEnd(2, centre + Vec2(300.0f, 0.0f));
    engine().step();
}

TEST_F(PressZoomTest, OffByDefaultOnButtonsAndZeroScaleMeansNoZoom)
{
    const std::string image = picture("widget.png", 60, 40);
    auto* button = ui::Button::create(image);
    auto* radio = ui::RadioButton::create(image, image);
    // A zoom scale of 0 makes the pressed size 1 + 0 = 1, so holding this one changes nothing.
    radio->setZoomScale(0.0f);
    auto* box = ui::CheckBox::create(image, image);
    // The widgets stand 200 apart and are 60 wide, so each touch lands on one of them alone.
    button->setPosition(200.0f, 240.0f);
    radio->setPosition(400.0f, 240.0f);
    box->setPosition(600.0f, 240.0f);
    scene->addChild(button);
    scene->addChild(radio);
    scene->addChild(box);
    int id = 10;
    std::vector<float> held;
    for (Widget* w : std::vector<Widget*>{button, radio, box}) {
        engine().touchBegin(id, EngineHarness::centreOf(w));
        engine().advance(0.2f);
        // Has to be read between touchBegin and touchEnd, since the release brings the picture
        // back to its normal size.
        held.push_back(w->getVirtualRenderer()->getScale());
        engine().touchEnd(id, EngineHarness::centreOf(w));
        engine().advance(0.2f);
        ++id;
    }
    // The order follows the loop: the button, whose pressed action was not switched on, then the
    // radio button with zoom 0, then the check box with its untouched default of 0.1.
    EXPECT_FLOAT_EQ(held[0], 1.0f);
    EXPECT_FLOAT_EQ(held[1], 1.0f);
    EXPECT_FLOAT_EQ(held[2], 1.1f) << "check boxes zoom by default";
}

}  // namespace
