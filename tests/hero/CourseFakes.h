#pragma once

// Small stand-ins for the run's play layer and the course containers the hero
// meets, so the hero's rules can be driven before those layers exist.

#include "course/CourseEnemy.h"
#include "course/CourseEnemyList.h"
#include "course/CourseObstacle.h"
#include "course/CourseObstacleList.h"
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
    float force = -480;
    float offset = 0;
    bool mapEnd = false;
    bool crazy = false;
    int petStartFly = 0;
    GroundData* mapData = nullptr;
    int fails = 0;
    int lightEffects = 0;
    int addDrivingForce = 0;
    std::vector<float> forces;

    int getMapDrivingForce() const override { return mapEnd ? 0 : static_cast<int>(force * 0.016f); }
    float getMapOffsetX() const override { return offset; }
    GroundData* getMapData() const override { return mapData; }
    GroundData* getMapRewardLevelData() const override { return nullptr; }
    bool getRewardLevel() const override { return false; }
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
    void setMapDrivingForce(float f) override {
        forces.push_back(f);
        if (!mapEnd) force = f;
    }
    int getMapDistance() override { return static_cast<int>(offset / 40); }
    bool getCrazyBlasting() const override { return crazy; }
    bool getIsAttackSlay() const override { return false; }
    int getPetStartGameFly() const override { return petStartFly; }
    void setMapAddDrivingForce() override { ++addDrivingForce; }
    void setArrivedLocation(bool) override {}
    void mapEndLightEffects() override { ++lightEffects; }
    void heroGameFail() override { ++fails; }

    // A fresh run.
    void reset() {
        force = -480;
        offset = 0;
        mapEnd = crazy = false;
        petStartFly = 0;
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

    engine::Rect getSpriteBlockBox() const override { return visible ? box : engine::Rect(-1, -1, 1, 1); }
    float getObstaclePositionX() const override { return box.midX(); }
    bool getObstacleVisible() const override { return visible; }
    void setObstacleVisible(bool v) override {
        if (!v) visible = false;
    }
    void setObstacleBlow() override { ++blows; }
};

class FakeObstacleList : public CourseObstacleList {
public:
    std::vector<std::unique_ptr<FakeObstacle>> obstacles;
    int sweeps = 0;

    // x, y, w, h in course coordinates.
    FakeObstacle& add(float x, float y, float w, float h) {
        obstacles.push_back(std::make_unique<FakeObstacle>(x, y, w, h));
        return *obstacles.back();
    }
    int getObstacleCount() const override { return static_cast<int>(obstacles.size()); }
    CourseObstacle* getObstacleAt(int i) const override {
        return i >= 0 && i < getObstacleCount() ? obstacles[static_cast<size_t>(i)].get() : nullptr;
    }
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
    engine::Rect getArmatrueBlockBox() const override { return box; }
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

    FakeEnemy& add(int type, engine::Rect box) {
        enemies.push_back(std::make_unique<FakeEnemy>(type, box));
        return *enemies.back();
    }
    int getEnemyCount() const override { return static_cast<int>(enemies.size()); }
    CourseEnemy* getEnemyAt(int i) const override {
        return i >= 0 && i < getEnemyCount() ? enemies[static_cast<size_t>(i)].get() : nullptr;
    }
    void removeScreenAllEnemy() override { ++sweeps; }
    void stopEnemyActions() override { ++stops; }
};

class FakeBulletLayer : public HeroBulletLayer {
public:
    int sweeps = 0;
    void removeScreenAlBullet() override { ++sweeps; }
};
