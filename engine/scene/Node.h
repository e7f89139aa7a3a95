#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

namespace engine {

class Action;

// A node of the scene graph. Children are kept ordered by (local z, order of
// adding), which is also the order they are drawn in: children with negative z
// first, then the node, then the rest.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;

    // Second phase of creation; a factory returns null when it fails.
    virtual bool init() { return true; }
    // The class name the host prints in scene dumps.
    virtual std::string getClassName() const { return "Node"; }
    // The text a node shows, if it shows any (labels, buttons).
    virtual bool getDisplayText(std::string& /*out*/) const { return false; }

    // Geometry
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the lower-left corner of the unscaled,
    // unrotated node; scale and rotation still turn about the anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible, and so are all its ancestors.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // The opacity after cascading from ancestors that cascade theirs.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Transforms
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    // The content rectangle in the parent's space, after scale, rotation and anchor.
    virtual Rect getBoundingBox() const;

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void addChild(Node* child, int z, const std::string& name);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Virtual so containers that hold their children in an inner node (scroll views) can look there.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int z);
    // The scene this node is in, if any.
    Node* getRootNode() const;

    // Lifecycle. Subclasses that override these call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the node's actions, timers and listeners, and those of its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Scheduling (runs only while the node is in the running scene)
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void schedule(TimerCallback fn, const std::string& key);  // every frame
    void schedule(TimerCallback fn, float interval, const std::string& key);
    void schedule(TimerCallback fn, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Holds the actions and timers the node has now; resume releases them all.
    virtual void pause();
    virtual void resume();

private:
    friend class Scheduler;
    friend class ActionManager;
    friend class ListenerList;
    enum Attached : uint8_t { kTimers = 1, kActions = 2, kListeners = 4 };
    void markAttached(Attached what) { attached_ |= what; }
    bool hasAttached(Attached what) const { return (attached_ & what) != 0; }
    // Takes the node off the lists it was given to (cleanup's order).
    void detachAll();

protected:
    // False (with a log line) for null, a child with a parent, or this node or an ancestor.
    bool canAdopt(const Node* child) const;
    // Adds without the (z, arrival) bookkeeping already done.
    void insertChild(Node* child, int z);

    // First, next to the reference count: an action step reads these of every
    // moving node each frame, and one cache line then holds them all.
    bool running_ = false;
    bool transitionDone_ = false;
    // What the node was ever given (Attached bits). A node that never had one
    // skips that list when it is cleaned up or dies, which is most nodes of a
    // scene being torn down.
    uint8_t attached_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    // The runner's first entry for this node's actions (its own bookkeeping).
    uint32_t firstAction_ = UINT32_MAX;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

} // namespace engine
