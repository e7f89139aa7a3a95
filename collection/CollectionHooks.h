#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the collection screens take from the menus, which sit above them: the
// top bar each screen carries. The application registers it at launch; tests
// may set their own. An unset hook makes no bar, with one log line, and the
// screen still works.
struct CollectionHooks {
    // A new top bar; the screen gives it the tag that routes its Return.
    std::function<engine::Node*()> createTopLight;

    static void set(CollectionHooks hooks);
    static const CollectionHooks& get();
    // The hook's bar, or null (logged, naming the screen that asked).
    static engine::Node* topLight(const char* screen);
};
