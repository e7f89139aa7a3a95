/*
 * Builds the two full-screen node kinds: each factory allocates, runs init, which sizes the node
 * to the visible area and anchors it at its centre, then returns it autoreleased, or deletes it
 * and returns null if init fails.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {
void fillScreen(Node* n) {
    n->setIgnoreAnchorPointForPosition(true);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setContentSize(Director::instance().getVisibleSize());
}
} // namespace

Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    fillScreen(this);
    return true;
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    fillScreen(this);
    return true;
}

} // namespace engine
