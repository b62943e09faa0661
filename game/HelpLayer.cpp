/*
 * Plays one of two short animated scenes, chosen by kind, that hint at the right answer. init
 * fills the dialog, names it so that GameScene can find and replace it, then adds it to the
 * parent. Each scene is a chain of timed actions whose callbacks run later, on nodes that are
 * children of this layer. The ringback's sound id is shared between the call's callbacks and
 * onExit, so the sound stops whether the friend answers or the dialog goes early.
 */
#include "game/HelpLayer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "action/PreferredSizeTo.h"
#include "action/Rotate.h"
#include "action/fluxion/Fluxion.h"
#include "app/shell/Resourses.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/base/RandomHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/resources/SoundManager.h"
#include "framework/ui/LayoutUtils.h"
#include "game/Picture.h"

namespace fx = action::fluxion;

namespace {

// Guards the indexing of the four-element letter and bar arrays below.
bool isAnswer(int index)
{
    return index >= 0 && index <= 3;
}

}  // namespace

HelpLayer* HelpLayer::create(engine::Node* parent, int kind, int rightAnswer)
{
    return engine::finishCreate(new (std::nothrow) HelpLayer(),
                                [&](HelpLayer* layer) { return layer->init(parent, kind, rightAnswer); });
}

bool HelpLayer::init(engine::Node* parent, int kind, int rightAnswer)
{
    // The parent is tested first, so a null one fails before any setup and the addChild below can
    // rely on it.
    if (!parent || !BaseDialogLayer::init("", "", engine::Size::ZERO)) return false;
    initLayer(kind, rightAnswer);
    setName("HelpLayer");
    parent->addChild(this, kZOrder);
    show(true);
    return true;
}

void HelpLayer::initLayer(int kind, int rightAnswer)
{
    if (!isAnswer(rightAnswer)) engine::log("HelpLayer: no right answer to give (%i)", rightAnswer);
    if (kind == kCallFriend) callFriend(rightAnswer);
    else if (kind == kAskAudience) askAudience(rightAnswer);
}

// The phone rings and wiggles, then a letter zooms in. The letter starts at 2.7 s, takes 0.4 s to
// settle and stays 3 s, so the dialog removes itself after about 6.1 s.
void HelpLayer::callFriend(int rightAnswer)
{
    const engine::Vec2 centre = LayoutUtils::visibleCenter();
    auto* phone = picture::sprite(Resourses::image.help_phone_image1);
    phone->setPosition(centre);
    addChild(phone);
    auto* hand = picture::sprite(Resourses::image.help_phone_image2);
    hand->setPosition(centre);
    addChild(hand);
    auto* rings = picture::sprite(Resourses::image.help_phone_image3);
    rings->setPosition(centre + engine::Vec2(0, 50));
    addChild(rings);

    fx::ActionInterval<action::Rotate> wiggle(0.3f, 40.0f);
    auto ringing = fx::Action<engine::CallFunc>([this, rings] {
        // The id is kept twice: the tag serves the answer callback, the member serves stopRinging.
        ringing_ = vorn::SoundManager::getInstance()->play(Resourses::audio.ringback);
        rings->setTag(static_cast<int>(ringing_));
    });
    auto answers = fx::Action<engine::CallFunc>([this, hand, rings, rightAnswer] {
        vorn::SoundManager::getInstance()->stop(static_cast<unsigned int>(rings->getTag()));
        // Zero marks the sound as already stopped, so onExit does not stop the same id again.
        ringing_ = 0;
        hand->setVisible(false);
        rings->setVisible(false);
        if (!isAnswer(rightAnswer)) return;
        const char* letters[4] = {Resourses::image.help_A, Resourses::image.help_B, Resourses::image.help_C,
                                  Resourses::image.help_D};
        auto* letter = picture::sprite(letters[rightAnswer]);
        const engine::Size size = getContentSize();
        letter->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        addChild(letter);
        // Starts invisible and five times too large, so the paired actions shrink it to normal
        // size while it fades in.
        letter->setOpacity(0);
        letter->setScale(5.0f);
        letter->runAction((fx::ActionInterval<engine::ScaleTo>(0.4f, 1.0f) & fx::ActionInterval<engine::FadeIn>(0.4f)) >>
                          fx::ActionInterval<engine::DelayTime>(3.0f) >>
                          fx::Action<engine::CallFunc>([this] { removeFromParent(); }));
    });
    // Four turns of 0.3 s and a 0.5 s pause make 1.7 s, with the sound starting alongside the
    // first turn; one more second leads to the answer at 2.7 s.
    rings->runAction(((wiggle >> wiggle.reverse() >> wiggle.reverse() >> fx::ActionInterval<action::Rotate>(0.3f, 40.0f) >>
                       fx::ActionInterval<engine::DelayTime>(0.5f)) &
                      ringing) >>
                     fx::ActionInterval<engine::DelayTime>(1.0f) >> answers);
}

