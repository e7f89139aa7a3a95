/*
 * Replaces the play layer, obstacles, enemies, bullets and items with fakes that keep their state
 * in public fields. A test writes the fields to set a scene, the hero code calls the interfaces,
 * and the test then reads the counters and recorded arguments. Calls mostly record or flip a flag
 * and do not act out the effect, so a test that needs an effect sets it itself. The play layer's
 * scroll() has to run before a frame's updates, as it moves the offset they read.
 */
#pragma once

// Small stand-ins for the run's play layer and the course containers the hero
// meets, so the hero's rules can be driven before those layers exist.

#include "course/CourseEnemy.h"
#include "course/CourseEnemyList.h"
#include "course/CourseObstacle.h"
#include "course/CourseObstacleList.h"
#include "course/CourseProps.h"
#include "course/CoursePropsList.h"
#include "course/tables/GroundBase.h"
#include "course/tables/GroundLoad.h"
#include "hero/HeroBulletLayer.h"
#include "hero/HeroPlayLayer.h"

#include <cmath>
#include <memory>
#include <vector>

// Scrolls by the force times the play layer's time factor, cut to whole points.
class FakeHeroPlayLayer : public HeroPlayLayer {
public:
    // Negative while the course runs. scroll() subtracts the resulting step, so a force of -480
    // raises the offset by 7 a frame.
    float force = -480;
    float offset = 0;
    bool mapEnd = false;
    bool crazy = false;
    bool attackSlay = false;
    bool collectBoss = false;
    bool rewardLevel = false;
    bool arrived = false;
    int petStartFly = 0;
    // Borrowed, not owned: it points into the loaded ground tables or at whatever a test puts
    // here.
    GroundData* mapData = nullptr;
    int fails = 0;
    int lightEffects = 0;
    int addDrivingForce = 0;
    std::vector<float> forces;

    // The cast cuts toward zero, so -480 gives -7.68 and then -7, not -8. At the map end the step
    // is 0 whatever the force.
    int getMapDrivingForce() const override { return mapEnd ? 0 : static_cast<int>(force * 0.016f); }
    float getMapOffsetX() const override { return offset; }
    GroundData* getMapData() const override { return mapData; }
    GroundData* getMapRewardLevelData() const override { return nullptr; }
    bool getRewardLevel() const override { return rewardLevel; }
    // The argument counts from 0 while the records' map IDs count from 1, so n = 0 looks for map
    // 1. The first ground data of the matching record becomes the current map. If no record
    // matches, the current map stays and the result is true as long as there is one.
    bool updateMapData(int n) override {
        for (GroundBase* record : GroundLoad::sharedDataRead()->getDataVector()) {
            if (record->mapId == n + 1) {
                mapData = record->groundDataVector.front();
                return true;
            }
        }
        // One map: the course then goes on with it.
        return mapData != nullptr;
    }
    void setMapEnd(bool end) override { mapEnd = end; }
    bool initRewardLevelData(int) override { return false; }
    void loadOutRewardLevel() override {}
    bool getHeroIsBuff(int) const override { return false; }

    bool getMapEnd() const override { return mapEnd; }
    // The request is recorded even at the map end, but the force changes only before it. A test
    // can therefore see a late call in the list while the old force stays in place.
    void setMapDrivingForce(float f) override {
        forces.push_back(f);
        if (!mapEnd) force = f;
    }
    // 40 points of offset make one unit of distance, cut to a whole number: an offset of 70 gives
    // 1.
    int getMapDistance() override { return static_cast<int>(offset / 40); }
    bool getCrazyBlasting() const override { return crazy; }
    bool getIsAttackSlay() const override { return attackSlay; }
    int getPetStartGameFly() const override { return petStartFly; }
    void setMapAddDrivingForce() override { ++addDrivingForce; }
    void setArrivedLocation(bool value) override { arrived = value; }
    void mapEndLightEffects() override { ++lightEffects; }
    void heroGameFail() override { ++fails; }

    // What the pick-ups and the frenzy ask of the play layer, the HUD and the
    // run scene, recorded.
    std::vector<bool> crazyCalls;
    // Holds the hide argument of each call, in call order.
    std::vector<bool> bossRewards;
    std::vector<int> tips;
    std::vector<int> teachPets;
    bool freeFont = false;
    // Counts repeated calls, which the flag alone cannot show because it stays true until reset().
    int freeFontCalls = 0;
    // The number in the name of each teachSet function called, in call order, so a test can check
    // both which ran and in what sequence.
    std::vector<int> teachSets;
    bool teachLv = false;
    int teachLvIndex = 0;
    std::vector<bool> scenePauses;
    std::vector<bool> teachSprites;
    std::vector<bool> crazyArrows;
    int reduceSpeed = 0;

