#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class TouchListener;
}

// The one message dialog of the menus. The kind (NoConnectKind) picks its
// text, which of its two panels shows and what happens once it closes.
class NoConnectLayer : public BasicLayer {
public:
    enum NoConnectKind {
        NoNetwork = 1,
        NoMatchRunning = 2,
        JoinMatch = 3,
        PetScreenLocked = 4,
        OfflineAtStart = 5,
        VipDaily = 6,
        RoleRideOpened = 7,
        RoleRideLocked = 8,
        NewVersion = 9,
        MatchLocked = 10,
        MatchFreeOfLives = 11,
        VipDailyHub = 12,
        MatchOpened = 13,
    };
    // Layout tags: the message panel, its text and the part only the new-version question shows.
    static constexpr int kMessagePanelTag = 4;
    static constexpr int kTextTag = 5;
    static constexpr int kQuestionTag = 22;
    // The VIP daily reward in diamonds.
    static constexpr int kVipDailyDiamonds = 50;

    // Null when the layout cannot be loaded.
    static NoConnectLayer* createLayer(int kind);
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init(int kind);
    std::string getClassName() const override { return "NoConnectLayer"; }

    bool initf(float);
    void onEnter() override;
    void onExit() override;
    // Fills the dialog for its kind.
    void reload();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // Runs the kind's follow-up once, then closes the dialog.
    void removeSelf() override;
    // The follow-up of the kind.
    void nexscene();

    int getKind() const { return kind_; }
    // The text the message panel shows.
    std::string messageText() const;

private:
    int kind_ = 0;
    // Set by the first close, so a second tap during the closing animation
    // neither repeats the follow-up nor the reward.
    bool closing_ = false;
    engine::RefPtr<engine::TouchListener> swallow_;
};
