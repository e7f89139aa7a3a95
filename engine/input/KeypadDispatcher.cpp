/*
 * Sends a key event to a snapshot of the listeners, while ListenerList does the bookkeeping. A
 * listener added by a handler is not in the snapshot and first hears the next event. One removed
 * by a handler is skipped if its turn has not come.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

KeypadListener* KeypadListener::create() { return makeAutoreleased<KeypadListener>(); }

void KeypadDispatcher::addListener(KeypadListener* listener, Node* node) { listeners_.add(listener, node); }

void KeypadDispatcher::removeListener(KeypadListener* listener) { listeners_.remove(listener); }

void KeypadDispatcher::removeListenersFor(const Node* node) { listeners_.removeFor(node); }

bool KeypadDispatcher::hasListeners(const Node* node) const { return listeners_.hasFor(node); }

void KeypadDispatcher::dispatch(KeyCode key, bool pressed) {
    std::vector<RefPtr<KeypadListener>> order;
    listeners_.forEach([&](NodeListener* l) { order.emplace_back(static_cast<KeypadListener*>(l)); });
    listeners_.beginWalk();
    for (auto& l : order) {
        if (l->isRemoved() || !l->getNode()->isRunning()) continue;
        // The handler may drop the last other reference to its node; this one keeps the node alive
        // until the call returns.
        RefPtr<Node> keep(l->getNode());
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key);
    }
    listeners_.endWalk();
}

void KeypadDispatcher::reset() { listeners_.removeAll(); }

} // namespace engine
