#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace runner {

// The first node of class T in the running scene, in tree order: the screens
// the host inspects are found where the game put them, not through a registry.
template <class T>
T* findInRunningScene(engine::Node* from = nullptr) {
    if (!from) from = engine::Director::instance().getRunningScene();
    if (!from) return nullptr;
    if (auto* hit = dynamic_cast<T*>(from)) return hit;
    for (engine::Node* child : from->getChildren()) {
        if (T* hit = findInRunningScene<T>(child)) return hit;
    }
    return nullptr;
}

} // namespace runner
