/*
 * Builds the layered background of a run and scrolls it each frame at the pace of the map. The
 * variant chosen at creation decides the pictures, their heights and whether layers 2 and 3 are a
 * pair of tiles or one decor that reappears at random distances; layer 4 exists only for variant
 * 1. Nodes are found again by tag, which also serves as their z-order. Every frame update takes
 * the map's driving force and the hero's state, and each layer turns them into its own shift; the
 * backdrop stays still.
 */
#include "run/BackgroundLayer.h"

#include "app/BasicLayer.h"
#include "app/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "hero/Hero.h"
#include "run/DecorSprite.h"
#include "run/GameLayer.h"

namespace {

// Share of the map's step that a layer moves, before the boost. Running, layer 2 moves 0.06 * 3 =
// 0.18 of the step and layer 3 moves 0.24; flying with paired tiles, they move 0.6 and 0.8.
constexpr float kLayer2Factor = 0.06f;
constexpr float kLayer3Factor = 0.08f;
constexpr float kLayer4Factor = 1.0f;
constexpr float kRunBoost = 3;
constexpr float kFlyBoostPair = 10;
constexpr float kFlyBoostSingle = 5;
constexpr int kLayer2Respawn = 300;
constexpr int kLayer3Respawn = 1000;
constexpr int kFirstRandomX = 700;
// The decors the backgrounds make: decor type 1, background type 1 for the
// backdrop and 2 for the scrolling layers.
constexpr int kDecorType = 1;
constexpr int kBackdropType = 1;
constexpr int kLayerType = 2;

// Heights of layers 2, 3 and 4 by variant 1 to 4.
constexpr float kLayerHeights[4][3] = {
    {110, 20, 80},
    {0, 0, 0},
    {110, 0, 0},
    {140, 115, 0},
};

float width(const engine::Node* node) { return node->getBoundingBox().size.width; }

float screenWidth() { return Global::getInstance()->getScreenSize().width; }

} // namespace

