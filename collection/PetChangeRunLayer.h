#pragma once

#include "collection/PetSlotDialog.h"

#include <string>

// The pet screen's the run-slot dialog: a pet 0 to 3 swapped into one of the four full run slots.
class PetChangeRunLayer : public PetSlotDialog {
public:
    static constexpr const char* LayoutFile = "PetLayer_RunUI_1.json";

    // Null when the initialisation fails (the layout cannot be loaded).
    static PetChangeRunLayer* createLayer(int pet);
    PetChangeRunLayer();
    std::string getClassName() const override { return "PetChangeRunLayer"; }
};
