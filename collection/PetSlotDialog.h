#pragma once

#include "app/BasicLayer.h"

#include <string>
#include <vector>

namespace engine {
class Touch;
}

// What the three pet slot dialogs share: the incoming pet, the slots of the
// full list(s) with their pets' portraits, a frame on the chosen slot, and
// OK, which swaps the incoming pet into the chosen slot (the pet there leaves
// the slots), or cancel. The counters of filled slots never change here: one
// pet leaves the list and one enters it.
class PetSlotDialog : public BasicLayer {
public:
    static constexpr int TagBackdrop = 1;
    static constexpr int TagSlots = 128;
    static constexpr int TagFrame = 1000;
    static constexpr int BackdropOpacity = 230;

    ~PetSlotDialog() override;
    bool init(int pet);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    bool initf(float);
    void reload();
    void nexscene() {}

    int getNewPet() const { return newPet; }
    int getChosenSlot() const { return chosenSlot; }
    bool getChosenFly() const { return chosenFly; }
    engine::ui::Widget* getLayout() const { return layout; }
    // OK or cancel was pressed: the dialog is closing and takes no more choices.
    bool isClosing() const { return closing; }

protected:
    struct SlotButton {
        const char* name;
        bool fly;
        engine::Vec2 frameOffset;
    };
    // firstFly: the list OK swaps into while no slot button was pressed.
    PetSlotDialog(const char* layoutFile, std::vector<SlotButton> buttons, bool firstFly, bool setsBossType);

    int newPet = 0;
    int chosenSlot = 0;
    bool chosenFly = false;
    engine::ui::Widget* layout = nullptr;

private:
    void swap();
    void close();

    const char* layoutFile_;
    std::vector<SlotButton> buttons_;
    bool setsBossType_;
    bool closing = false;
};
