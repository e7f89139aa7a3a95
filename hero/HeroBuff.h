#pragma once

#include "hero/HeroTypes.h"
#include "engine/render/Sprite.h"

namespace engine {
class Armature;
}

class Hero;

// One power-up of the hero: a node under the hero at its effect anchor with
// the kind, the limit (seconds or metres), its own effect armature, its
// timers, and the start and end effects of its kind. An ended node stays under
// the hero, hidden, and is restarted by the next power-up of its kind.
class HeroBuff : public engine::Sprite {
public:
    // The giant's scale action on the hero, so its end can be checked.
    static constexpr int kGiantScaleActionTag = 7001;
    static constexpr int kEndTimerTag = 7002;

    // Runs initHeroBuff; the caller adds the node to the hero.
    static HeroBuff* createHeroBuff(int kind, int distance, int seconds);
    ~HeroBuff() override;

    std::string getClassName() const override { return "HeroBuff"; }
    bool init() override;
    void update(float dt) override;

    bool initHeroBuff(int kind, int distance, int seconds);
    void resetTime(int kind, int distance, int seconds);
    void heroBuffOver();
    void setBuffPause(bool pause);
    void buffGiantStopAddBlink();
    void buffGiantStopRemoveAll();

    int getBuffKind() const { return buffKind; }
    bool getIsBuff() const { return IsBuff; }
    void setIsBuff(bool value) { IsBuff = value; }
    bool getIsBuffArmatrue() const { return IsBuffArmatrue; }
    void setIsBuffArmatrue(bool value) { IsBuffArmatrue = value; }
    int getBuffSeconds() const { return buffSeconds; }
    int getBuffDistance() const { return buffDistance; }
    int getBuffMoveDistance() const { return BuffMoveDistance; }
    void setBuffMoveDistance(int value) { BuffMoveDistance = value; }
    int getBuffType() const { return BuffType; }
    engine::Armature* getBuffArmature() const { return buffArmature; }
    // Seconds until the end timer fires; -1 without one.
    float getTimeLeft() const;

private:
    HeroBuff() = default;
    // The hero it sits under; before it is added, the run's hero.
    Hero* hero() const;
    void setLimits(int distance, int seconds);
    // Waits buffSeconds, then ends the power-up.
    void runEndTimer();
    void runGiantTimers();
    void showArmature(const char* movement);
    void addGiantParticles();

    engine::Armature* buffArmature = nullptr;
    int buffKind = BuffGiant;
    bool IsBuff = false;
    bool IsBuffArmatrue = false;
    int buffSeconds = -1;
    int buffDistance = -1;
    int BuffMoveDistance = 0;
    int BuffType = 0;
};
