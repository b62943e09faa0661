/*
 * Implements a tree of nodes that are placed, faded, drawn and run together. A parent holds a
 * reference to each child and keeps the list sorted by z-order, then arrival; drawing relies on
 * this to put negative children behind the parent. Geometry setters mark the local matrix dirty
 * and the getter rebuilds it on demand, while opacity and colour are pushed down the tree at once.
 * Enter and exit calls go from parent to child over retained snapshots, since callbacks may change
 * the tree. Timers, actions and listeners live in services taken from the Director and are paused
 * and resumed with the node.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// One counter serves all parents, so each insertion or reorder gets a higher number than those
// before it.
uint64_t nextOrderOfArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

// --- creation ---------------------------------------------------------------------------

Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher())
{
}

Node* Node::create()
{
    return finishCreate(new (std::nothrow) Node(), [](Node* n) { return n->init(); });
}

bool Node::init()
{
    return true;
}

Node::~Node()
{
    // Without cleanup() (a node dropped while never entered, or removed without cleanup)
    // its timers, actions and listeners would still point here.
    scheduler_->unscheduleAllForTarget(this);
    actionManager_->forgetTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child may outlive this node if someone else retains it, so its parent pointer must not
        // be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// --- hierarchy --------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    // A node has at most one parent; to move it, remove it from the old one first.
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // This overload leaves the child's tag as it was, just as the tag overload leaves its name.
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Callers have already checked that the child is not null and has no parent. With children at z
// -1, 0, 0 and 2, a new child at z 0 goes just before the 2.
void Node::insertChild(Node* child, int localZOrder)
{
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->setTransformDirty();
    // Stable order: after every child of the same z-order (arrival increases).
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
    // Comes before onEnter, so the child's callbacks already see its final displayed opacity and
    // colour.
    setCascadedValuesFor(child);
    if (running_) {
        child->onEnter();
        // If this node is still in its transition, the child is told later, when
        // onEnterTransitionDidFinish walks the children.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

// With cascading off the child gets the neutral factors, 255 and white, which leave its own values
// unchanged.
void Node::setCascadedValuesFor(Node* child)
{
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
}

// The exit calls and cleanup run while the child is still attached, so its callbacks can reach the
// parent. A child that is not running gets no exit calls.
void Node::detachChild(std::size_t index, bool cleanup)
{
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(std::size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
    else log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
    else log("Node::removeChildByName: no child named %s", name.c_str());
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> gone;
    // Emptying the list first means callbacks see no children: a child that removes itself in
    // onExit is not found, so it is not released twice, and a child added meanwhile goes into the
    // new list and stays.
    gone.swap(children_);
    for (Node* child : gone) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    // INVALID_TAG never matches, even if a child carries it; getChildByName treats the empty name
    // the same way. Both look at direct children only and return the first match in z-order.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// The child gets a new arrival number even if its z-order is unchanged, so it moves behind its
// equals in the list and is drawn after them: a, b, c at z 0 become b, c, a when a is reordered to
// 0. No reference is taken or dropped.
void Node::reorderChild(Node* child, int localZOrder)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node::reorderChild: not a child of this node");
        return;
    }
    children_.erase(it);
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
}

void Node::setLocalZOrder(int z)
{
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

void Node::setUserObject(Ref* object)
{
    assignRetained(userObject_, object);
}

// A snapshot for loops whose callbacks may add or remove children: the references keep each entry
// alive even if it is removed meanwhile. Each call must be paired with releaseAll.
std::vector<Node*> Node::retainedChildren() const
{
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->retain();
    return copy;
}

void Node::releaseAll(std::vector<Node*>& nodes)
{
    for (Node* node : nodes) node->release();
    nodes.clear();
}

// A binary search, valid only while the list is sorted by z-order. For z-orders -2, -1, 0 and 3 it
// returns 2; if all are negative it returns the child count.
std::size_t Node::firstNonNegativeChild() const
{
    auto it = std::lower_bound(children_.begin(), children_.end(), 0,
                               [](const Node* n, int z) { return n->localZOrder_ < z; });
    return std::size_t(it - children_.begin());
}

// --- geometry ---------------------------------------------------------------------------

void Node::setTransformDirty()
{
    // Two flags with different lifetimes: the first is cleared when the matrix is rebuilt, the
    // second by visit. Asking for the matrix between frames therefore does not hide the change
    // from draw.
    transformDirty_ = true;
    transformUpdated_ = true;
}

void Node::setPosition(const Vec2& position)
{
    if (position == position_) return;
    position_ = position;
    setTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    // The anchor in points depends on both anchor and size, so setContentSize recomputes it as
    // well.
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    setTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    setTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    contentSizeDirty_ = true;
    setTransformDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    setTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY)
{
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    setTransformDirty();
}

void Node::setSkewX(float degrees)
{
    skewX_ = degrees;
    setTransformDirty();
}

void Node::setSkewY(float degrees)
{
    skewY_ = degrees;
    setTransformDirty();
}

// --- opacity and colour -----------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    // The parent's opacity counts only if the parent cascades; otherwise 255 leaves this node's
    // own value as it is.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Integer scaling that rounds down: opacity 128 under a parent showing 128 gives 128 * 128 / 255 =
// 64. The walk stops at a node that does not cascade, whose children keep their values.
void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    displayedOpacity_ = uint8_t(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Children must be refreshed both ways: turning cascading off gives them back their own
    // opacity by passing 255.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color)
{
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is scaled by the parent's: 200 under 100 gives 200 * 100 / 255 = 78, and white
    // changes nothing.
    displayedColor_ = Color3B(uint8_t(color_.r * parentColor.r / 255), uint8_t(color_.g * parentColor.g / 255),
                              uint8_t(color_.b * parentColor.b / 255));
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- transforms -------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    // parent = position + R * K * S * (p - anchor), with R a clockwise rotation and K the
    // skew; when the anchor is ignored for positioning the anchor sits at position + anchor.
    float cr = 1.0f, sr = 0.0f;
    if (rotation_ != 0.0f) {
        cr = std::cos(rotation_ * kDegToRad);
        sr = std::sin(rotation_ * kDegToRad);
    }
    const float kx = skewX_ != 0.0f ? std::tan(skewX_ * kDegToRad) : 0.0f;
    const float ky = skewY_ != 0.0f ? std::tan(skewY_ * kDegToRad) : 0.0f;
    // R * K = [[cr + sr*ky, cr*kx + sr], [-sr + cr*ky, -sr*kx + cr]]
    const float m00 = (cr + sr * ky) * scaleX_;
    const float m01 = (cr * kx + sr) * scaleY_;
    const float m10 = (cr * ky - sr) * scaleX_;
    const float m11 = (cr - sr * kx) * scaleY_;
    const Vec2& ap = anchorPointInPoints_;
    Vec2 origin = position_;
    // Cancels the anchor offset subtracted below when there is no rotation, scale or skew, so the
    // node's bottom-left corner lands on its position.
    if (ignoreAnchorPointForPosition_) origin += ap;
    // The matrix goes in column by column, then the translation. A 100x50 node at (200, 100) with
    // a centred anchor, unscaled and unrotated, has the anchor at (50, 25) and so a translation of
    // (150, 75); with the anchor ignored it is (200, 100).
    transform_ = AffineTransform(m00, m10, m01, m11, origin.x - (m00 * ap.x + m01 * ap.y),
                                 origin.y - (m10 * ap.x + m11 * ap.y));
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Order matters: the node's own transform applies first, then each ancestor's up to the root.
    // It reads the local matrices rather than worldTransform_, so it is right even before the next
    // visit.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measures from the anchor point instead of the bottom-left corner; convertToWorldSpaceAR adds
    // the same offset back.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- lifecycle --------------------------------------------------------------------------

void Node::onEnter()
{
    transitionFinished_ = false;
    // Set before the children are entered, so a child added by one of their callbacks is entered
    // at once by insertChild.
    running_ = true;
    resume();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        // Skip children removed meanwhile, and ones a sibling re-added (already entered).
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    releaseAll(children);
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the children are told: a child added by a callback is not in the snapshot and
    // gets its call from insertChild instead.
    transitionFinished_ = true;
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
    releaseAll(children);
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    }
    releaseAll(children);
}

void Node::onExit()
{
    pause();
    // Cleared before the children exit, so a child added to this node by a callback is not
    // entered.
    running_ = false;
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    releaseAll(children);
}

// Stops actions and timers in the whole subtree but keeps the children attached. Listeners are not
// touched here; the destructor removes them.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->parent_ == this) child->cleanup();
    }
    releaseAll(children);
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The cast gives null when the topmost node is not a Scene, as in a tree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    // Work added early need not be lost: onEnter calls resume(), which resumes this node's
    // actions, timers and listeners.
    actionManager_->addAction(action, this, startsPaused());
    return action;
}

void Node::stopAllActions()
{
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, startsPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler_->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks()
{
    scheduler_->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // The lambda holds a bare this and does not retain the node, so the registration must not
    // outlive it; the destructor unschedules the target for that reason.
    scheduler_->scheduleUpdate(this, priority, startsPaused(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

// Affects this node alone. Children keep running unless they are paused themselves, as onExit does
// by visiting each one.
void Node::pause()
{
    paused_ = true;
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    paused_ = false;
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags)
{
    // Skips the whole subtree and leaves the dirty flags set, so a change made while hidden is
    // still reported at the next visible visit.
    if (!visible_) return;
    // The flags accumulate on the way down, so a node's draw also learns that an ancestor moved or
    // changed size.
    uint32_t flags = parentFlags;
    if (transformUpdated_) flags |= FLAGS_TRANSFORM_DIRTY;
    if (contentSizeDirty_) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // Always recomputed (it is cheap): the same node may be visited under another parent
    // transform, as a render texture does.
    worldTransform_ = getNodeToParentTransform().concat(parentToWorld);
    // Cleared before drawing, so a change made during draw sets the flag again and is seen at the
    // next visit.
    transformUpdated_ = false;
    contentSizeDirty_ = false;

    // Index loops: draw code must not change the tree, but a stale size must not crash.
    const std::size_t split = firstNonNegativeChild();
    std::size_t i = 0;
    for (; i < split && i < children_.size(); ++i) children_[i]->visit(renderer, worldTransform_, flags);
    draw(renderer, worldTransform_, flags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, worldTransform_, flags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// Lists the subtree in the order visit draws it, but includes invisible nodes. The pointers are
// not retained, so the list holds good only while the tree is unchanged.
void Node::appendInDrawOrder(std::vector<Node*>& out)
{
    const std::size_t split = firstNonNegativeChild();
    for (std::size_t i = 0; i < split; ++i) children_[i]->appendInDrawOrder(out);
    out.push_back(this);
    for (std::size_t i = split; i < children_.size(); ++i) children_[i]->appendInDrawOrder(out);
}

}  // namespace engine
