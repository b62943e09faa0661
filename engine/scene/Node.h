// Node: an element of the scene graph. It holds its children (retained, ordered by local
// z-order then by arrival), places itself in its parent's space (position, anchor point,
// content size, scale, rotation, skew), carries opacity and colour (optionally cascading
// to its children), and is the target of timers, actions and scene-graph listeners.
//
// Sections: creation | hierarchy | geometry | opacity and colour | transforms |
// lifecycle | actions | scheduling | drawing.
//
// Lifecycle: onEnter when the node joins the running scene (children after the node
// itself is marked running), onEnterTransitionDidFinish once an entering transition is
// over, onExitTransitionDidStart when a leaving transition starts, onExit when it leaves
// the running scene (timers, actions and listeners pause), cleanup to drop its actions
// and timers for good. Changing children while these run is safe. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Flags passed down by visit(): this node's world transform or size changed.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;
    static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 1u << 1;
    static constexpr uint32_t FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY;

    // --- creation -------------------------------------------------------------------------
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy ------------------------------------------------------------------------
    // A child that already has a parent is refused (logged).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's actions and timers go too; without, it can be re-added.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Sorted by local z-order, then arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Moves the child to the end of its new z-order group.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Kept for the renderer's ordering; the engine itself does not use it.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained until replaced or the node dies.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- geometry (points, in the parent's space; degrees clockwise) -----------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0,0) bottom-left, (1,1) top-right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When set, the position places the bottom-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- opacity and colour ---------------------------------------------------------------
    // The displayed values multiply in the parent's displayed ones when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recompute the displayed value from the parent's; overridden by nodes with vertices.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms -------------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- lifecycle --------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The Scene at the root of this node's tree (this node when it is one), or null.
    virtual Scene* getScene() const;

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling (keys are per node) -----------------------------------------------------
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key);
    // Every `interval` seconds, forever.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // repeat + 1 calls (or Scheduler::REPEAT_FOREVER), the first after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers, actions and listeners of this node only. The node stays paused until
    // resume() (or entering the running scene again): what it is given meanwhile (actions,
    // timers, its update, scene-graph listeners) starts paused too.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

    // --- drawing ----------------------------------------------------------------------------
    // Children with z < 0, then this node (draw), then the rest; nothing when invisible.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags);
    // Draws this node alone; empty here.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags);
    // This node and its descendants in the order visit() draws them, invisible ones
    // included (the event dispatcher orders touches with it).
    virtual void appendInDrawOrder(std::vector<Node*>& out);
    // The world transform visit() last computed.
    const AffineTransform& getLastWorldTransform() const { return worldTransform_; }

protected:
    Node();

private:
    // First, beside the reference count: what actions change every frame, so that a step
    // touches one line of the node.
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;  // since the last visit

protected:
    // Index of the first child with z >= 0: visit() draws the ones before it under this node.
    std::size_t firstNonNegativeChild() const;
    // Marks the cached transform stale.
    void setTransformDirty();
    void setCascadedValuesFor(Node* child);

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    // Children copied and retained, so a lifecycle walk survives changes to the list.
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(std::vector<Node*>& nodes);
    // What is added now starts paused: the node is paused, or not in the running scene.
    bool startsPaused() const { return paused_ || !running_; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0.0f;
    std::string name_;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeColor_ = false;

    mutable AffineTransform transform_;
    bool contentSizeDirty_ = true;    // since the last visit
    AffineTransform worldTransform_;

    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
