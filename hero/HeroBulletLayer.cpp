/*
 * A newer layer takes over the entry; destroying the older one then leaves it alone.
 */
#include "hero/HeroBulletLayer.h"

namespace {
HeroBulletLayer* currentLayer = nullptr;
}

HeroBulletLayer* HeroBulletLayer::current() { return currentLayer; }

HeroBulletLayer::HeroBulletLayer() { currentLayer = this; }

HeroBulletLayer::~HeroBulletLayer() {
    if (currentLayer == this) currentLayer = nullptr;
}
