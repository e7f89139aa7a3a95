#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class CoursePlayLayer;
class GroundSprite;

// The ground layer of a run: lays the segments of the current map just before
// they scroll into view, removes them once they are out on the left, chooses
// what comes after a map, lays the competition's bonus maps, and answers the
// ground height and type at a point. It moves left by the scroll step, so a
// segment's position in it is its course position.
class GameGround : public engine::Layer {
public:
    // Registers itself in Global and lays the first screen; null on failure.
    static GameGround* createGameGround();
    ~GameGround() override;

    std::string getClassName() const override { return "GameGround"; }
    void update(float dt) override;

    // true: holds the actions and stops the per-frame update; false: the reverse.
    void setPause(bool pause);
    // Surface height at a course x: the first segment whose box, widened to the
    // right by its collide x, holds x gives its height plus collide y; else 0.
    int getSpritemGroundHeight(int courseX) const;
    // Type at a screen x: 1 or 3 when solid ground holds it, else the type of
    // the last other segment holding it, -1 when none does.
    int getGroundType(int screenX) const;
    // The HUD passes 0 when a bonus stage begins.
    void setRewardLevelGroundCount(int index) { rewardGroundCount = index; }
    // One bonus segment, when the next one comes within reach; after map 73
    // (or a missing bonus map) the HUD leaves the stage and the next stage
    // starts on map 62 again. Run by the per-frame update inside a bonus stage.
    void updateRewardLevelGround();
    int getRewardLevelGroundCount() const { return rewardGroundCount; }
    // Starts (true) or stops the up-and-down shake.
    void earthShock(bool on);

    // Live segments, in the order they were laid.
    const std::vector<GroundSprite*>& getGroundSprites() const { return segments; }
    int getGroundCount() const { return static_cast<int>(segments.size()); }
    // Course x of the next segment, and its index in the map's list.
    int getGroundX() const { return groundX; }
    int getGroundIndex() const { return groundIndex; }
    int getMapIndex() const { return mapIndex; }
    int getRewardGroundX() const { return rewardGroundX; }
    const std::vector<std::string>& getGroundTileIds() const { return groundTileIdVector; }
    const std::vector<std::string>& getGroundTileLengths() const { return groundTileLengthVector; }

    // The competition's draw: process-wide, never reset, so a later
    // competition run goes on with the sequence.
    static int getAddGroundCount() { return addGroundCount; }
    static int getAddGroundId() { return addGroundId; }
    // A random int in [a, c] other than b when a < b < c; else in [a, c].
    static int getRandom1(int a, int b, int c);
    // Splits a brace list into its elements.
    static void getGroundVector(const std::string& text, std::vector<std::string>& out);

private:
    GameGround();
    bool initGameGround();
    // Loads the tile and gap lists of the current map variant's ground map;
    // false (lists kept) when there is no variant or no record.
    bool initGameGroundData();
    bool initRewardLevelGroundData();
    void initScreenGameGround();
    void initScreenRewardLevelGround();
    void updateGameGround();
    // What follows laying entry groundIndex: the next entry or the next map.
    void advanceGround(CoursePlayLayer* play);
    void advanceRewardGround(CoursePlayLayer* play);
    // After the last bonus map, or when the next one is missing.
    void endRewardLevel(CoursePlayLayer* play);
    void addGameGround(int tileId);
    void addSegment(GroundSprite* segment);
    void randomNoEndGround();
    void checkLadder();
    void removeSprite();
    // The coin, sky-obstacle, item and monster layers begin a new map.
    void startObjectLoops(int start);
    size_t listSize() const;
    size_t rewardListSize() const;
    float edge(int margin) const;

    int groundX = 0;
    int groundIndex = 0;
    bool isLoop = false;
    bool isFirstScreen = true;
    bool isFirstGround = true;
    int mapIndex = 0;
    std::vector<std::string> groundTileIdVector;
    std::vector<std::string> groundTileLengthVector;
    std::vector<std::string> rewardTileIdVector;
    std::vector<std::string> rewardTileLengthVector;
    int rewardGroundX = 0;
    int rewardGroundCount = 0;
    // Children of the layer, which owns them.
    std::vector<GroundSprite*> segments;

    static const int addGround[5];
    static int addGroundCount;
    static int addGroundId;
};
