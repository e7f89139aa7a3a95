#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/ListenerList.h"
#include "engine/input/NodeListener.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

// One finger on the screen, in design points.
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class TouchDispatcher;
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A one-by-one touch listener. It claims a touch by returning true from
// onBegan; only a claimed touch brings moved, ended and cancelled.
class TouchListener : public NodeListener {
public:
    static TouchListener* create();

    std::function<bool(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;

    // A swallowing listener that claims a touch hides it from those below.
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

// Delivers one touch at a time to listeners attached to nodes, the node drawn
// last first: reverse drawing order, so higher z first, later-added first at
// equal z, and children before their parent. Nodes that are hidden, under a
// hidden ancestor or not in the running scene get nothing.
class TouchDispatcher {
public:
    // Retains the listener until its node is cleaned up or destroyed.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersFor(const Node* node);
    bool hasListeners(const Node* node) const;

    // Injects a touch at a design-space point. Moved, ended and cancelled without
    // a touch in progress are ignored.
    void dispatch(TouchPhase phase, Vec2 point);
    // Sends cancelled to whoever holds the touch in progress, then forgets it.
    void cancelActiveTouch();
    bool isTouchActive() const { return active_; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void reset();

private:
    std::vector<TouchListener*> orderedFor(Node* root) const;

    ListenerList listeners_{"TouchDispatcher"};
    std::vector<TouchListener*> claimed_;
    Touch touch_;
    bool active_ = false;
    bool enabled_ = true;
    int nextId_ = 0;
};

} // namespace engine