    // Sets the state and logs the call. A test that writes the crazy field directly starts a
    // frenzy without leaving an entry in the log.
    void setCrazyBlasting(bool value) override {
        crazy = value;
        crazyCalls.push_back(value);
    }
    void setIsAttackSlay(bool value) override { attackSlay = value; }
    bool getCollectBoss() const override { return collectBoss; }
    void bossRewardLevel(bool hide) override { bossRewards.push_back(hide); }
    void uiPropsTips(int index) override { tips.push_back(index); }
    void teachPet(int pet) override { teachPets.push_back(pet); }
    bool getFreeFont() const override { return freeFont; }
    void setFreeFont() override {
        ++freeFontCalls;
        freeFont = true;
    }
    void teachSet1() override { teachSets.push_back(1); }
    void teachSet2() override { teachSets.push_back(2); }
    void teachSet4() override { teachSets.push_back(4); }
    void teachSet5() override { teachSets.push_back(5); }
    void teachSet6() override { teachSets.push_back(6); }
    bool getTeachLv() const override { return teachLv; }
    int getTeachLvIndex() const override { return teachLvIndex; }
    void setTeachLvIndex(int index) override { teachLvIndex = index; }
    void setGameScenePause(bool pause) override { scenePauses.push_back(pause); }
    void setTeachSprite(bool show) override { teachSprites.push_back(show); }
    void setTeachCrazyArrow(bool show) override { crazyArrows.push_back(show); }
    void gameReduceSpeed() override { ++reduceSpeed; }
    // The boss level and the boss's defeat sequence.
    bool bossLevel = false;
    int bossDefeats = 0;
    bool getIsBossLevel() const override { return bossLevel; }
    void collectBossDeadFont() override { ++bossDefeats; }
    // The hero as the chest sees it, and the coin points a grab adds to.
    int heroState = 0;
    // Starts as an empty rectangle, so a test that needs a touch or an approach has to give the
    // hero a box first.
    engine::Rect heroBox;
    int coinScore = 0;
    int getHeroState() const override { return heroState; }
    engine::Rect getHeroBlockBox() const override { return heroBox; }
    int getCoinScore() const override { return coinScore; }
    void setCoinScore(int score) override { coinScore = score; }

    // A fresh run.
    void reset() {
        // Puts the fields back to the values they are declared with, so one test can run several
        // cases on the same object. A new field needs a line here too, or its value carries over
        // into the next case. The map pointer is cleared as well, so the course has to be set up
        // again after a reset.
        force = -480;
        offset = 0;
        mapEnd = crazy = attackSlay = collectBoss = rewardLevel = arrived = false;
        petStartFly = 0;
        crazyCalls.clear();
        bossRewards.clear();
        tips.clear();
        teachPets.clear();
        freeFont = false;
        freeFontCalls = 0;
        teachSets.clear();
        teachLv = false;
        teachLvIndex = 0;
        scenePauses.clear();
        teachSprites.clear();
        crazyArrows.clear();
        reduceSpeed = 0;
        bossLevel = false;
        bossDefeats = 0;
        heroState = 0;
        heroBox = {};
        coinScore = 0;
        mapData = nullptr;
        fails = lightEffects = addDrivingForce = 0;
        forces.clear();
    }

    // The scroll of one frame, before the frame's updates.
    void scroll() { offset -= static_cast<float>(getMapDrivingForce()); }
};

class FakeObstacle : public CourseObstacle {
public:
    FakeObstacle(float x, float y, float w, float h) : box(x, y, w, h) {}
    engine::Rect box;
    bool visible = true;
    int blows = 0;

    // A hidden obstacle reports a one-point box at (-1, -1) in place of its real one, so code that
    // looks only at boxes does not meet it where it stood. Its position still comes from the real
    // box.
    engine::Rect getSpriteBlockBox() const override { return visible ? box : engine::Rect(-1, -1, 1, 1); }
    float getObstaclePositionX() const override { return box.midX(); }
    bool getObstacleVisible() const override { return visible; }
    // Works one way: hiding takes effect, while a call with true is ignored and cannot bring back
    // an obstacle already hit. A test that wants it back writes the field.
    void setObstacleVisible(bool v) override {
        if (!v) visible = false;
    }
    // Counts only and leaves the obstacle visible; hiding it is a separate call.
    void setObstacleBlow() override { ++blows; }
};

class FakeObstacleList : public CourseObstacleList {
public:
    // Held by pointer so that the reference add() returns stays valid when later additions make
    // the vector grow.
    std::vector<std::unique_ptr<FakeObstacle>> obstacles;
    int sweeps = 0;

    // x, y, w, h in course coordinates.
    FakeObstacle& add(float x, float y, float w, float h) {
        obstacles.push_back(std::make_unique<FakeObstacle>(x, y, w, h));
        return *obstacles.back();
    }
    int getObstacleCount() const override { return static_cast<int>(obstacles.size()); }
    // An index below 0 or past the end gives null, so a caller may probe beyond the count.
    CourseObstacle* getObstacleAt(int i) const override {
        return i >= 0 && i < getObstacleCount() ? obstacles[static_cast<size_t>(i)].get() : nullptr;
    }
    // Hides and blows up only what is still visible. A second sweep raises the sweep count but
    // leaves the obstacles' blow counts as they were.
    void removeScreenAllObstacle() override {
        ++sweeps;
        for (auto& o : obstacles) {
            if (o->visible) {
                o->setObstacleVisible(false);
                o->setObstacleBlow();
            }
        }
    }
};

