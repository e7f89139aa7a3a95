#pragma once

#include "app/BasicLayer.h"

#include <string>

// The competition screen (hub view 6): the competition's picture and event
// title, six rows of the competition board around the player, and the start
// button with its lights, which leads to the pre-run screen. A first visit
// (no nickname yet) opens the avatar dialog; after a fail it offers the
// recommendation once level 3 has been cleared.
class MatchLayer : public BasicLayer {
public:
    // Children of the layout root, and the rows of the rank panel.
    static constexpr int TagRankPanel = 5;
    static constexpr int TagEventPanel = 7;
    static constexpr int TagStartNode = 8;
    static constexpr int TagRow0 = 10;
    static constexpr int RowCount = 6;
    // On the screen.
    static constexpr int TagTopLight = 115;
    static constexpr int TagLayout = 446;
    static constexpr int TagRecommend = 1088;
    static constexpr int RecommendKind = 2;

    // Null when the initialisation fails.
    static MatchLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "MatchLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Builds the screen; false when the layout is missing.
    bool initf();
    void Start_effect();
    // One of the two small lights running round the start button's edge.
    void MyPathFun(engine::Node* light, float step, float rise, float run);
    void Reload();
    void ToPhotoLayer();
    void nextScene();
    void SetRank();

    engine::Node* getLayout() const { return layoutRoot.get(); }
    // Row 0..5 of the rank panel, or null.
    engine::Node* getRow(int row) const;
};