BackgroundLayer* BackgroundLayer::createBackGroundLayer(int variant) {
    auto* layer = new BackgroundLayer();
    if (!layer->initBackGroundLayer(variant)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The two tags of a tile pair, an even number and the next odd one, fall on the same layer through
// integer division: 4 / 2 + 1 and 5 / 2 + 1 are both 3.
int BackgroundLayer::layerOfTag(int tag) {
    if (tag <= TagBackdrop) return 1;
    return tag / 2 + 1;
}

bool BackgroundLayer::initBackGroundLayer(int variant) {
    if (!engine::Layer::init()) return false;
    if (variant < 0 || variant > 4) {
        // A level row naming a background that does not exist.
        engine::log("BackgroundLayer: no background variant %d; variant 2 shown", variant);
        variant = 2;
    }
    // Variant 0 is shown as 1, so bgVariant ends up within 1 to 4. It must be set before the four
    // init calls, which read it to pick pictures and to index kLayerHeights.
    bgVariant = variant == 0 ? 1 : variant;
    bg1stInit();
    bg2ndInit();
    bg3thInit();
    bg4thInit();
    scheduleUpdate();
    return true;
}

// Returns null when the decor cannot be made; the layer then simply lacks that node, and the
// scrolling code checks for it. Heights are indexed from variant 1 and layer 2, so variant 4 on
// layer 3 reads [3][1], which is 115.
DecorSprite* BackgroundLayer::addDecor(int layer, float x, int tag) {
    DecorSprite* decor = DecorSprite::createDecorSprite(kDecorType, layer == 1 ? kBackdropType : kLayerType, bgVariant, layer);
    if (!decor) return nullptr;
    const float y = layer == 1 ? 0 : kLayerHeights[bgVariant - 1][layer - 2];
    decor->setPosition(x, y);
    addChild(decor, tag, tag);
    return decor;
}

void BackgroundLayer::addSingleOrPair(int layer, int tag) {
    if (singleDecorVariant()) {
        addDecor(layer, static_cast<float>(getRandom(0, kFirstRandomX)), tag);
        return;
    }
    DecorSprite* first = addDecor(layer, 0, tag);
    // Without the picture the second tile would have no width to stand on.
    if (first) addDecor(layer, width(first), tag + 1);
}

void BackgroundLayer::bg1stInit() {
    if (DecorSprite* backdrop = addDecor(1, 0, TagBackdrop)) backdrop->setScale(1);
}

void BackgroundLayer::bg2ndInit() { addSingleOrPair(2, TagLayer2); }

void BackgroundLayer::bg3thInit() { addSingleOrPair(3, TagLayer3); }

void BackgroundLayer::bg4thInit() {
    if (bgVariant != 1) return;
    if (DecorSprite* first = addDecor(4, 0, TagLayer4)) addDecor(4, width(first), TagLayer4Next);
}

void BackgroundLayer::update(float) { scrollBackground(); }

// Without a play layer the step is 0 and everything stands still; without a hero the running boost
// applies. The frame time is not used, so the shift is counted per frame.
void BackgroundLayer::scrollBackground() {
    const GameLayer* play = Global::getInstance()->gameLayer;
    const float step = play ? static_cast<float>(play->getMapDrivingForce()) : 0.0f;
    const Hero* hero = Global::getInstance()->hero;
    const bool flying = hero && hero->getCurrentState() == StateFly;
    const float k = !flying ? kRunBoost : singleDecorVariant() ? kFlyBoostSingle : kFlyBoostPair;
    bg2ndLogic(step, k);
    bg3thLogic(step, k);
    if (bgVariant == 1) bg4thLogic(step);
}

void BackgroundLayer::bg2ndLogic(float step, float k) {
    const float dx = step * kLayer2Factor * k;
    if (!singleDecorVariant()) {
        wrapTiles(TagLayer2, TagLayer2Next);
        moveTiles(TagLayer2, TagLayer2Next, dx);
        return;
    }
    engine::Node* decor = getChildByTag(TagLayer2);
    if (!decor) return;
    // A decor a full width left of zero goes back beyond the right edge of the screen, at a random
    // extra distance so that it does not return at a regular beat.
    if (decor->getPositionX() <= -width(decor)) {
        decor->setPositionX(screenWidth() + static_cast<float>(getRandom(0, kLayer2Respawn)));
    }
    decor->setPositionX(decor->getPositionX() + dx);
}

void BackgroundLayer::bg3thLogic(float step, float k) {
    const float dx = step * kLayer3Factor * k;
    if (!singleDecorVariant()) {
        moveTiles(TagLayer3, TagLayer3Next, dx);
        wrapTiles(TagLayer3, TagLayer3Next);
        return;
    }
    engine::Node* decor = getChildByTag(TagLayer3);
    if (!decor) return;
    decor->setPositionX(decor->getPositionX() + dx);
    if (decor->getPositionX() <= -width(decor)) {
        decor->setPositionX(screenWidth() + static_cast<float>(getRandom(0, kLayer3Respawn)));
    }
}

// Takes no boost, so this layer keeps the full pace of the map whether the hero runs or flies.
void BackgroundLayer::bg4thLogic(float step) {
    wrapTiles(TagLayer4, TagLayer4Next);
    moveTiles(TagLayer4, TagLayer4Next, step * kLayer4Factor);
}

// A tile is put at the other's right edge and not at a fixed x, so an overshoot leaves no gap.
// With width 1000, a at -1005 and b at -5, a goes to 995, exactly where b ends. Both tiles must
// exist, or neither is wrapped.
void BackgroundLayer::wrapTiles(int tagA, int tagB) {
    engine::Node* a = getChildByTag(tagA);
    engine::Node* b = getChildByTag(tagB);
    if (!a || !b) return;
    if (a->getPositionX() <= -width(a)) a->setPositionX(b->getPositionX() + width(b));
    if (b->getPositionX() <= -width(b)) b->setPositionX(a->getPositionX() + width(a));
}

void BackgroundLayer::moveTiles(int tagA, int tagB, float dx) {
    for (int tag : {tagA, tagB}) {
        if (engine::Node* tile = getChildByTag(tag)) tile->setPositionX(tile->getPositionX() + dx);
    }
}

void BackgroundLayer::setBackgroundPause(bool pause) {
    paused = pause;
    engine::ActionManager& actions = engine::Director::instance().getActionManager();
    if (pause) {
        // This drops every callback scheduled on the layer, while resuming brings back only
        // update; any other callback added here would have to be scheduled again below.
        unscheduleAllCallbacks();
        actions.pauseTarget(this);
    } else {
        scheduleUpdate();
        actions.resumeTarget(this);
    }
}
