#pragma once

#include "engine/input/ListenerList.h"
#include "engine/input/NodeListener.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

enum class KeyCode { Back, Menu };

class KeypadListener : public NodeListener {
public:
    static KeypadListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

// Delivers key presses and releases to every listener whose node is in the
// running scene, in the order the listeners were added.
class KeypadDispatcher {
public:
    void addListener(KeypadListener* listener, Node* node);
    void removeListener(KeypadListener* listener);
    void removeListenersFor(const Node* node);
    bool hasListeners(const Node* node) const;

    void dispatch(KeyCode key, bool pressed);
    // A press and then a release.
    void tap(KeyCode key) {
        dispatch(key, true);
        dispatch(key, false);
    }
    void reset();

private:
    ListenerList listeners_{"KeypadDispatcher"};
};

} // namespace engine
