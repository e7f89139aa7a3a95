/*
 * Turns a scene tree into text lines and finds nodes in it by name or by touch order, without
 * changing the tree. The public methods that search or print from a root accept null and then hand
 * over to recursive helpers that rely on a real node. Two orders are in use: parent before
 * children for printing and findByName, and the reverse of the drawing order for topMostVisible.
 * The two can therefore pick different nodes when a name occurs twice.
 */
#include "tools/runner/NodeInspector.h"

#include "engine/scene/Node.h"
#include "tools/runner/NumberFormat.h"

#include <algorithm>

namespace runner {

// The node must not be null. The text part is added only when the node reports that it has a
// display text.
std::string NodeInspector::describe(const engine::Node* node) {
    const engine::Vec2& p = node->getPosition();
    std::string line = node->getClassName() + " name=" + node->getName() +
                       " tag=" + std::to_string(node->getTag()) +
                       " z=" + std::to_string(node->getLocalZOrder()) + " pos=(" + formatNumber(p.x) + "," +
                       formatNumber(p.y) + ") visible=" + (node->isVisible() ? "1" : "0");
    std::string text;
    if (node->getDisplayText(text)) line += " text=" + quoteText(text);
    return line;
}

// Climbs from the node to the root, so the parts are gathered leaf first and joined in reverse. An
// unnamed root of class Scene over "menu" over "play" gives Scene/menu/play; a null node gives an
// empty path.
std::string NodeInspector::pathOf(const engine::Node* node) {
    std::vector<std::string> parts;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        parts.push_back(n->getName().empty() ? n->getClassName() : n->getName());
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

namespace {

// The node's line is added before the depth test, so a maxDepth of 0 prints the root alone and 1
// adds its direct children.
void collectTree(const engine::Node* node, int depth, int maxDepth, std::vector<std::string>& out) {
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + NodeInspector::describe(node));
    if (maxDepth >= 0 && depth >= maxDepth) return;
    for (const engine::Node* child : node->getChildren()) collectTree(child, depth + 1, maxDepth, out);
}

// Tests the node before its children and returns at the first match, which gives the same order as
// the printed tree.
engine::Node* findPreorder(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findPreorder(child, name)) return found;
    }
    return nullptr;
}

// The engine draws negative-z children, then the node, then the rest.
void drawOrder(engine::Node* node, std::vector<engine::Node*>& out) {
    // Relies on the children being sorted by z, as the first loop stops at the first one that
    // isn't negative and the second goes on from there. Children with z -1, 0 and 2 come out as
    // -1, the node, 0, 2.
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
}

} // namespace

void NodeInspector::treeLines(const engine::Node* root, int maxDepth, std::vector<std::string>& out) {
    if (root) collectTree(root, 0, maxDepth, out);
}

engine::Node* NodeInspector::findByName(engine::Node* root, const std::string& name) {
    return root ? findPreorder(root, name) : nullptr;
}

std::vector<engine::Node*> NodeInspector::touchOrder(engine::Node* root) {
    std::vector<engine::Node*> nodes;
    if (root) drawOrder(root, nodes);
    // What is drawn last lies on top and is touched first, so the example with z -1, 0 and 2
    // becomes 2, 0, the node, -1.
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// A hidden node, or one under a hidden ancestor, is passed over and the search goes on to the next
// of that name below it.
engine::Node* NodeInspector::topMostVisible(engine::Node* root, const std::string& name) {
    for (engine::Node* n : touchOrder(root)) {
        if (n->getName() == name && n->isVisibleInTree()) return n;
    }
    return nullptr;
}

// The centre is taken in the node's own coordinates and then converted: a 100 by 40 node uses the
// local point (50, 20).
engine::Vec2 NodeInspector::worldCentre(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

} // namespace runner
