#pragma once

#include "course/CourseProps.h"
#include "course/tables/PropsTileBase.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
enum class MovementEventType;
} // namespace engine

// One item pick-up: its armature with the hit box of bone "block", the wings
// shown from a fly-in on, the burst played when it is taken, and its own
// movement. It lives in the item layer, which stays at the play layer's
// origin, so its position is a screen position.
class PropsSprite : public engine::Node, public CourseProps {
public:
    // Child tags (and z-orders).
    static constexpr int kWingsTag = 1;
    static constexpr int kItemTag = 2;
    static constexpr int kBurstTag = 3;

    // Null (and one log line) when no item tile has the id, its armature is
    // not loaded or has no bone "block". Moves itself from creation on.
    static PropsSprite* createPropsSprite(int tileId);
    ~PropsSprite() override;

    std::string getClassName() const override { return "PropsSprite"; }
    // propsMove: the frame time is not used.
    void update(float dt) override;

    engine::Rect getArmatrueBlockBox() const override;
    bool getPropsVisible() const override;
    int getPropsType() const override { return tile->daojuTileType; }
    float getPropsPositionX() const override { return getPositionX(); }
    int getPropsTileHeight() const { return tile->daojuTileHeight; }
    int getPropsTileId() const { return tile->daojuTileId; }
    // The box relative to the position, as taken at creation.
    const engine::Rect& getBlockRect() const { return blockRect; }

    bool getFlyState() const { return flyState; }
    void setFlyState(bool value) { flyState = value; }
    bool getMagnetState() const { return magnetState; }
    void setMagnetState(bool value) { magnetState = value; }
    bool getAttracted() const { return attracted; }
    bool getGameOver() const { return gameOver; }
    engine::Armature* getItemArmature() const { return itemArmature; }
    engine::Armature* getWings() const { return wings; }
    engine::Armature* getBurst() const { return burst; }

    // Taken by the hero: hidden, the burst plays, then the node hides.
    void setPropsBroken() override;
    // A monster's drop flies in from where it stands, then hovers.
    void flyProps();
    // The magnet pull starts: 35 points a frame towards the hero.
    void magnetProps();
    // An item of the game-over shower.
    void failFlyProps();
    void setPause(bool pause);
    void setPropsVisible(bool visible);
    void setFlyPropsVisible(bool visible);
    void startFluctuate();

private:
    PropsSprite() = default;
    bool initPropsSprite(int tileId);
    void propsMove();
    void propsAttract();
    void brokenAnimationEvent(engine::MovementEventType type);

    engine::Armature* itemArmature = nullptr;
    engine::Armature* wings = nullptr;
    engine::Armature* burst = nullptr;
    engine::Rect blockRect;
    bool attracted = false;
    bool flyState = false;
    bool magnetState = false;
    bool gameOver = false;
    engine::RefPtr<PropsTileBase> tile;
};
