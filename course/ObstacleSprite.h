#pragma once

#include "course/CourseObstacle.h"
#include "course/tables/ObstacleTileBase.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {
class Armature;
}

// One sky obstacle: an empty sprite holding the picture of the run's
// background set and, over it, the smoke played when it is smashed. The box is
// taken from the picture at creation; the obstacle's position is its course
// position.
class ObstacleSprite : public engine::Sprite, public CourseObstacle {
public:
    // Null (and one log line) when no sky-obstacle tile has the id or the
    // background set has no picture.
    static ObstacleSprite* createObstacleSprite(int tileId);
    ~ObstacleSprite() override;

    std::string getClassName() const override { return "ObstacleSprite"; }

    // The box moved by the position while the picture shows; (-1, -1, 1, 1)
    // once it is hidden, so a destroyed obstacle blocks nothing on screen.
    engine::Rect getSpriteBlockBox() const override;
    float getObstaclePositionX() const override { return getPositionX(); }
    bool getObstacleVisible() const override;
    // Hides the picture; it is never shown again.
    void setObstacleVisible();
    // false hides, as setObstacleVisible(); true does nothing.
    void setObstacleVisible(bool visible) override;
    // Shows the smoke and plays its blow-up.
    void setObstacleBlow() override;
    int getObstacleTileHeight() const { return tile->obstacleTileHeight; }
    int getObstacleTileId() const { return tile->obstacleTileId; }
    // The box relative to the position.
    const engine::Rect& getBlockRect() const { return blockRect; }
    engine::Armature* getSmoke() const { return smoke; }
    void setPause(bool pause);

private:
    ObstacleSprite() = default;
    bool initObstacleSprite(int tileId);

    engine::Armature* smoke = nullptr;
    engine::Sprite* picture = nullptr;
    engine::RefPtr<ObstacleTileBase> tile;
    engine::Rect blockRect;
};