class FakeEnemy : public CourseEnemy {
public:
    FakeEnemy(int t, engine::Rect b) : type(t), box(b) {}
    int type;
    engine::Rect box;
    bool visible = true;
    int blows = 0;
    int shows = 0;

    bool getEnemyVisible() const override { return visible; }
    int getEnemyType() const override { return type; }
    // The position sits at the middle of the box's bottom.
    engine::Vec2 getEnemyPosition() const override { return {box.midX(), box.minY()}; }
    // Returns the real box even after the enemy is blown up, unlike the obstacle, so a caller has
    // to ask getEnemyVisible() before trusting a hit.
    engine::Rect getArmatrueBlockBox() const override { return box; }
    // Blowing up also hides the enemy in the same call. A count above 1 shows that one already
    // gone was hit again.
    void setOverBlow() override {
        ++blows;
        visible = false;
    }
    void playArmatureShow() override { ++shows; }
};

class FakeEnemyList : public CourseEnemyList {
public:
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
    int sweeps = 0;
    int stops = 0;

    // The reference stays valid as more enemies are added, because the vector holds pointers and
    // not the enemies themselves.
    FakeEnemy& add(int type, engine::Rect box) {
        enemies.push_back(std::make_unique<FakeEnemy>(type, box));
        return *enemies.back();
    }
    int getEnemyCount() const override { return static_cast<int>(enemies.size()); }
    CourseEnemy* getEnemyAt(int i) const override {
        return i >= 0 && i < getEnemyCount() ? enemies[static_cast<size_t>(i)].get() : nullptr;
    }
    int vanishes = 0;
    int waves = 0;
    // Only counted: the enemies stay visible and in the list, unlike the obstacles' sweep. Check
    // the count here, not the enemies.
    void removeScreenAllEnemy() override { ++sweeps; }
    void stopEnemyActions() override { ++stops; }
    void vanishScreenEnemy() override { ++vanishes; }
    // Counts the waves asked for; no enemy is added, so the list holds just what the test put
    // there.
    void crazyBlastingRefreshEnemy() override { ++waves; }
};

// Logs what the hero fires without creating any bullet. A sweep raises its own count and keeps the
// logged shots, so both can be checked at the end of a test.
class FakeBulletLayer : public HeroBulletLayer {
public:
    // The arguments of one addBullet() call; the start point is copied, so it keeps its value when
    // the caller's vector changes later.
    struct Shot {
        int id;
        int direction;
        engine::Vec2 from;
        int atk;
    };
    int sweeps = 0;
    std::vector<Shot> shots;
    void removeScreenAlBullet() override { ++sweeps; }
    void addBullet(int id, int direction, const engine::Vec2& from, int atk) override {
        shots.push_back({id, direction, from, atk});
    }
};

// An item at a screen box; taken once broken.
class FakeProps : public CourseProps {
public:
    FakeProps(int t, engine::Rect b) : type(t), box(b) {}
    int type;
    engine::Rect box;
    bool visible = true;
    int broken = 0;

    bool getPropsVisible() const override { return visible; }
    int getPropsType() const override { return type; }
    float getPropsPositionX() const override { return box.midX(); }
    engine::Rect getArmatrueBlockBox() const override { return box; }
    // Taking an item hides it, and FakePropsList then passes over it. The count goes on rising
    // with further calls, so a double pick-up shows as 2.
    void setPropsBroken() override {
        ++broken;
        visible = false;
    }
};

// The detection as the item layer gives it: the first present item whose box
// meets the hero's.
class FakePropsList : public CoursePropsList {
public:
    std::vector<std::unique_ptr<FakeProps>> props;

    FakeProps& add(int type, engine::Rect box) {
        props.push_back(std::make_unique<FakeProps>(type, box));
        return *props.back();
    }
    int getPropsCount() const override { return static_cast<int>(props.size()); }
    // Returns the item whether or not it has been taken; only the touch search below filters by
    // visibility.
    CourseProps* getPropsAt(int i) const override {
        return i >= 0 && i < getPropsCount() ? props[static_cast<size_t>(i)].get() : nullptr;
    }
    // The order of adding decides between overlapping items: if two meet the hero's box, the first
    // added is returned, and the second only after the first is broken. With no match the result
    // is null. The search changes nothing, so the caller has to break the item, or the next frame
    // finds it again.
    CourseProps* getTouchedProps(const engine::Rect& heroBox) const override {
        for (const auto& p : props) {
            if (p->visible && p->box.intersectsRect(heroBox)) return p.get();
        }
        return nullptr;
    }
};
