#pragma once

#include "course/tables/GroundTileBase.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {
class Armature;
}

// One ground segment: the picture of its tile, and the box the runners land on.
class GroundSprite : public engine::Sprite {
public:
    // Null (and one log line) when no ground tile record has the id.
    static GroundSprite* createGroundSprite(int tileId);

    std::string getClassName() const override { return "GroundSprite"; }

    // The block rectangle moved by the segment's position: its box in course
    // coordinates. Empty for an end marker.
    engine::Rect getSpriteGroundBlockBox() const;
    // The block rectangle relative to the segment's position.
    const engine::Rect& getBlockRect() const { return blockRect; }
    int getSpriteGroundType() const { return tile->groundTileType; }
    int getSpriteGroundTileHeight() const { return tile->groundTileHeight; }
    int getSpriteGroundOffSetX() const { return tile->groundTileCollideX; }
    int getSpriteGroundOffSetY() const { return tile->groundTileCollideY; }
    int getSpriteGroundTileId() const { return tile->groundTileId; }
    bool getLadderState() const { return ladderState; }
    void setLadderState(bool state) { ladderState = state; }
    // The end marker's animation (type 4 only), else null.
    engine::Armature* getEndArmature() const { return endArmature; }

private:
    GroundSprite() = default;
    bool initGroundSprite(int tileId);

    engine::Rect blockRect;
    engine::Armature* endArmature = nullptr;
    bool ladderState = false;
    engine::RefPtr<GroundTileBase> tile;
};
