#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
namespace ui {
class TextField;
}
} // namespace engine

// The nickname dialog: suggests a nickname made of a given name and a number,
// lets the player type another (at most MaxNameLength characters), and on OK
// stores it, counts the naming and sends it with the avatar to the game
// server. OK is the only way out. Nothing is stored before OK, so a dialog
// that goes away any other way leaves the old nickname as it was.
class NameLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    // The text field: child TagField of the layout's child TagFieldHolder.
    static constexpr int TagFieldHolder = 1;
    static constexpr int TagField = 11;
    static constexpr int MaxNameLength = 6;

    // Null when the layout cannot be loaded.
    static NameLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "NameLayer"; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Every touch stays with the dialog.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag = false) override;

    // The suggestion, the field's placeholder and length, and the avatar.
    void settext();

    // What OK stores when nothing usable is typed.
    const std::string& getSuggestion() const { return suggestion; }
    engine::ui::TextField* getTextField() const { return textField; }
    engine::ui::Widget* getLayout() const { return layout; }
    bool isConfirmed() const { return confirmed; }

    // A typed nickname the game may store and send: valid UTF-8, from 1 to
    // MaxNameLength characters.
    static bool isUsableName(const std::string& name);

private:
    engine::ui::Widget* layout = nullptr;
    engine::ui::TextField* textField = nullptr;
    std::string suggestion;
    bool confirmed = false;
};
