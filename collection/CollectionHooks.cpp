/*
 * Keeps one set of hooks for the whole program in a function-local static, built on first use. A
 * later set replaces the whole struct, hooks left empty included.
 */
#include "collection/CollectionHooks.h"

#include "engine/core/Log.h"

#include <utility>

namespace {

CollectionHooks& hooks() {
    static CollectionHooks registered;
    return registered;
}

} // namespace

void CollectionHooks::set(CollectionHooks value) { hooks() = std::move(value); }

const CollectionHooks& CollectionHooks::get() { return hooks(); }

engine::Node* CollectionHooks::topLight(const char* screen) {
    // Tested first because calling an empty std::function throws.
    engine::Node* bar = hooks().createTopLight ? hooks().createTopLight() : nullptr;
    if (!bar) engine::log("%s: no top bar to carry", screen);
    return bar;
}
