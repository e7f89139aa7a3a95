#pragma once

#include "engine/core/Geometry.h"

class GroundData;

// What the course layers ask of the run's play layer. The play layer sits
// above course/ and implements this; the course layers reach it through
// current() instead of including the play layer's header.
//
// The play layer registers itself by deriving from this class: the
// constructor makes it current, the destructor clears the entry while it still
// names this object (a newer run's play layer may have taken it over).
class CoursePlayLayer {
public:
    // The live play layer, or null outside a run.
    static CoursePlayLayer* current();

    // Scroll step of this frame: whole points, negative while the course
    // moves, 0 once it has ended.
    virtual int getMapDrivingForce() const = 0;
    // Scroll position: how far the course has moved, in points (>= 0).
    virtual float getMapOffsetX() const = 0;
    // The map variant being laid out, and that of the competition's bonus
    // stage; null when there is none.
    virtual GroundData* getMapData() const = 0;
    virtual GroundData* getMapRewardLevelData() const = 0;
    // Inside a competition bonus stage.
    virtual bool getRewardLevel() const = 0;
    // In the frenzy (the object layers place nothing meanwhile).
    virtual bool getCrazyBlasting() const = 0;
    // Next map: map index n (adventure) or map id n (competition). False when
    // the level's list is used up (adventure) or no record has id n (competition).
    virtual bool updateMapData(int n) = 0;
    virtual void setMapEnd(bool end) = 0;
    // Next bonus map by id; false when no record has it (competition only).
    virtual bool initRewardLevelData(int mapId) = 0;
    // The bonus stage is over: the HUD leaves it (clears the bonus flag).
    virtual void loadOutRewardLevel() = 0;
    // Whether the hero has the power-up of that kind (false without a hero).
    virtual bool getHeroIsBuff(int kind) const = 0;

    // Neutral defaults, so a stand-in play layer gives only what it needs.
    // The time factor of the scroll step (0.016 normally, 0.0032 in slow motion).
    virtual float getGameLayerDelta() const { return 0.016f; }
    // Pet 7 runs along: items are pulled as by a magnet.
    virtual bool getIsGameMagnet() const { return false; }
    // The run scene stands paused.
    virtual bool getGamePause() const { return false; }
    // Points from monsters.
    virtual int getEnemyScore() const { return 0; }
    virtual void setEnemyScore(int /*score*/) {}
    // The hero's state (HeroState as int; 0 without a hero) and its box of
    // bone "block" in play-layer points (empty without a hero).
    virtual int getHeroState() const { return 0; }
    virtual engine::Rect getHeroBlockBox() const { return {}; }
    // Pet 6 runs along: coins are re-dressed by their pet tile.
    virtual bool getIsGameHMB() const { return false; }
    // Points from coins.
    virtual int getCoinScore() const { return 0; }
    virtual void setCoinScore(int /*score*/) {}
    // The hero's box of bone "block_DjQb", which takes coins, in play-layer
    // points (empty without a hero).
    virtual engine::Rect getHeroCoinBox() const { return {}; }
    // The run scene's decision after a death, once the coin shower is over.
    virtual void gameFailShowView() {}

protected:
    CoursePlayLayer();
    ~CoursePlayLayer();
    CoursePlayLayer(const CoursePlayLayer&) = delete;
    CoursePlayLayer& operator=(const CoursePlayLayer&) = delete;
};
