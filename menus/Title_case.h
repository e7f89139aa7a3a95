#pragma once

#include "app/BasicLayer.h"

#include <string>

// The title's side menu: a panel that slides in from the left with exit,
// rankings, settings, about, help, season awards and the maker's other games,
// each with its animated caption; the rankings carry a lock while offline.
// The dialogs it opens go on the title.
class Title_case : public BasicLayer {
public:
    static constexpr int kRootTag = 102;
    static constexpr int kPanelTag = 4;
    static constexpr int kExitTag = 12;
    static constexpr int kMoreTag = 17;
    static constexpr int kCaptionTag = 1;
    static constexpr int kNoNetworkTag = 111;
    static constexpr int kSettingTag = 100;
    static constexpr int kAboutTag = 101;
    static constexpr int kHelpTag = 102;
    static constexpr int kSeasonAwardTag = 103;
    static constexpr int kDialogZ = 2;
    static constexpr int kNoNetworkZ = 5;

    // Null when the initialisation fails.
    static Title_case* createLayer();
    // The engine layer's own initialisation (no key handling), then the menu.
    bool init() override;
    std::string getClassName() const override { return "Title_case"; }

    // The layout, the captions and the lock; false without the layout.
    bool initf(float);
    void effects();
    void reload();
    // The panel slides in.
    void onEnter() override;

    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // The rankings button's lock picture.
    engine::Node* rankLock() const;
};
