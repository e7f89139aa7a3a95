#pragma once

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

protected:
    CoursePlayLayer();
    ~CoursePlayLayer();
    CoursePlayLayer(const CoursePlayLayer&) = delete;
    CoursePlayLayer& operator=(const CoursePlayLayer&) = delete;
};
