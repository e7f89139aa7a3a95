/*
 * Implements the scene tree: a node retains its children, keeps them sorted by z and then by
 * arrival, and points back to its parent without retaining it. Entering and leaving a running
 * scene pass down from parent to child, while transforms, visibility and opacity are worked out on
 * demand by walking up the parents. Timers, actions and listeners live in objects owned by the
 * Director; a node forwards calls there and must be taken out of them before it dies. Walks that
 * run callbacks go over a retained copy of the child list, since a callback may change the real
 * one.
 */
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Shared by all nodes, so a later insertion or reorder gets a larger number and ties in z resolve
// to the order of arrival.
uint64_t arrivalCounter = 0;
} // namespace

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    // The caller gets no reference of its own: the node must be retained or added to a parent
    // before the pool drains, or it is freed then.
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // A node that never attached anything skips the Director altogether.
    if (attached_ != 0) {
        Director& d = Director::instance();
        if (hasAttached(kTimers)) d.getScheduler().unscheduleAllFor(this);
        if (hasAttached(kActions)) d.getActionManager().removeAllFor(this);
        if (hasAttached(kListeners)) {
            d.getTouchDispatcher().removeListenersFor(this);
            d.getKeypadDispatcher().removeListenersFor(this);
        }
    }
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its back pointer must not
        // be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// Multiplies up the tree until the first ancestor that does not cascade. An opacity of 128 under a
// cascading parent of 128 gives 128 * 128 / 255 = 64.25, returned as 64.
uint8_t Node::getDisplayedOpacity() const {
    float o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeOpacity_) break;
        o = o * p->opacity_ / 255.0f;
    }
    return static_cast<uint8_t>(std::lround(o));
}

void Node::setLocalZOrder(int z) {
    // Setting the same z keeps the node's place among its equals.
    if (z == localZ_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

AffineTransform Node::nodeToParentTransform() const {
    const double rad = -rotation_ * std::numbers::pi / 180.0;  // clockwise
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    const Vec2 ap = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchor_) {
        // The unscaled lower-left corner sits at the position; scale and rotation
        // still turn about the anchor.
        x += ap.x;
        y += ap.y;
    }
    // T(x,y) * R * S * T(-ap)
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor lands on (x, y). With x 100, anchor 50, scale 2 and no rotation,
    // tx is 100 - 2 * 50 = 0, and the anchor maps to 0 + 2 * 50 = 100.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

bool Node::canAdopt(const Node* child) const {
    if (!child) {
        log("Node::addChild: null child");
        return false;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent");
        return false;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // the loops that follow parent_ endless.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added under itself");
            return false;
        }
    }
    return true;
}

void Node::addChild(Node* child, int z, int tag) {
    // A refused child keeps its tag and name.
    if (!canAdopt(child)) return;
    child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!canAdopt(child)) return;
    child->name_ = name;
    addChild(child, z);
}

void Node::addChild(Node* child, int z) {
    if (!canAdopt(child)) return;
    insertChild(child, z);
    // The child is already linked here, so its onEnter can reach its parent. While the scene is
    // still fading in, transitionDone_ is false and the child hears of the end later, through its
    // parent.
    if (running_) {
        child->onEnter();
        if (transitionDone_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++arrivalCounter;
    // Finds the place after the last child that does not sort behind the new one: adding z 0 to
    // children with z 0, 0, 1 inserts at index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZ_ < b->localZ_ || (a->localZ_ == b->localZ_ && a->arrival_ < b->arrival_);
    });
    children_.insert(pos, child);
}

// Looks at direct children only; among duplicates the one with the lowest z, then the earliest
// arrival, wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keeps the child alive through its callbacks, which may drop the list's reference.
    RefPtr<Node> keep(child);
    if (running_) child->onExit();
    // Without cleanup the actions stay registered; the action manager skips nodes that are not
    // running, so they go on once the child is back in a running scene.
    if (cleanup) child->cleanup();
    // onExit may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    // A nested call has already removed the child and released the list's reference; going on
    // would release it twice.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) {
        removeChild(c, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) {
        removeChild(c, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // May destroy this node when the parent held the last reference, so a caller should not touch
    // it afterwards without one of its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Held, so that a child's onExit that drops a sibling leaves no dangling entry.
    std::vector<RefPtr<Node>> old(children_.begin(), children_.end());
    for (auto& c : old) {
        removeChild(c.get(), cleanup);
    }
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Only the position changes, so the list's reference is kept as it is. The child comes out
    // before the search, which needs the rest in sorted order.
    children_.erase(it);
    child->localZ_ = z;
    child->arrival_ = ++arrivalCounter;
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZ_ < b->localZ_ || (a->localZ_ == b->localZ_ && a->arrival_ < b->arrival_);
    });
    children_.insert(pos, child);
}

Node* Node::getRootNode() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild itself.
    running_ = true;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) {
        // Skips a child that a sibling's callback has removed, or has removed and added again,
        // which already entered it.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionDone_ = true;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // Cleared before the walk, so a child added during it does not enter.
    running_ = false;
    transitionDone_ = false;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

void Node::detachAll() {
    if (attached_ == 0) return;
    Director& d = Director::instance();
    // An action started from another's stop() during this call stays on the node.
    if (hasAttached(kActions)) d.getActionManager().removeAllFor(this);
    if (hasAttached(kTimers)) d.getScheduler().unscheduleAllFor(this);
    if (hasAttached(kListeners)) {
        d.getTouchDispatcher().removeListenersFor(this);
        d.getKeypadDispatcher().removeListenersFor(this);
    }
}

// Stops what the whole subtree has attached but leaves the tree itself intact.
void Node::cleanup() {
    detachAll();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

void Node::scheduleUpdate() { Director::instance().getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::instance().getScheduler().unscheduleUpdate(this); }

void Node::schedule(TimerCallback fn, const std::string& key) { schedule(std::move(fn), 0, key); }

void Node::schedule(TimerCallback fn, float interval, const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(fn), this, interval, key);
}

void Node::schedule(TimerCallback fn, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(fn), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    Director::instance().getScheduler().scheduleOnce(std::move(fn), this, delay, key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllFor(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

// Returns the action even when the manager refused it, for instance because it is already running.
// It starts unpaused even on a paused node.
Action* Node::runAction(Action* action) {
    Director::instance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllFor(this); }
// The action is found by its own entry, so this also stops one running on another node.
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
// Stops only the first match in start order.
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().getActionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().runningActionsFor(this);
}

// Reaches this node alone, not its children, and holds only the actions present now.
void Node::pause() {
    Director& d = Director::instance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
}

void Node::resume() {
    Director& d = Director::instance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
}

} // namespace engine
