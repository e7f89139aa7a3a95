#pragma once

#include "course/CoursePlayLayer.h"

// What the hero and its power-ups ask of the run's play layer, beyond what the
// course layers ask. The play layer sits above hero/ and implements this; the
// hero reaches it through current() instead of including the play layer.
//
// Registered by construction, like CoursePlayLayer: the constructor makes the
// object current, the destructor clears the entry while it still names it.
class HeroPlayLayer : public CoursePlayLayer {
public:
    // The live play layer, or null outside a run.
    static HeroPlayLayer* current();

    // The end of the course has been reached.
    virtual bool getMapEnd() const = 0;
    // The scroll force (-480 normal, -900 sprint, -450 frenzy sprint); kept at
    // 0 once the map has ended.
    virtual void setMapDrivingForce(float force) = 0;
    // Metres run: the scroll position divided by 40, cut to an integer.
    virtual int getMapDistance() = 0;
    virtual bool getCrazyBlasting() const = 0;
    virtual bool getIsAttackSlay() const = 0;
    // The pets' start-sprint bonus in metres, 0 for none.
    virtual int getPetStartGameFly() const = 0;
    // The spring's brief speed-up.
    virtual void setMapAddDrivingForce() = 0;
    virtual void setArrivedLocation(bool value) = 0;
    // The clear effects once the hero has walked out at the map end.
    virtual void mapEndLightEffects() = 0;
    // The hero died (left the course or met a monster): the run scene's
    // death handling.
    virtual void heroGameFail() = 0;

    // Neutral defaults below, so a stand-in play layer gives only what it needs.
    // Run flags of the frenzy and the pets' slay attack.
    virtual void setCrazyBlasting(bool /*value*/) {}
    virtual void setIsAttackSlay(bool /*value*/) {}
    // A defeated boss is being collected.
    virtual bool getCollectBoss() const { return false; }
    // Hides (true) or shows again (false) a live boss of a boss level while
    // the frenzy lasts.
    virtual void bossRewardLevel(bool /*hide*/) {}
    // The level has a boss.
    virtual bool getIsBossLevel() const { return false; }
    // The boss's HP ran out: the play layer's defeat sequence.
    virtual void collectBossDeadFont() {}

    // The HUD: the item tip (0..7 the item types, 8 the spirit ball), a pet's
    // first-meeting introduction, the free-sprint label, the tutorial steps.
    virtual void uiPropsTips(int /*index*/) {}
    virtual void teachPet(int /*pet*/) {}
    virtual bool getFreeFont() const { return false; }
    virtual void setFreeFont() {}
    virtual void teachSet1() {}
    virtual void teachSet2() {}
    virtual void teachSet4() {}
    virtual void teachSet5() {}
    virtual void teachSet6() {}

    // The run scene: the tutorial run and its step, the scene pause, the
    // tutorial overlays, the frenzy guide and slow motion.
    virtual bool getTeachLv() const { return false; }
    virtual int getTeachLvIndex() const { return 0; }
    virtual void setTeachLvIndex(int /*index*/) {}
    virtual void setGameScenePause(bool /*pause*/) {}
    virtual void setTeachSprite(bool /*show*/) {}
    virtual void setTeachCrazyArrow(bool /*show*/) {}
    virtual void gameReduceSpeed() {}

protected:
    HeroPlayLayer();
    ~HeroPlayLayer();
};
