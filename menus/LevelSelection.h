#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine::ui {
class ScrollView;
}

// The adventure level map (hub view 8): the 30 level buttons with their locks
// and stars, the boss markers, the clouds lifted as the player progresses,
// the decorations and the one-time notices. An open level becomes the next
// run's level and leads on to the pre-run screen.
class LevelSelection : public BasicLayer {
public:
    static constexpr int kRootTag = 448;
    static constexpr int kScrollTag = 2;
    static constexpr int kTopBarZ = 3;
    static constexpr int kTopBarTag = 117;
    static constexpr int kStripZ = 4;
    static constexpr int kStripMode = 2;
    static constexpr int kVipButtonTag = 2599;
    static constexpr int kNoticeTag = 888;
    static constexpr int kPlayMeTag = 188;
    static constexpr int kSpotlightTag = 1000;

    // Null when the layout cannot be loaded.
    static LevelSelection* createLayer();
    // The dialog base, the top bar and the entry strip, then the map.
    bool init() override;
    std::string getClassName() const override { return "LevelSelection"; }

    bool initf();
    // Marks, markers, clouds, effects and decorations from the profile.
    void levellayerLoad();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // An open level becomes the next run's; a locked one does nothing.
    void levelSelect(int levelId);
    // The pre-run screen in place of the map.
    void nextScene();
    void onEnter() override;
    void onExit() override;

    engine::ui::ScrollView* scrollView() const;
    // The star total the map was drawn with.
    int getTotalStars() const { return totalStars_; }

private:
    // A widget named "Image_<n>" under the scroll view.
    engine::Node* markImage(int n) const;
    void raiseBoss(const char* name, int levelIndex);

    int totalStars_ = 0;
};
