#pragma once

#include "engine/core/Ref.h"

#include <cstddef>

namespace engine {

class Node;

// A listener bound to the node it serves; the base of touch and key listeners.
class NodeListener : public Ref {
public:
    Node* getNode() const { return node_; }
    // Taken off its dispatcher; it hears nothing more, even later in a dispatch.
    bool isRemoved() const { return removed_; }

private:
    friend class ListenerList;
    Node* node_ = nullptr;
    bool removed_ = false;
    // Its place in the dispatcher's list.
    size_t slot_ = 0;
};

} // namespace engine
