#pragma once

#include "course/CourseObstacleList.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class ObstacleSprite;

// The sky-obstacle layer of a run: lays out the sky-obstacle map of the
// current map variant as the course scrolls, and removes obstacles once they
// are out on the left. The layer moves by the scroll step, so an obstacle's
// position is its course position (screen x = x - scroll position).
// Registered in Global's gameObstacle from construction to destruction.
class GameObstacle : public engine::Layer, public CourseObstacleList {
public:
    // Loads the current variant's sky-obstacle map and lays the first screen.
    static GameObstacle* createGameObstacle();
    ~GameObstacle() override;

    std::string getClassName() const override { return "GameObstacle"; }
    // The frame time is not used: the layer moves by the scroll step.
    void update(float dt) override;

    // true: pauses every obstacle, stops the update and pauses the layer;
    // false: the reverse.
    void setPause(bool pause);
    // The ground begins a further map: its sky-obstacle map starts offset
    // points past the right edge. Obstacles already laid stay.
    void startLoop(int offset);
    // Hides and blows up every obstacle whose picture shows, on screen or not.
    void removeScreenAllObstacle() override;

    int getObstacleCount() const override { return static_cast<int>(obstacles.size()); }
    CourseObstacle* getObstacleAt(int index) const override;
    // Live obstacles, in child order.
    const std::vector<ObstacleSprite*>& getObstacles() const { return obstacles; }
    // Course x of the entry laid next, its index, and whether entries remain.
    int getObstacleX() const { return obstacleX; }
    int getObstacleIndex() const { return obstacleIndex; }
    bool getIsMore() const { return isMore; }
    const std::vector<std::string>& getObstacleTileIds() const { return obstacleTileIdVector; }
    const std::vector<std::string>& getObstacleTileLengths() const { return obstacleTileLengthVector; }

private:
    GameObstacle();
    bool initGameObstacle();
    void obstacleTileInit();
    void initObstacle();
    void updateObstacle();
    void addObstacle(int index);
    void removeSprite();
    size_t listSize() const;

    int obstacleX = 0;
    int obstacleIndex = 0;
    bool isMore = true;
    std::vector<std::string> obstacleTileIdVector;
    std::vector<std::string> obstacleTileLengthVector;
    // Children of the layer, which owns them.
    std::vector<ObstacleSprite*> obstacles;
};
