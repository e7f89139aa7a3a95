#pragma once

#include "collection/PetSlotDialog.h"

#include <string>

// The pet screen's the fly-slot dialog: a pet 4 or 5 swapped into one of the two full fly slots.
class PetChangeFlyLayer : public PetSlotDialog {
public:
    static constexpr const char* LayoutFile = "PetLayer_FlyUI_1.json";

    // Null when the initialisation fails (the layout cannot be loaded).
    static PetChangeFlyLayer* createLayer(int pet);
    PetChangeFlyLayer();
    std::string getClassName() const override { return "PetChangeFlyLayer"; }
};
