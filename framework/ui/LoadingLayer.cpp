/*
 * Runs the loading overlay from set-up to removal. init prepares the overlay, loads the frames and
 * starts a timer, then initData builds the spinner and attaches the layer to the running scene.
 * The timer and outside callers both finish through close.
 */
#include "framework/ui/LoadingLayer.h"

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/LoopingAnimate.h"

namespace {
constexpr uint8_t kLoadingOpacity = 16;
constexpr float kLoadingFade = 0.02f;
}  // namespace

bool LoadingLayer::init()
{
    if (!OverlayLayer::init(engine::Color4B(0, 0, 0, 0), kLoadingOpacity, kLoadingFade)) return false;
    // The frames have to be in the cache before initData looks them up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("loading/loading.plist");
    schedule(
        [this](float dt) {
            elapsedTime += dt;
            // Ticks of exactly one second reach 10.0 on the tenth, which is not greater, so the
            // eleventh closes; slightly longer ticks close on the tenth.
            if (elapsedTime > kLifetime) close();
        },
        1.0f, "LoadingLayer::close");
    initData();
    return true;
}

void LoadingLayer::initData()
{
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("loading1.png");
    // A missing frame costs only the spinner; the layer still goes on the scene and blocks
    // touches.
    if (engine::Sprite* spinner = first ? engine::Sprite::createWithSpriteFrame(first) : nullptr) {
        spinner->runAction(action::x::animate("loading%i.png", 1, 5, 10));
        spinner->setPosition(LayoutUtils::visibleCenter());
        addChild(spinner);
    }
    setTag(kTag);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch while swallowing is on keeps it from listeners behind; a hidden layer
    // lets it through.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return isVisible(); };
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        engine::log("LoadingLayer: no running scene");
        return;
    }
    running->addChild(this, kZOrder);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void LoadingLayer::show()
{
    engine::log("show Loading....");
    OverlayLayer::show(false);
}

void LoadingLayer::close()
{
    stopAllActions();
    // Closing from its own timer: the layer stays valid until the frame ends.
    LayoutUtils::holdInCurrentFrame(this);
    removeFromParentAndCleanup(true);
}
