// Director: the one clock and the scene stack. It owns the scheduler, the action manager
// and the event dispatcher, holds the GL view, and runs one frame per mainLoop(dt):
//
//   1. queued input dispatched           4. the running scene drawn (with a SceneDrawer)
//   2. scheduler: actions, per-frame     5. the autorelease pool drained
//      updates, keyed timers, functions
//      queued for the main thread
//   3. a pending scene change made
//
// Scene changes (run, push, pop, replace and the stack operations) are recorded at once
// and made in step 3. When the next scene is a transition, the transition itself enters
// and exits the scenes it joins; otherwise the outgoing scene gets onExitTransitionDidStart,
// onExit (and cleanup when the change asked for it), then the new scene onEnter and
// onEnterTransitionDidFinish. A singleton; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
struct SceneDrawer;

class Director {
public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Retained.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return glView_; }
    // Not owned; null draws nothing.
    void setSceneDrawer(SceneDrawer* drawer) { sceneDrawer_ = drawer; }
    SceneDrawer* getSceneDrawer() const { return sceneDrawer_; }

    // --- scene stack (each change takes effect in the next frame) --------------------------
    // The first scene; refused (logged) when one is already running or queued.
    void runWithScene(Scene* scene);
    // Over the running scene, which is kept (no cleanup) for a later pop.
    void pushScene(Scene* scene);
    // Back to the scene below; with none below, the director ends.
    void popScene();
    // Instead of the top entry; the outgoing scene is cleaned up.
    void replaceScene(Scene* scene);
    // Drops the top entry only: the running scene keeps running until the next change.
    void popSceneWithoutReplacing();
    // Puts `scene` in place of the top entry; it becomes the next running scene.
    void replaceTopEntry(Scene* scene);
    // Whether the outgoing scene is cleaned up at the next change.
    void setCleanupFlag(bool cleanup) { sendCleanupToScene_ = cleanup; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneStackSize() const { return sceneStack_.size(); }
    Scene* getSceneStackTop() const { return sceneStack_.empty() ? nullptr : sceneStack_.back(); }
    // Bottom first; the entries are retained by the director.
    const std::vector<Scene*>& getSceneStack() const { return sceneStack_; }

    // Ends at the start of the next frame: every scene exits and is cleaned up.
    void end();
    bool hasEnded() const { return ended_; }

    // --- sizes (design points) --------------------------------------------------------------
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // --- the clock --------------------------------------------------------------------------
    // While stopped, mainLoop only drains the autorelease pool. Starting again makes the
    // next delta time zero, so time spent stopped does not count.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    // One frame of `dt` seconds (negative counts as zero).
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    // Tears everything down to the start state: scenes (exited and cleaned up), listeners,
    // timers, actions, queued input, the view, then every purge hook (caches). Hooks stay.
    void reset();
    // Registers a cleanup for reset(); returns an id for removePurgeHook.
    int addPurgeHook(std::function<void()> hook);
    void removePurgeHook(int id);

private:
    Director();
    ~Director() = default;

    void setNextScene();
    void purgeScenes();
    void scheduleActionManager();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    GLView* glView_ = nullptr;
    SceneDrawer* sceneDrawer_ = nullptr;

    std::vector<Scene*> sceneStack_;  // retained
    Scene* runningScene_ = nullptr;   // retained
    Scene* nextScene_ = nullptr;      // retained: the scene the next change makes running
    bool sendCleanupToScene_ = false;
    bool endRequested_ = false;
    bool ended_ = false;

    bool animating_ = true;
    bool nextDeltaTimeZero_ = false;
    float deltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;
    float contentScaleFactor_ = 1.0f;

    struct PurgeHook {
        int id;
        std::function<void()> hook;
    };
    std::vector<PurgeHook> purgeHooks_;
    int nextHookId_ = 1;
};

}  // namespace engine
