#pragma once

#include "app/BasicLayer.h"

#include <string>

// The two ranking boards, added by the hub at z-order 100 as view 5 (from the
// rank-up pop-up) or view 13 (from the title): the level board (tab
// "Button_guanka") and the competition board (tab "Button_zhengba"), six rows
// each around the player. It opens on the level board; its own tag decides
// where its Return leads.
class RankingLayer : public BasicLayer {
public:
    static constexpr int RowCount = 6;
    static constexpr int TagLayout = 445;
    // Children of the layout root.
    static constexpr int TagMarkA = 6;
    static constexpr int TagMarkAInner = 8;
    static constexpr int TagMarkB = 7;
    static constexpr int TagMarkBInner = 9;
    static constexpr int TagSlide0 = 10;
    static constexpr int TagWideButton = 52;
    // The message dialog telling a player without a nickname to join first.
    static constexpr int TagMessage = 1122;
    static constexpr int MessageKind = 3;
    // Tabs of SetUI.
    static constexpr int TabLevel = 0;
    static constexpr int TabMatch = 1;

    // Null when the initialisation fails.
    static RankingLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RankingLayer"; }
    void onEnter() override;
    void update(float dt) override;
    // The button with tag 52 has its own scales; a release runs buttonEvent
    // with the widget's name before the scale returns.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The named handler alone, as the hub's way back uses it.
    void buttonEvent(const std::string& name);

    // Loads the layout and shows the level board; false when the layout is missing.
    bool initf();
    // 0 the level board, 1 the competition board; other values draw nothing.
    void SetUI(int tab);
    // 1: hub view 7 and the hub's child with tag 13 removed; 2: hub view 8 and
    // the child with tag 5 removed; anything else does nothing.
    void nextscene(int way);
    void Matchdata() {}

    engine::Node* getLayout() const { return layoutRoot.get(); }
    // "Image_xiaocase1".."6" as row 0..5, or null.
    engine::Node* getRow(int row) const;
    // The board on show: 0 level, 1 competition.
    int getTab() const { return tab_; }

private:
    void drawMatchBoard();
    void drawLevelBoard();
    // Slot into row: place, score, nickname and avatar (place only if withRank).
    void fillRow(int row, int slot, bool withRank);
    // The own mark on ownRow and the dimming on the rows of dimmed (a bit per row).
    void markRows(int ownRow, unsigned dimmed);

    int tab_ = TabLevel;
};