void HelpLayer::onExit()
{
    // Stops the sound before the base class does its own exit work.
    stopRinging();
    BaseDialogLayer::onExit();
}

void HelpLayer::stopRinging()
{
    if (ringing_ == 0) return;
    vorn::SoundManager::getInstance()->stop(ringing_);
    ringing_ = 0;
}

void HelpLayer::askAudience(int rightAnswer)
{
    auto* panel = picture::sprite(Resourses::image.help_guest_bg);
    panel->setPosition(LayoutUtils::visibleCenter());
    addChild(panel);
    const float column = panel->getContentSize().width * 0.25f;
    const char* letters[4] = {"A", "B", "C", "D"};
    std::vector<engine::ui::Scale9Sprite*> bars;
    for (int i = 0; i < 4; ++i) {
        auto* bar = picture::slices(Resourses::image.help_guest_load);
        // One column is a quarter of the panel: with a panel 400 wide and bars 40 wide, the
        // centres fall at 30, 130, 230 and 330.
        const float x = column * i + bar->getContentSize().width * 0.5f + 10;
        engine::Label* letter = engine::Label::createWithTTF(letters[i], Resourses::font.arialbd, 20);
        // Anchored at the bottom middle, a bar keeps its foot at y 25 and grows upward only.
        bar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        bar->setPosition(engine::Vec2(x, 25));
        panel->addChild(bar);
        if (letter) {  // null without its font (logged by the label)
            letter->setPosition(engine::Vec2(x, 10));
            panel->addChild(letter);
        }
        // Pushed even when the letter is missing, so a bar's index stays equal to its answer's
        // index.
        bars.push_back(bar);
    }
    // Captures a copy of the vector, because the local one is gone when this runs 2 s later.
    auto poll = fx::Action<engine::CallFunc>([panel, bars, rightAnswer] {
        // An empty panel (its picture missing) gives no negative sizes to the bars.
        const int top = std::max(0, static_cast<int>(panel->getContentSize().height - 50));
        const int width = static_cast<int>(bars[0]->getContentSize().width);
        if (isAnswer(rightAnswer)) {
            bars[rightAnswer]->runAction(action::PreferredSizeTo::create(1.0f, engine::Size(width, top)));
        }
        for (int i = 0; i < 4; ++i) {
            // With no valid right answer nothing is skipped here, and all four bars get random
            // heights.
            if (i == rightAnswer) continue;
            // The limit keeps the other bars at least 40 below the right one: a panel 300 high
            // gives top 250 and random heights from 10 to 210.
            const int height = std::max(0, engine::randInt(10, top - 40));
            bars[i]->runAction(action::PreferredSizeTo::create(1.0f, engine::Size(width, height)));
        }
    });
    // The bars start at 2 s and take 1 s to rise; the dialog removes itself at 7 s.
    panel->runAction(fx::ActionInterval<engine::DelayTime>(2.0f) >> poll >> fx::ActionInterval<engine::DelayTime>(5.0f) >>
                     fx::Action<engine::CallFunc>([this] { removeFromParent(); }));
}
