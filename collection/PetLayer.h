#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Sprite;
class Touch;
}
namespace engine::ui {
class ScrollView;
}

// The pet screen (hub view 14): the ten pets in a list, the selected one's
// details and price, and the six slots that take pets into a run (four run
// slots, two fly slots). "Button_Go" unlocks the selected pet, puts it into a
// slot (through a slot dialog when its slots are full) or takes it out. It
// keeps no pet state: every frame it redraws from the profile, and every
// action writes the profile at once.
class PetLayer : public BasicLayer {
public:
    static constexpr int TagLayout = 115;
    static constexpr int TagTopLight = 116;
    // Layout children by tag.
    static constexpr int TagDetail = 5;
    static constexpr int TagGoPanel = 6;
    static constexpr int TagGoLocked = 7;
    static constexpr int TagGoIn = 8;
    static constexpr int TagGoOut = 9;
    static constexpr int TagSlots = 10;
    static constexpr int TagList = 19;
    static constexpr int TagLockCover = 39;
    static constexpr int TagArrowLeft = 40;
    static constexpr int TagArrowRight = 42;
    static constexpr int TagFirstStar = 43;
    static constexpr int TagPetAnimation = 100; // + pet id, in the detail panel
    static constexpr int TagListButton = 200;   // + pet id, in the list
    static constexpr int TagListFrame = 1000;   // in the list panel
    static constexpr int TagSlotFrame = 1001;   // in the slot panel
    static constexpr int TagDetailEffect = 1002;
    // What the screen opens on itself.
    static constexpr int TagSlotDialog = 100;
    static constexpr int TagOffer = 1000;
    static constexpr int TagYouyaOffer = 200;
    // The short-balance offer: haohua while the server client is online, else chaozhi.
    static constexpr int OfferKind = 41;
    static constexpr int VipOfferKind = 50;
    static constexpr int YouyaOfferKind = 21;
    // The menu guide.
    static constexpr int TagTeach1 = 1002;
    static constexpr int TagTeach2 = 1003;
    static constexpr int TagTeach3 = 1004;
    static constexpr int TagGuidePicture = 100000;
    static constexpr int TagGuideLabel = 500;

    // The unlock price of each pet in coins (pets 0 and 1) or diamonds; pets
    // 3 and 5 are only had through their offers (0).
    static constexpr int kPrices[10] = {3000, 5000, 60, 0, 50, 0, 120, 120, 140, 150};

    ~PetLayer() override;
    // Null when the initialisation fails.
    static PetLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "PetLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch);

    bool initf(float);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // Puts currentPet into a slot, or opens the slot dialog when its slots are full.
    void setGo();
    // The redraw.
    void SetGoButton();
    void Setstar();
    void SetlockUI(int pet);
    void SetCasePhoto();
    void SetAN(int pet);
    void loadingAN();
    void nexscene() {}

    // The pet's list: false the run slots, true the fly slots (pets 6 to 9 by BOSS_TYPE).
    static bool inFlyList(int pet);

    int getCurrentPet() const { return currentPet; }
    engine::ui::Widget* getLayout() const { return layout; }
    engine::ui::ScrollView* getPetList() const { return petList; }
    // Child tag of the layout, and one of its children.
    engine::Node* child(int tag) const;
    engine::Node* child(int tag, int childTag) const;
    // The button of slot i of the run (fly = false) or fly list.
    engine::ui::Widget* slotButton(bool fly, int slot) const;
    engine::ui::Widget* listButton(int pet) const;
    // The menu guide's step shown (0 none, 1 to 3).
    int getGuideStep() const { return guideStep; }

private:
    void goAction();
    void takeOut(int pet);
    void openOffer(int kind, int z, int tag);
    void guideStart();
    void guideStep2();
    void guideStep3();
    void setGuideText(const char* text);
    engine::ui::Widget* named(const char* name) const;
    engine::ui::Widget* returnButton() const;

    engine::ui::Widget* layout = nullptr;
    engine::ui::ScrollView* petList = nullptr;
    int petStars[10] = {2, 2, 3, 5, 3, 5, 4, 4, 5, 5};
    int currentPet = 0;
    int guideStep = 0;
};
