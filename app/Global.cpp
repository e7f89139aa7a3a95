/*
 * Creates the single run state on first use, reads a level target's progress out of its mission
 * counters, and clears registry entries whose object is going away.
 */
#include "app/Global.h"

#include "engine/scene/Director.h"

Global* Global::getInstance() {
    // Allocated with new because the deleted destructor rules out a static object.
    static Global* instance = new Global();
    return instance;
}

// The pet list is never destroyed (nor is the run state), which also spares
// this file the Pet class.
Global::Global()
    : pets(*new engine::RefVector<Pet>()), ScreenSize(engine::Director::instance().getWinSize()) {}

int Global::getMissionFinishValue() const {
    const int type = getTargetType();
    if (type < 0 || type > MissionGrabChests) return 0;
    // The cast cuts toward zero: 1019 scroll pixels give 25.475 and so 25 metres.
    if (type == MissionSprintDistance) return static_cast<int>(missionCount[type] / 40.0);
    return static_cast<int>(missionCount[type]);
}

namespace {

// Compares addresses and never looks into the object, so the forward-declared run classes are
// enough here.
template <class T>
void clearIfNamed(T*& entry, T* object) {
    if (object && entry == object) entry = nullptr;
}

} // namespace

// The static type of the argument picks the overload, so a destructor that passes this reaches its
// own class's entry.
void Global::unregisterRunObject(GameScene* object) { clearIfNamed(gameScene, object); }
void Global::unregisterRunObject(Hero* object) { clearIfNamed(hero, object); }
void Global::unregisterRunObject(Boss* object) { clearIfNamed(boss, object); }
void Global::unregisterRunObject(GameObstacle* object) { clearIfNamed(gameObstacle, object); }
void Global::unregisterRunObject(GameCoin* object) { clearIfNamed(gameCoin, object); }
void Global::unregisterRunObject(GameGround* object) { clearIfNamed(gameGround, object); }
void Global::unregisterRunObject(GameProps* object) { clearIfNamed(gameProps, object); }
void Global::unregisterRunObject(GameEnemyList* object) { clearIfNamed(gameEnemyList, object); }
void Global::unregisterRunObject(GameUiLayer* object) { clearIfNamed(gameUiLayer, object); }
void Global::unregisterRunObject(GameLayer* object) { clearIfNamed(gameLayer, object); }
void Global::unregisterRunObject(GameBullet* object) { clearIfNamed(gameBullet, object); }
