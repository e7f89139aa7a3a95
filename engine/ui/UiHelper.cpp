/*
 * Searches a node tree for a widget by name or tag, both through one recursive template that takes
 * the test as a lambda.
 */
#include "engine/ui/UiHelper.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

namespace {

template <class Match>
Widget* findFirst(Node* node, const Match& match) {
    if (!node) return nullptr;
    // The node is tested before its children, so a matching parent wins over a match inside it.
    if (auto* w = dynamic_cast<Widget*>(node); w && match(w)) return w;
    for (Node* child : node->getChildren()) {
        if (Widget* found = findFirst(child, match)) return found;
    }
    return nullptr;
}

} // namespace

Widget* UiHelper::findWidgetByName(Node* root, const std::string& name) {
    return findFirst(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* UiHelper::findWidgetByTag(Node* root, int tag) {
    return findFirst(root, [&](const Widget* w) { return w->getTag() == tag; });
}

} // namespace engine::ui
