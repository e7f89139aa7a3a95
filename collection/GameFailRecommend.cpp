#include "collection/GameFailRecommend.h"

GameFailRecommend* GameFailRecommend::createLayer(int kind) {
    auto* layer = new GameFailRecommend();
    if (!layer->init(kind)) {
        delete layer;
        return nullptr;
    }
    layer->ownReference_ = true;
    layer->retain();
    layer->autorelease();
    return layer;
}

GameFailRecommend::~GameFailRecommend() = default;

bool GameFailRecommend::init(int kind) {
    if (!engine::Layer::init()) return false;
    kind_ = kind;
    return true;
}

void GameFailRecommend::cleanup() {
    // Its host went away: the extra reference goes back at the end of the frame.
    if (ownReference_) {
        ownReference_ = false;
        autorelease();
    }
    engine::Layer::cleanup();
}
