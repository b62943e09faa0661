#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
constexpr const char* kTickKey = "engine.transition";
}

bool TransitionScene::initWithDuration(float seconds, Scene* inScene)
{
    if (!inScene) {
        log("TransitionScene: null in scene");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (inScene == running) {
        log("TransitionScene: the in scene is the running scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = std::max(0.0f, seconds);
    assignRetained(inScene_, inScene);
    assignRetained(outScene_, running);
    return true;
}

TransitionScene::~TransitionScene()
{
    if (inputSuspended_) eventDispatcher_->resumeInput();
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    eventDispatcher_->suspendInput();
    inputSuspended_ = true;
    // The change that started this transition decides whether the out scene is cleaned up.
    cleanupOutScene_ = Director::getInstance()->isSendCleanupToScene();
    if (outScene_) {
        outWasVisible_ = outScene_->isVisible();
        outScene_->onExitTransitionDidStart();
    }
    inWasVisible_ = inScene_->isVisible();
    // Already running when an unfinished transition to the same scene is being replaced.
    if (!inScene_->isRunning()) inScene_->onEnter();
    startTransition();
    updateTransition(0.0f);
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void TransitionScene::tick(float dt)
{
    elapsed_ += dt;
    const float progress = duration_ > 0.0f ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    updateTransition(progress);
    if (progress >= 1.0f) finish();
}

void TransitionScene::finish()
{
    if (finished_) return;
    finished_ = true;
    unschedule(kTickKey);
    finishTransition();
    for (Scene* scene : {inScene_, outScene_}) {
        if (!scene) continue;
        scene->setPosition(Vec2::ZERO);
        scene->setScale(1.0f);
        scene->setRotation(0.0f);
    }
    inScene_->setVisible(inWasVisible_);
    if (outScene_) outScene_->setVisible(outWasVisible_);
    // A newer scene change has taken this transition's place: it wins, and this one only
    // ends (its scenes exit with it) instead of bringing its in scene back.
    Director* director = Director::getInstance();
    if (director->getSceneStackTop() == this) director->replaceScene(inScene_);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (inputSuspended_) {
        inputSuspended_ = false;
        eventDispatcher_->resumeInput();
    }
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // Handed over only when the in scene is the one becoming the running scene.
    if (finished_ && Director::getInstance()->getSceneStackTop() == inScene_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Cut short by another scene change: the in scene never became the running one.
        inScene_->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_) outScene_->cleanup();
}

void TransitionScene::drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t flags)
{
    if (outScene_) outScene_->visit(renderer, parentToWorld, flags);
    inScene_->visit(renderer, parentToWorld, flags);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags)
{
    if (!isVisible()) return;
    drawScenes(renderer, parentToWorld, parentFlags);
    Scene::visit(renderer, parentToWorld, parentFlags);
}

void TransitionScene::appendInDrawOrder(std::vector<Node*>& out)
{
    if (outScene_) outScene_->appendInDrawOrder(out);
    inScene_->appendInDrawOrder(out);
    Scene::appendInDrawOrder(out);
}

}  // namespace engine
