#include "engine/input/KeypadDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

KeypadListener* KeypadListener::create() { return makeAutoreleased<KeypadListener>(); }

void KeypadDispatcher::addListener(KeypadListener* listener, Node* node) {
    if (!listener || !node) {
        log("%s::addListener: null %s", "KeypadDispatcher", listener ? "node" : "listener");
        return;
    }
    if (listener->node_) {
        log("%s::addListener: listener already belongs to a node", "KeypadDispatcher");
        return;
    }
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(listener);
}

void KeypadDispatcher::removeListener(KeypadListener* listener) {
    for (auto* l : listeners_) {
        if (l == listener) l->removed_ = true;
    }
    compact();
}

void KeypadDispatcher::removeListenersFor(const Node* node) {
    for (auto* l : listeners_) {
        if (l->node_ == node) l->removed_ = true;
    }
    compact();
}

bool KeypadDispatcher::hasListeners(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const KeypadListener* l) { return !l->removed_ && l->node_ == node; });
}

void KeypadDispatcher::dispatch(KeyCode key, bool pressed) {
    std::vector<RefPtr<KeypadListener>> order(listeners_.begin(), listeners_.end());
    ++dispatching_;
    for (auto& l : order) {
        if (l->removed_ || !l->node_->isRunning()) continue;
        RefPtr<Node> keep(l->node_);
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key);
    }
    --dispatching_;
    compact();
}

void KeypadDispatcher::reset() {
    for (auto* l : listeners_) l->removed_ = true;
    compact();
}

void KeypadDispatcher::compact() {
    if (dispatching_ > 0) return;
    std::vector<KeypadListener*> dead;
    std::erase_if(listeners_, [&](KeypadListener* l) {
        if (!l->removed_) return false;
        dead.push_back(l);
        return true;
    });
    for (auto* l : dead) {
        l->node_ = nullptr;
        l->release();
    }
}

} // namespace engine
