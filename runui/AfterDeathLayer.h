#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The revive offer for carried items: for 4 s the player may spend a carried
// life relay (the run goes on with the third character) or a carried ultimate
// sprint (a last sprint). Only the items the run carries and the profile still
// holds are offered. When the life relay's bar runs out the offer closes and
// the death screen of the mode opens in its place.
class AfterDeathLayer : public BasicLayer {
public:
    // Children of the layout root: the life relay's option, the ultimate sprint's.
    static constexpr int TagLifeOption = 12;
    static constexpr int TagLifeBar = 13;
    static constexpr int TagLifeIcon = 14;
    static constexpr int TagSprintOption = 18;
    static constexpr int TagSprintBar = 19;
    static constexpr int TagSprintIcon = 20;

    // Null when the initialisation fails (the layout cannot be loaded).
    static AfterDeathLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "AfterDeathLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    void loadfile();
    void Slider();

    float getLifeBarValue() const { return lifeBarValue; }
    float getSprintBarValue() const { return sprintBarValue; }
    bool offersLifeRelay() const { return lifeOffered; }
    bool offersUltimateSprint() const { return sprintOffered; }
    engine::Node* getRoot() const { return layoutRoot.get(); }

private:
    // The item is used: one fewer in the profile, never below 0, and no longer carried.
    static void spend(int prop, int slot);
    void timeOut();

    float lifeBarValue = 100.0f;
    float sprintBarValue = 100.0f;
    bool lifeOffered = false;
    bool sprintOffered = false;
    bool done = false;
};
