// TransitionScene: a scene that shows the running (out) scene giving way to a new (in)
// scene over a duration, then makes the in scene the running one.
//
// Order of the joined scenes' hooks: when the transition enters, the out scene gets
// onExitTransitionDidStart and the in scene onEnter; when it is done and leaves, the out
// scene gets onExit (and cleanup, when the change that started the transition asked for
// cleanup) and the in scene onEnterTransitionDidFinish. Touch and key input is off while
// a transition runs. Subclasses animate through startTransition / updateTransition /
// finishTransition and may change how the two scenes are drawn.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // The in scene is retained; the out scene is the director's running scene (may be null).
    bool initWithDuration(float seconds, Scene* inScene);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) override;
    void appendInDrawOrder(std::vector<Node*>& out) override;

    // Ends at once: the scenes are put back as they were and the director switches to the
    // in scene at this frame's scene change, unless a newer change has replaced this
    // transition on the stack (that change wins). Runs by itself when the duration is over.
    void finish();

protected:
    TransitionScene() = default;

    // Called once on entering, then with progress 0..1 every frame, then once at the end.
    virtual void startTransition() {}
    virtual void updateTransition(float progress) { (void)progress; }
    virtual void finishTransition() {}
    // Draws the two scenes (by default the out scene, then the in scene over it). The
    // transition's own children are drawn after, on top of both.
    virtual void drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t flags);

    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained

private:
    void tick(float dt);

    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    bool finished_ = false;
    bool cleanupOutScene_ = false;
    bool inputSuspended_ = false;
    bool outWasVisible_ = true;
    bool inWasVisible_ = true;
};

}  // namespace engine
