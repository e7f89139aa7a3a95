#pragma once

#include "app/BasicLayer.h"

#include <string>

// The entry strip to the character, mount and pet screens, mode 1 on the
// pre-run screen, 2 on the level map. Each button is gated by progress (the
// pets by a clear of level 1, characters and mounts by a clear of level 3); a
// locked one opens a message dialog instead. On the level map the strip also
// shows the star total, the settings button and a shop button that opens a
// pack offer. Moving on records where the player came from in returnScreen.
class RoPeRiUI : public BasicLayer {
public:
    static constexpr int TagLayout = 102;
    static constexpr int TagExtras = 69;
    static constexpr int TagSettingsButton = 68;
    static constexpr int TagShopButton = 73;
    // What the strip adds to its parent.
    static constexpr int TagSetting = 100;
    static constexpr int TagOffer = 200;
    static constexpr int TagMessage = 1022;
    static constexpr int OfferKind = 45;

    // Null when the initialisation fails (the layout cannot be loaded).
    static RoPeRiUI* createLayer(int mode);
    bool init(int mode);
    std::string getClassName() const override { return "RoPeRiUI"; }
    void onEnter() override;
    void onExit() override;

    bool initf(int mode);
    void Reload();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // 1 the character screen, 2 the mount screen, 3 the pet screen, in place
    // of the host.
    void NextScene(int kind);
    // The stars of the 30 adventure levels.
    int countstarnum();

    int getMode() const { return mode_; }
    engine::ui::Widget* getLayout() const { return layout_; }

private:
    // Through the mode's move: on the next frame in mode 1, at once in mode 2.
    void moveOn(int kind);
    void openMessage(int kind);

    int mode_ = 0;
    engine::ui::Widget* layout_ = nullptr;
};
