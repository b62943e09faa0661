/*
 * Runs the frame loop and decides which scene is on show. Scene calls such as pushScene(),
 * popScene() and replaceScene() change the stack at once but only queue the visible change in
 * nextScene_; mainLoop() carries it out through setNextScene() between the scheduler update and
 * drawing. The stack, nextScene_ and runningScene_ each hold their own reference, so a scene
 * dropped from one stays alive for the others. end() is delayed in the same way, and reset()
 * brings the director back to its starting state.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDrawer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>())
{
    scheduleActionManager();
}

// Actions advance as a scheduler callback, so they move during scheduler_->update() and before the
// frame is drawn.
void Director::scheduleActionManager()
{
    ActionManager* manager = actionManager_.get();
    scheduler_->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false, [manager](float dt) { manager->update(dt); });
}

void Director::setOpenGLView(GLView* view)
{
    assignRetained(glView_, view);
}

// --- scene stack ----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    // The stack is checked too because runningScene_ stays null until the first mainLoop() after a
    // push.
    if (runningScene_ || !sceneStack_.empty()) {
        log("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director::pushScene: null scene");
        return;
    }
    // The covered scene exits but is not cleaned up, since it stays on the stack and may return.
    sendCleanupToScene_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    assignRetained(nextScene_, scene);
}

void Director::popScene()
{
    if (sceneStack_.empty()) {
        log("Director::popScene: the scene stack is empty");
        return;
    }
    popSceneWithoutReplacing();
    sendCleanupToScene_ = true;
    // With no scene left to show, the running one stays until the next mainLoop() purges it.
    if (sceneStack_.empty()) {
        end();
        return;
    }
    assignRetained(nextScene_, sceneStack_.back());
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (sceneStack_.empty() && !runningScene_) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    replaceTopEntry(scene);
}

void Director::popSceneWithoutReplacing()
{
    if (sceneStack_.empty()) {
        log("Director::popSceneWithoutReplacing: the scene stack is empty");
        return;
    }
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    // A queued change to the dropped entry is void.
    if (nextScene_ == top) assignRetained(nextScene_, static_cast<Scene*>(nullptr));
    // If this scene is on show, runningScene_ still holds a reference, so it lives until the
    // switch.
    top->release();
}

void Director::replaceTopEntry(Scene* scene)
{
    if (!scene) {
        log("Director::replaceTopEntry: null scene");
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself does not free it.
    scene->retain();
    if (sceneStack_.empty()) {
        sceneStack_.push_back(scene);
    } else {
        sceneStack_.back()->release();
        sceneStack_.back() = scene;
    }
    assignRetained(nextScene_, scene);
}

// Only sets a flag. The scenes are purged at the start of the next mainLoop(), so a scene calling
// this is not torn down inside its own callback.
void Director::end()
{
    endRequested_ = true;
}

// Needs a non-null nextScene_, which mainLoop() checks.
void Director::setNextScene()
{
    Scene* next = nextScene_;  // takes over nextScene_'s reference
    // Cleared before any scene callback runs, so a change requested from onEnter() or onExit()
    // stays queued for the next frame.
    nextScene_ = nullptr;
    // Happens when a push is undone before the frame switches: with A running, pushing B and
    // popping it queues A again. Only the extra reference is dropped.
    if (next == runningScene_) {
        next->release();
        return;
    }
    // A transition enters and exits the scenes it joins, so it is not done here.
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    Scene* old = runningScene_;
    if (old && !nextIsTransition) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (sendCleanupToScene_) old->cleanup();
    }
    // Set before onEnter(), so code there already sees the new running scene. The old scene's
    // reference is released last.
    runningScene_ = next;
    // A scene that a transition brought in is running already.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (old) old->release();
}

void Director::purgeScenes()
{
    assignRetained(nextScene_, static_cast<Scene*>(nullptr));
    if (Scene* scene = runningScene_) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
        // Cleared before the release, so code run by the scene's destruction finds no running
        // scene. The stack is emptied before its releases for the same reason.
        runningScene_ = nullptr;
        scene->release();
    }
    std::vector<Scene*> stack;
    stack.swap(sceneStack_);
    for (Scene* scene : stack) scene->release();
}

// --- sizes --------------------------------------------------------------------------------

Size Director::getWinSize() const
{
    return glView_ ? glView_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const
{
    return glView_ ? glView_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return glView_ ? glView_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor)
{
    if (factor <= 0.0f) {
        log("Director: invalid content scale factor %g", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

// --- the clock --------------------------------------------------------------------------

void Director::startAnimation()
{
    animating_ = true;
    // The first frame after a start gets a delta of 0, so a pause of 30 seconds does not make
    // actions jump by 30 seconds.
    nextDeltaTimeZero_ = true;
}

void Director::stopAnimation()
{
    animating_ = false;
}

// An end request is handled even while animation is stopped. In a normal frame input comes first,
// then timers and actions, then the scene switch, so a scene queued by either is drawn in the same
// frame. The pool is cleared last, keeping autoreleased objects alive until drawing is done.
void Director::mainLoop(float dt)
{
    if (endRequested_) {
        endRequested_ = false;
        purgeScenes();
        ended_ = true;
        AutoreleasePool::getInstance()->clear();
        return;
    }
    if (!animating_) {
        AutoreleasePool::getInstance()->clear();
        return;
    }
    // Negative deltas are raised to 0, so time never runs backwards.
    deltaTime_ = nextDeltaTimeZero_ ? 0.0f : std::max(0.0f, dt);
    nextDeltaTimeZero_ = false;

    if (glView_) glView_->dispatchQueuedInput(eventDispatcher_.get());
    scheduler_->update(deltaTime_);
    if (nextScene_) setNextScene();
    if (sceneDrawer_ && runningScene_) sceneDrawer_->drawScene(runningScene_);
    ++totalFrames_;
    AutoreleasePool::getInstance()->clear();
}

void Director::reset()
{
    // Scenes go first, while the dispatcher, action manager, scheduler and view are still there
    // for their exit and cleanup callbacks.
    purgeScenes();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    while (eventDispatcher_->isInputSuspended()) eventDispatcher_->resumeInput();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->discardMainThreadFunctions();
    // Emptying the scheduler also covers the action manager's update, so it is registered again.
    scheduleActionManager();
    if (glView_) glView_->clearInput();
    assignRetained(glView_, static_cast<GLView*>(nullptr));
    sceneDrawer_ = nullptr;
    // Hooks run after the scenes are gone and before the flags and counters below are set back. A
    // hook must not add or remove hooks, because the vector is being walked. The hooks themselves
    // stay registered for later resets.
    for (const PurgeHook& hook : purgeHooks_) hook.hook();

    sendCleanupToScene_ = false;
    endRequested_ = false;
    ended_ = false;
    animating_ = true;
    nextDeltaTimeZero_ = false;
    deltaTime_ = 0.0f;
    totalFrames_ = 0;
    contentScaleFactor_ = 1.0f;
    AutoreleasePool::getInstance()->clear();
}

int Director::addPurgeHook(std::function<void()> hook)
{
    // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
    // hook.
    const int id = nextHookId_++;
    purgeHooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removePurgeHook(int id)
{
    purgeHooks_.erase(std::remove_if(purgeHooks_.begin(), purgeHooks_.end(),
                                     [id](const PurgeHook& h) { return h.id == id; }),
                      purgeHooks_.end());
}

}  // namespace engine
