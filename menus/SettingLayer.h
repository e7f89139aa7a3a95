#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The settings dialog: the music and sound-effect switches and the way to a
// new competition nickname. The first rename after the first naming is free,
// every later one costs RenamePrice diamonds; without them a gift-pack offer
// opens instead. The title's side menu adds it at z-order 2 with tag 100.
class SettingLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    // Direct children of the layout.
    static constexpr int TagMusic = 14;
    static constexpr int TagMusicOn = 15;
    static constexpr int TagMusicOff = 16;
    static constexpr int TagEffects = 44;
    static constexpr int TagEffectsOn = 47;
    static constexpr int TagEffectsOff = 49;
    static constexpr int TagChangeName = 61;
    static constexpr int TagRenameFree = 109;
    static constexpr int TagRenamePaid = 110;
    static constexpr int TagHintPanel = 4;
    static constexpr int TagHint = 100;
    // Buttons with the pressed-scale feedback.
    static constexpr int TagOK = 60;
    // What the dialog adds to its own parent.
    static constexpr int TagNameDialog = 113;
    static constexpr int TagOffer = 111;
    static constexpr int RenamePrice = 20;

    // Null when the layout cannot be loaded.
    static SettingLayer* createLayer();
    // The engine layer's own initialisation: the dialog takes no key events.
    bool init() override;
    std::string getClassName() const override { return "SettingLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Every touch that reaches the dialog stays with it.
    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag = false) override;

    // Builds the dialog from "SettingLayerUI_1.json"; false when it is missing.
    bool initf();
    // Shows the switches and the rename button as the profile has them.
    void loadfile();
    // The nickname dialog on the dialog's parent, then the dialog goes.
    void GoNameLayer();
    void removeSelf() override;

    engine::ui::Widget* getLayout() const { return layout; }
    // The dialog is on its way out (OK or a rename pressed); no button closes
    // or charges a second time.
    bool isClosing() const { return closing; }

private:
    void close(void (SettingLayer::*then)());
    void rename();

    engine::ui::Widget* layout = nullptr;
    bool closing = false;
};
