#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace runner {

// Read-only views of a scene tree, as the host prints them.
class NodeInspector {
public:
    // "<ClassName> name=<name> tag=<tag> z=<z> pos=(<x>,<y>) visible=<0|1>[ text="<text>"]"
    static std::string describe(const engine::Node* node);
    // Names (class names for unnamed nodes) from the root down, joined by "/".
    static std::string pathOf(const engine::Node* node);
    // One line per node, two spaces of indent per depth; maxDepth < 0 means all.
    static void treeLines(const engine::Node* root, int maxDepth, std::vector<std::string>& out);

    // The first node with this name in tree order (the order `tree` prints).
    static engine::Node* findByName(engine::Node* root, const std::string& name);
    // Every node in the order touches reach them: the node drawn last first.
    static std::vector<engine::Node*> touchOrder(engine::Node* root);
    // The top-most node with this name that is visible with all its ancestors.
    static engine::Node* topMostVisible(engine::Node* root, const std::string& name);
    // The world position of the centre of the node's content rectangle.
    static engine::Vec2 worldCentre(const engine::Node* node);
};

} // namespace runner
