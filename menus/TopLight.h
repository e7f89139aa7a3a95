#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine::ui {
class AtlasLabel;
class Label;
} // namespace engine::ui

namespace engine {
class TextLabel;
} // namespace engine

// The resource bar at the top of the menu screens: lives with the life clock,
// coins and diamonds, an add button beside each and Return. The tag its host
// gives it decides where Return and the back key lead and which shop the add
// buttons open. The numbers are redrawn every frame; a balance that falls
// below the profile's baseline shows the amount spent for a moment.
class TopLight : public BasicLayer {
public:
    // Tags of the bar on each host.
    static constexpr int kStartTag = 110;
    static constexpr int kRoleTag = 111;
    static constexpr int kShopFromStartTag = 113;
    static constexpr int kShopFromMapTag = 114;
    static constexpr int kMatchTag = 115;
    static constexpr int kPetTag = 116;
    static constexpr int kMapTag = 117;
    static constexpr int kRideTag = 118;
    static constexpr int kShopFromPetTag = 1155;
    static constexpr int kShopFromRideTag = 1166;
    static constexpr int kShopFromRoleTag = 1177;
    static constexpr int kShopFromMatchTag = 1188;
    // The layout root's tag on the bar, the panel's under the root.
    static constexpr int kRootTag = 101;
    static constexpr int kPanelTag = 6;
    static constexpr int kClockTag = 888;

    // Null when the layout cannot be loaded.
    static TopLight* createLayer();
    // The engine layer's own initialisation (the bar listens for keys itself),
    // the bar, and the per-frame update.
    bool init() override;
    std::string getClassName() const override { return "TopLight"; }

    bool initf(float);
    void update(float dt) override;
    // The spend baselines follow the balances.
    void schulecoin(float);

    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // Return and the back key: by the bar's tag, to the view its host came from.
    void buttonreturn();
    // The add buttons: the shop of the host's kind in place of the host.
    void Toshop(int tag);
    // The route step of Return for the bar tag.
    void NextScene(int tag);
    void onKeyReleased(engine::KeyCode key) override;

    // The decorations.
    void effects_Add();
    void effects_topstar();
    void starPSchange();
    void coinAnimation();
    void effect_return();

    // What the bar shows, for the host's inspect entry and the tests.
    engine::ui::AtlasLabel* lifeLabel() const { return life_; }
    engine::ui::AtlasLabel* coinLabel() const { return coin_; }
    engine::ui::AtlasLabel* diamondLabel() const { return diamond_; }
    engine::TextLabel* clockLabel() const { return clock_; }
    engine::ui::Label* coinSpendLabel() const { return coinSpend_; }
    engine::ui::Label* diamondSpendLabel() const { return diamondSpend_; }
    bool isSpendPending() const { return isScheduled("schulecoin"); }

private:
    engine::Node* panel() const;
    // A child of the panel by tag, then its child by tag.
    engine::Node* panelChild(int tag, int childTag) const;
    // The spend display of one balance against its baseline.
    void showSpend(engine::ui::Label* label, int balance, int baseline);
    // True while the touch shield is up over the hub: keys do nothing then.
    bool shieldIsUp() const;

    engine::ui::AtlasLabel* life_ = nullptr;
    engine::ui::AtlasLabel* coin_ = nullptr;
    engine::ui::AtlasLabel* diamond_ = nullptr;
    engine::TextLabel* clock_ = nullptr;
    engine::ui::Label* coinSpend_ = nullptr;
    engine::ui::Label* diamondSpend_ = nullptr;
    engine::Node* coinStar_ = nullptr;
    engine::Node* diamondStar_ = nullptr;
    engine::Node* lifeStar_ = nullptr;
};
