/*
 * Shows a text that rises and fades, then discards its own layer. One retained action is built in
 * init() and run on the label by showText(), which also schedules the update that watches for its
 * end. Until showText() is called, the layer stays in place.
 */
#include "framework/ui/FloatingTextSprite.h"

#include <new>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/ui/LayoutUtils.h"

FloatingTextSprite* FloatingTextSprite::create(const std::string& font, bool bitmapFont)
{
    return engine::finishCreate(new (std::nothrow) FloatingTextSprite(),
                                [&](FloatingTextSprite* layer) { return layer->init(font, bitmapFont); });
}

FloatingTextSprite::~FloatingTextSprite()
{
    if (floatAction) floatAction->release();
}

bool FloatingTextSprite::init(const std::string& font, bool bitmapFont)
{
    if (!engine::Layer::init()) return false;
    screenSize = engine::Director::getInstance()->getVisibleSize();
    // A repeated init() reuses the action instead of leaking the retained one. Both parts run
    // together: after one second the label is 100 points up and half faded.
    if (!floatAction) {
        floatAction = engine::Spawn::createWithTwoActions(engine::MoveBy::create(2.0f, engine::Vec2(0.0f, 200.0f)),
                                                          engine::FadeOut::create(2.0f));
        if (!floatAction) return false;
        floatAction->retain();
    }
    floatAction->setTag(kFloatTag);
    label = bitmapFont ? engine::Label::createWithBMFont(font, "")
                       : engine::Label::createWithTTF("", font, 52.0f, engine::Size::ZERO);
    if (!label) return false;  // logged by the engine
    // In a visible area of 960 x 640 this is (480, 480).
    label->setPosition(engine::Vec2(0.5f * screenSize.width, 0.75f * screenSize.height));
    addChild(label);
    return true;
}

void FloatingTextSprite::showText(const std::string& text)
{
    label->setString(text);
    // The same action object is used again, so a float still running must be stopped before it
    // restarts.
    label->stopActionByTag(kFloatTag);
    label->runAction(floatAction);
    scheduleUpdate();
}

void FloatingTextSprite::update(float)
{
    // A finished float may already be gone from the label, so a null result also counts as the
    // end.
    engine::Action* running = label ? label->getActionByTag(kFloatTag) : nullptr;
    if (running && !running->isDone()) return;
    LayoutUtils::holdInCurrentFrame(this);  // removed inside its own update
    removeFromParentAndCleanup(true);
}
