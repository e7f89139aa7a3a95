/*
 * Keeps the current play layer; when two overlap, the one constructed last is found.
 */
#include "hero/HeroPlayLayer.h"

namespace {
HeroPlayLayer* currentPlayLayer = nullptr;
}

HeroPlayLayer* HeroPlayLayer::current() { return currentPlayLayer; }

HeroPlayLayer::HeroPlayLayer() { currentPlayLayer = this; }

HeroPlayLayer::~HeroPlayLayer() {
    if (currentPlayLayer == this) currentPlayLayer = nullptr;
}
