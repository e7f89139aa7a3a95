// inspect pets: the run's pets, in the order they joined.
#include "app/Global.h"
#include "hero/Pet.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Needs a game layer, though the pets themselves are held by Global. With a layer and no pets it
// writes petCount 0 and returns true.
bool inspectPets(FieldWriter& out) {
    Global* global = Global::getInstance();
    if (!global->gameLayer) return false;
    out.field("petCount", static_cast<int>(global->pets.size()));
    for (size_t i = 0; i < global->pets.size(); ++i) {
        const Pet* pet = global->pets.at(i);
        // The prefix is the pet's place in the list, not its kind or slot, so the same pet can get
        // another number when the list changes.
        const std::string at = std::to_string(i) + ".";
        out.field(at + "kind", pet->getPetImageId());
        out.field(at + "slot", pet->getPewId());
        out.field(at + "x", pet->getPositionX());
        out.field(at + "y", pet->getPositionY());
        // The state goes out as the enum's number, so reordering the enum changes the output.
        out.field(at + "state", static_cast<int>(pet->getPetState()));
        out.field(at + "vy", pet->getVelocity().y);
        out.field(at + "gravity", pet->getGravity());
        out.field(at + "slay", pet->getAttackSlay());
        out.field(at + "slayTimeLeft", pet->getSlayTimeLeft());
        out.field(at + "leaving", pet->getLeaving());
    }
    return true;
}

} // namespace runner
