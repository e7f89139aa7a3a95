#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the online screens open of the layers above them: the top bar (menus),
// the after-fail recommendation (collection), the message dialog (menus) and
// the avatar dialog. The application registers them at launch; tests may set
// their own. An unset hook makes nothing, with one log line, and the screen
// still works.
struct OnlineHooks {
    // A new top bar; the screen gives it the tag that routes its Return.
    std::function<engine::Node*()> createTopLight;
    // The after-fail recommendation of a kind.
    std::function<engine::Node*(int kind)> createRecommend;
    // The message dialog of a kind.
    std::function<engine::Node*(int kind)> createMessage;
    // The avatar dialog, whose OK leads on to the nickname dialog.
    std::function<engine::Node*()> createPhotoLayer;

    static void set(OnlineHooks hooks);
    static const OnlineHooks& get();
    // What the hook made, or null (logged, naming the screen and the dialog).
    static engine::Node* topLight(const char* screen);
    static engine::Node* recommend(int kind, const char* screen);
    static engine::Node* message(int kind, const char* screen);
    static engine::Node* photoLayer(const char* screen);
};
