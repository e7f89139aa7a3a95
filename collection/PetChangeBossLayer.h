#pragma once

#include "collection/PetSlotDialog.h"

#include <string>

// The pet screen's the dialog for pets 6 to 9: swapped into any of the six full slots; the list it goes into is kept in BOSS_TYPE, so a later take-out empties the right one.
class PetChangeBossLayer : public PetSlotDialog {
public:
    static constexpr const char* LayoutFile = "PetLaye_BossUI_1.json";

    // Null when the initialisation fails (the layout cannot be loaded).
    static PetChangeBossLayer* createLayer(int pet);
    PetChangeBossLayer();
    std::string getClassName() const override { return "PetChangeBossLayer"; }
};
