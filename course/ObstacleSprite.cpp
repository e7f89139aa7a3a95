/*
 * Builds a sky obstacle as an empty sprite with two children, the picture and the smoke. The tile
 * record must exist, but the picture's file name comes from the background id. The box is measured
 * once from the picture, and the picture's visibility then decides whether getSpriteBlockBox
 * reports it. Blowing up and hiding are separate calls: setObstacleBlow leaves the picture
 * showing.
 */
#include "course/ObstacleSprite.h"

#include "app/Global.h"
#include "course/tables/ObstacleTileLoad.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

#include <string>

namespace {
// Drawn at half the picture's size.
constexpr float kPictureScale = 0.5f;
}

ObstacleSprite* ObstacleSprite::createObstacleSprite(int tileId) {
    auto* obstacle = new ObstacleSprite();
    if (!obstacle->init() || !obstacle->initObstacleSprite(tileId)) {
        obstacle->release();
        return nullptr;
    }
    obstacle->autorelease();
    return obstacle;
}

ObstacleSprite::~ObstacleSprite() {
    stopAllActions();
    unscheduleAllCallbacks();
}

bool ObstacleSprite::initObstacleSprite(int tileId) {
    for (ObstacleTileBase* record : ObstacleTileLoad::sharedDataRead()->getDataVector()) {
        if (record->obstacleTileId == tileId) {
            tile = record;
            break;
        }
    }
    if (!tile) {
        engine::log("ObstacleSprite: no sky-obstacle tile %d", tileId);
        return false;
    }
    // The picture follows the background set, whatever the tile's own icon says.
    const std::string file = "SkyOb0" + std::to_string(Global::getInstance()->getBackGroundId() - 1) + ".png";
    // Background id 2 gives SkyOb01.png. A missing picture fails the creation, so the other
    // methods use the pointer without a null check.
    picture = engine::Sprite::create(file);
    if (!picture) {
        engine::log("ObstacleSprite: no picture %s for tile %d", file.c_str(), tileId);
        return false;
    }
    picture->setScale(kPictureScale);
    addChild(picture);
    // Taken at the origin, so it is centred on the obstacle's position.
    blockRect = picture->getBoundingBox();

    // The smoke is optional: without it the obstacle still works and setObstacleBlow does nothing.
    // It is added after the picture so that it draws on top.
    smoke = engine::Armature::create("yanwutexiao");
    if (smoke) {
        smoke->setVisible(false);
        addChild(smoke);
    }
    return true;
}

engine::Rect ObstacleSprite::getSpriteBlockBox() const {
    if (!getObstacleVisible()) return {-1, -1, 1, 1};
    return {blockRect.origin + getPosition(), blockRect.size};
}

bool ObstacleSprite::getObstacleVisible() const { return picture->isVisible(); }

void ObstacleSprite::setObstacleVisible() { picture->setVisible(false); }

void ObstacleSprite::setObstacleVisible(bool visible) {
    if (!visible) setObstacleVisible();
}

void ObstacleSprite::setObstacleBlow() {
    if (!smoke) return;
    smoke->setVisible(true);
    smoke->getAnimation()->play("zhangaibaopo");
}

void ObstacleSprite::setPause(bool pause) {
    if (pause) {
        if (smoke) smoke->getAnimation()->pause();
        // This drops the node's callbacks instead of suspending them, and the resume branch
        // registers none, so a callback added to an obstacle must be scheduled again after a
        // pause.
        unscheduleAllCallbacks();
        Node::pause();
    } else {
        if (smoke) smoke->getAnimation()->resume();
        Node::resume();
    }
}
