#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The competition tally, the death screen of a competition run. For 4 s it
// offers to continue for diamonds (the fail screen's prices, no free
// revive); then it shows the run's tally and opens a gift-pack offer. The
// run's coins and a new best score are booked when it is built; its close
// button ends the run.
class AccountLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    static constexpr int TagAnimation = 100;
    static constexpr int TagOffer = 122;

    // Null when the initialisation fails (the layout cannot be loaded).
    static AccountLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "AccountLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // The fail screen's price rule.
    static int eachFuhuocost();
    // The coins a competition run earns with that result score.
    static int coinsOfScore(int score) { return score / 80; }
    void addpikaqiu();
    void Reload();
    void Loading(float dt);
    void ExitLayer();
    void NextScene(int unused);

    float getBarValue() const { return barValue; }
    // The coins this tally added to the balance.
    int getCoinsPaid() const { return coinsPaid; }
    bool isClosing() const { return closing; }
    engine::Node* getRoot() const { return layoutRoot.get(); }

private:
    void openOffer();

    float barValue = 100.0f;
    int coinsPaid = 0;
    bool closing = false;
};
