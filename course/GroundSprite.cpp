/*
 * Builds one ground segment from the first table record with the given id. Creation picks texture
 * and scale by tile type, then stores the bounding box, which getSpriteGroundBlockBox later shifts
 * by the current position. An end marker gets an animation child instead of a texture and returns
 * before any box is taken.
 */
#include "course/GroundSprite.h"

#include "app/Global.h"
#include "course/tables/GroundTileLoad.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

#include <string>

GroundSprite* GroundSprite::createGroundSprite(int tileId) {
    auto* sprite = new GroundSprite();
    if (!sprite->initGroundSprite(tileId)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool GroundSprite::initGroundSprite(int tileId) {
    if (!Sprite::init()) return false;
    for (GroundTileBase* record : GroundTileLoad::sharedDataRead()->getDataVector()) {
        if (record->groundTileId == tileId) {
            tile = record;
            break;
        }
    }
    if (!tile) {
        engine::log("GroundSprite: no ground tile %d", tileId);
        return false;
    }
    switch (tile->groundTileType) {
    case 4:
        // An end marker is never ground: its box stays empty.
        endArmature = engine::Armature::create("g_end");
        if (endArmature) {
            endArmature->getAnimation()->play(tile->groundTileIcon);
            addChild(endArmature);
        }
        return true;
    case 1:
        if (tile->groundTileIcon == "ground04.png") {
            setTexture(tile->groundTileIcon);
        } else {
            // The picture follows the background set, numbered one below its id: background id 3
            // gives ground02.png.
            setTexture("ground0" + std::to_string(Global::getInstance()->getBackGroundId() - 1) + ".png");
        }
        // The scale has to be set before the box is taken below, so that the box matches the drawn
        // size.
        setScale(0.5f);
        break;
    case 3:
        setTexture(tile->groundTileIcon);
        setScale(0.5f);
        break;
    default:
        setTexture(tile->groundTileIcon);
        break;
    }
    // Taken at the origin, so it is centred on the segment's position.
    blockRect = getBoundingBox();
    return true;
}

engine::Rect GroundSprite::getSpriteGroundBlockBox() const {
    // A box origin of (-100, -20) with the segment at (500, 60) gives (400, 40); the size is
    // unchanged.
    return {blockRect.origin + getPosition(), blockRect.size};
}
