#pragma once

#include "app/BasicLayer.h"

#include <string>

// The ranking board, added by the hub at z-order 100 as view 5 (from the
// rank-up pop-up) or view 13 (from the title). Its own tag decides where its
// Return leads. So far only its creation and the way back.
class RankingLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static RankingLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RankingLayer"; }
    // A release runs buttonEvent with the widget's name.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;

    // "Button_Return": tag 5 goes back to the level map, tag 13 to the title.
    void buttonEvent(const std::string& name);
    // 1: hub view 7 and the hub's child with tag 13 removed; 2: hub view 8 and
    // the child with tag 5 removed; anything else does nothing.
    void nextscene(int way);
};
