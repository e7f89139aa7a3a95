#pragma once

#include "engine/scene/Scene.h"
#include "run/RunHud.h"

#include <string>

// The head-up display of every run. So far only what the run scene calls:
// its creation, registration and pause calls, and the per-frame update that
// keeps the run's result score current; the displays and controls come later.
// Registered in Global's gameUiLayer from its construction to its destruction.
class GameUiLayer : public engine::Layer, public RunHud {
public:
    static GameUiLayer* create();
    GameUiLayer();
    ~GameUiLayer() override;

    bool init() override;
    std::string getClassName() const override { return "GameUiLayer"; }
    void update(float dt) override;

    // Builds the HUD; runs once, from the initialisation.
    void setView();

    void setGamePause(bool pause) override;
    void setPauseArmatrue(bool pause) override;

    virtual bool getUiRewardLevel() const { return UiRewardLevel; }
    virtual void setUiRewardLevel(bool value) { UiRewardLevel = value; }
    virtual bool getFreeFont() const { return FreeFont; }
    virtual bool getBuySuccessFlyDeductDiamond() const override { return BuySuccessFlyDeductDiamond; }
    virtual void setBuySuccessFlyDeductDiamond(bool value) override { BuySuccessFlyDeductDiamond = value; }

    // Leaves the competition's bonus stage behind a fade of the play layer.
    void loadOutRewardLevel(engine::Ref* sender) override;
    void outRewardLevel();

private:
    // The run scene's tutorial flag (false outside a run scene).
    bool isTeachLv() const;

    bool UiRewardLevel = false;
    bool FreeFont = false;
    bool BuySuccessFlyDeductDiamond = false;
};
