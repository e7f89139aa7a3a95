#pragma once

#include "course/CourseEnemyList.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class GameEnemy;

// The monster layer of a run: lays out the monster map of the current map
// variant as the course scrolls, triggers monsters near the right edge, blows
// up those in front of the flying hero, removes those gone off the left, and
// adds the columns of the frenzy. The layer stays at the play layer's origin
// and each monster moves itself, so monster positions are screen positions;
// the layout cursor is a course x. Registered in Global's gameEnemyList from
// construction to destruction.
class GameEnemyList : public engine::Layer, public CourseEnemyList {
public:
    static GameEnemyList* createGameEnemyList();
    ~GameEnemyList() override;

    std::string getClassName() const override { return "GameEnemyList"; }
    // The frame time is not used.
    void update(float dt) override;

    void setPause(bool pause);
    // The ground begins a further map: its monster map starts offset points
    // past the right edge. Monsters already laid stay.
    void startLoop(int offset);
    // The full sweep: every live monster but the spring (type 6) blows up.
    void removeScreenAllEnemy() override;
    // The frenzy's second sweep: spares types 5 and 6 too.
    void vanishScreenEnemy() override;
    // Starts the frenzy waves.
    void crazyBlastingRefreshEnemy() override;
    void stopEnemyActions() override { stopAllActions(); }

    int getEnemyCount() const override { return static_cast<int>(enemies.size()); }
    CourseEnemy* getEnemyAt(int index) const override;
    // Live monsters, in the order they were added.
    const std::vector<GameEnemy*>& getEnemies() const { return enemies; }
    int getEnemyX() const { return enemyX; }
    int getEnemyIndex() const { return enemyIndex; }
    bool getIsMore() const { return isMore; }
    const std::vector<std::string>& getEnemyTileIds() const { return enemyTileIdVector; }
    const std::vector<std::string>& getEnemyTileLengths() const { return enemyTileLengthVector; }

private:
    GameEnemyList();
    bool gameEnemyListInit();
    void enemyListInit();
    void screenInit();
    void updateAddUnit();
    void addUnit(int tileId);
    void getVector(int which, const std::string& text);
    void checkAllGameEnemyList();
    void enemyScreenOutRemove();
    void crazyBlastingAddEnemy();
    void crazyBlastingEnemy1(int n);
    void addEnemy(GameEnemy* enemy, int z, int tag);
    size_t listSize() const;

    int enemyX = 0;
    int enemyIndex = 0;
    bool isMore = true;
    std::vector<std::string> enemyTileIdVector;
    std::vector<std::string> enemyTileLengthVector;
    // Children of the layer, which owns them.
    std::vector<GameEnemy*> enemies;
};
