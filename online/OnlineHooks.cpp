/*
 * Holds one set of dialog makers for the whole program and calls them for the screens. Each opener
 * passes its result through made, so an unset hook and a maker that returns null end alike: one
 * log line and a null that the caller has to check.
 */
#include "online/OnlineHooks.h"

#include "engine/core/Log.h"

#include <utility>

namespace {

OnlineHooks& hooks() {
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static OnlineHooks registered;
    return registered;
}

engine::Node* made(engine::Node* node, const char* screen, const char* what) {
    if (!node) engine::log("%s: no %s to open", screen, what);
    return node;
}

} // namespace

// Replaces the whole set: a hook left empty in the new value is unset afterwards.
void OnlineHooks::set(OnlineHooks value) { hooks() = std::move(value); }

const OnlineHooks& OnlineHooks::get() { return hooks(); }

engine::Node* OnlineHooks::topLight(const char* screen) {
    return made(hooks().createTopLight ? hooks().createTopLight() : nullptr, screen, "top bar");
}

engine::Node* OnlineHooks::recommend(int kind, const char* screen) {
    return made(hooks().createRecommend ? hooks().createRecommend(kind) : nullptr, screen, "recommendation");
}

engine::Node* OnlineHooks::message(int kind, const char* screen) {
    return made(hooks().createMessage ? hooks().createMessage(kind) : nullptr, screen, "message dialog");
}

engine::Node* OnlineHooks::photoLayer(const char* screen) {
    return made(hooks().createPhotoLayer ? hooks().createPhotoLayer() : nullptr, screen, "avatar dialog");
}
