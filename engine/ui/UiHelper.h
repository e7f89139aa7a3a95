#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// Lookups in widget trees.
class UiHelper {
public:
    // The first widget with the name in a depth-first, pre-order walk that
    // starts at root itself and takes children in their order; null if none.
    // The walk goes through nodes that are not widgets.
    static Widget* findWidgetByName(Node* root, const std::string& name);
    static Widget* findWidgetByTag(Node* root, int tag);
};

} // namespace engine::ui
