/*
 * Runs an item pick-up from creation until it is taken. Each frame update moves it with the
 * course, unless the magnet pull has taken over, which then steps it towards the hero from its own
 * scheduled callback. Fly-ins and the game-over shower run as actions on the same node. The flags
 * tie these together: attracted silences the scroll, magnetState lets a resume restart the pull,
 * and gameOver makes setPause do nothing. Taking the item clears the movement flags and plays the
 * burst, whose end hides the whole node.
 */
#include "course/PropsSprite.h"

#include "app/BasicLayer.h"
#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/tables/PropsTileLoad.h"
#include "engine/action/BezierBy.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"

#include <cmath>

namespace {

// The same key schedules and unschedules the pull, so it can be stopped without touching the frame
// update.
const char* const kAttractKey = "propsAttract";
constexpr float kPullStep = 35;

engine::Size screenSize() { return Global::getInstance()->getScreenSize(); }

bool hasBone(const engine::Armature* armature, const std::string& name) {
    for (const engine::Bone* bone : armature->getBones()) {
        if (bone->getName() == name) return true;
    }
    return false;
}

} // namespace

PropsSprite* PropsSprite::createPropsSprite(int tileId) {
    auto* item = new PropsSprite();
    if (!item->init() || !item->initPropsSprite(tileId)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

PropsSprite::~PropsSprite() {
    stopAllActions();
    unscheduleAllCallbacks();
}

bool PropsSprite::initPropsSprite(int tileId) {
    for (PropsTileBase* record : PropsTileLoad::sharedDataRead()->getDataVector()) {
        if (record->daojuTileId == tileId) {
            tile = record;
            break;
        }
    }
    if (!tile) {
        engine::log("PropsSprite: no item tile %d", tileId);
        return false;
    }
    // Checked before creating the armature, so that a missing one is logged with its name and the
    // tile id.
    if (!engine::ArmatureDataManager::instance().getArmatureData(tile->daojuTileFile)) {
        engine::log("PropsSprite: no armature %s for item tile %d", tile->daojuTileFile.c_str(), tileId);
        return false;
    }
    itemArmature = engine::Armature::create(tile->daojuTileFile);
    if (!itemArmature) return false;
    // The hit box is read from this bone below, so an item without it cannot be created.
    if (!hasBone(itemArmature, "block")) {
        engine::log("PropsSprite: armature %s has no bone block (item tile %d)", tile->daojuTileFile.c_str(), tileId);
        itemArmature = nullptr;
        return false;
    }
    itemArmature->getAnimation()->play(tile->daojuTileIcon);
    addChild(itemArmature, kItemTag, kItemTag);

    // The wings and the burst are dressing: an item goes on without them.
    wings = engine::Armature::create("jinbichibang");
    if (wings) {
        wings->getAnimation()->play("chibangdonghua");
        wings->setVisible(false);
        addChild(wings, kWingsTag, kWingsTag);
    }
    burst = engine::Armature::create("chupengdaoju");
    if (burst) {
        burst->setVisible(false);
        addChild(burst, kBurstTag, kBurstTag);
    }

    // Measured once, after the movement has started; later animation frames do not change the box.
    blockRect = itemArmature->getBoneBoxInParent("block");
    scheduleUpdate();
    return true;
}

engine::Rect PropsSprite::getArmatrueBlockBox() const { return {blockRect.origin + getPosition(), blockRect.size}; }

// This looks at the item armature only. A taken item reports false at once, while the node itself
// stays visible until the burst has ended.
bool PropsSprite::getPropsVisible() const { return itemArmature->isVisible(); }

void PropsSprite::setPropsVisible(bool visible) { itemArmature->setVisible(visible); }

void PropsSprite::setFlyPropsVisible(bool visible) {
    if (wings) wings->setVisible(visible);
}

void PropsSprite::update(float /*dt*/) { propsMove(); }

void PropsSprite::propsMove() {
    // Once the pull has run, it alone sets the position; scrolling as well would drag the item off
    // its line to the hero.
    if (attracted) return;
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    // Types 6 and 7 are handled before the pause check, so getGamePause does not stop them. With a
    // delta of 0.02 they move 3.6 points to the left.
    const int type = tile->daojuTileType;
    if (type == 6 || type == 7) {
        // The boss's drops drift on their own, whatever the scroll.
        setPositionX(getPositionX() - 180 * play->getGameLayerDelta());
        return;
    }
    if (play->getGamePause()) return;
    // The force is added as it is, so a negative value moves the item to the left.
    setPositionX(getPositionX() + static_cast<float>(play->getMapDrivingForce()));
}

void PropsSprite::magnetProps() {
    // Ends a running fly-in or hover, which would otherwise go on changing the position against
    // the pull.
    stopAllActions();
    // Kept so that setPause(false) knows to schedule the pull again.
    magnetState = true;
    schedule([this](float) { propsAttract(); }, kAttractKey);
}

void PropsSprite::propsAttract() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const engine::Rect hero = play ? play->getHeroBlockBox() : engine::Rect();
    if (!isVisible()) unschedule(kAttractKey);
    // Set on the first pull, not in magnetProps, so the item keeps scrolling until then.
    attracted = true;
    const engine::Vec2 d = engine::Vec2(hero.midX(), hero.midY()) - getPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // On the target already: there is no direction to move in.
    if (length == 0) return;
    // Scales the offset to a fixed length of 35: an offset of (60, 80) has length 100 and gives a
    // step of (21, 28).
    setPosition(getPosition() + engine::Vec2(d.x * kPullStep / length, d.y * kPullStep / length));
}

void PropsSprite::flyProps() {
    setFlyPropsVisible(true);
    const engine::Size screen = screenSize();
    // Picks a screen height in the middle band: for a screen 640 high, between 256 and 384.
    const int h = getRandom(static_cast<int>(0.4f * screen.height), static_cast<int>(0.6f * screen.height));
    engine::BezierConfig curve;
    curve.controlPoint1 = {screen.width - 350, 5};
    curve.controlPoint2 = {screen.width - 300, 5};
    // The curve is relative to the start, so the item's own height is subtracted to end at h: from
    // 120 with h at 300, it rises by 180.
    curve.endPosition = {screen.width - 250, static_cast<float>(h) - getPositionY()};
    runAction(engine::Sequence::create(engine::BezierBy::create(0.5f, curve),
                                       engine::CallFunc::create([this] { startFluctuate(); })));
    // True only during the curve; startFluctuate clears it when the hover begins.
    flyState = true;
}

void PropsSprite::startFluctuate() {
    // Up 80 and down 80 cancel out, so the one-second cycle can repeat without shifting the item's
    // height.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 80}), engine::MoveBy::create(0.5f, {0, -80}))));
    flyState = false;
}

void PropsSprite::failFlyProps() {
    // From here on setPause returns at once for this item.
    gameOver = true;
    setFlyPropsVisible(true);
    const engine::Size screen = screenSize();
    const int x = getRandom(static_cast<int>(screen.width / 4), static_cast<int>(3 * screen.width / 4));
    // The offset is relative to the start and can be negative: a screen 600 high gives a range
    // from -50 to 200.
    const int y = getRandom(static_cast<int>(-(screen.height / 3) + screen.height / 4),
                            static_cast<int>(screen.height / 3));
    engine::BezierConfig curve;
    curve.controlPoint1 = {100, 0};
    curve.controlPoint2 = {150, 0};
    curve.endPosition = {static_cast<float>(x), static_cast<float>(y)};
    // The whole numbers 50 to 100 become 0.5 to 1 second, so the items of a shower do not land
    // together.
    const float seconds = static_cast<float>(getRandom(50, 100)) / 100;
    runAction(engine::BezierBy::create(seconds, curve));
}

void PropsSprite::setPropsBroken() {
    setPropsVisible(false);
    setFlyPropsVisible(false);
    // With these flags cleared and the pull unscheduled, the item scrolls with the course again
    // while its burst plays, and a later resume does not restart the pull.
    magnetState = false;
    flyState = false;
    attracted = false;
    unschedule(kAttractKey);
    if (!burst) {
        // Nothing to play: the item is gone at once.
        setVisible(false);
        return;
    }
    burst->setVisible(true);
    // The callback is set before the burst starts, as its Complete event is what hides the node.
    burst->getAnimation()->setMovementEventCallback(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) { brokenAnimationEvent(type); });
    burst->getAnimation()->play("chupengdaoju");
}

void PropsSprite::brokenAnimationEvent(engine::MovementEventType type) {
    // Other movement events are ignored, so the node stays visible until the burst has played
    // through.
    if (type != engine::MovementEventType::Complete) return;
    magnetState = false;
    flyState = false;
    setVisible(false);
    burst->getAnimation()->stop();
}

void PropsSprite::setPause(bool pause) {
    // The game-over shower flies on while the run stands paused.
    if (gameOver) return;
    if (pause) {
        if (wings) wings->pause();
        if (burst) burst->pause();
        itemArmature->pause();
        // This removes both the frame update and the pull, so the resume branch has to register
        // them again; the pull comes back only if magnetState is set.
        unscheduleAllCallbacks();
        Node::pause();
    } else {
        if (magnetState) schedule([this](float) { propsAttract(); }, kAttractKey);
        if (wings) wings->resume();
        if (burst) burst->resume();
        itemArmature->resume();
        scheduleUpdate();
        Node::resume();
    }
}
