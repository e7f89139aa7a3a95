#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The avatar dialog before the first competition: eight avatar buttons and a
// selection mark; OK stores the chosen avatar and, once the window has closed,
// opens the nickname dialog on the dialog's parent.
class PhotoLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    static constexpr int TagMark = 41;
    // The nickname dialog it opens on its parent.
    static constexpr int TagNameDialog = 114;
    static constexpr int NameDialogZ = 2;

    // Null when the layout cannot be loaded.
    static PhotoLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "PhotoLayer"; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Every touch stays with the dialog.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag = false) override;

    // Opens the nickname dialog on the dialog's parent.
    void nexscene();
    // The end of the closing animation: the nickname dialog first, then the
    // avatar dialog goes. Opens the nickname dialog only once.
    void removeSelf() override;

    int getSelectedFace() const { return selectedFace; }
    engine::ui::Widget* getLayout() const { return layout; }

private:
    engine::ui::Widget* layout = nullptr;
    int selectedFace = 0;
    bool confirmed = false;
    bool nameOpened = false;
};
