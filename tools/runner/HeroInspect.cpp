// inspect hero: the hero of the running run.
#include "app/Global.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "hero/HeroPlayLayer.h"
#include "hero/Pet.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

namespace {

// Reports the hero's movement state, then the active power-ups, then the pets, and returns false
// when no hero is registered. Power-up names come from this table, indexed by buff kind, so its
// order must follow the kind numbers. A kind added without a name would leave a null entry here,
// and a string cannot be built from that.
const char* const kBuffNames[HeroBuffKindNum] = {"giant", "sprint", "magnet", "goldTouch",
                                                 "ladder", "shield", "blink", "frenzySprint"};

} // namespace

bool inspectHero(FieldWriter& out) {
    Hero* hero = Global::getInstance()->hero;
    if (!hero) return false;
    out.field("state", static_cast<int>(hero->getCurrentState()));
    out.field("x", hero->getPositionX());
    out.field("y", hero->getPositionY());
    out.field("vy", hero->getVelocity().y);
    out.field("jumpCount", hero->getJumpCount());
    out.field("jumpCountMax", hero->getJumpCountMax());
    out.field("crouch", hero->getHeroCrouch());
    out.field("isCanStand", hero->getIsCanStand());
    out.field("canStand", hero->getHeroCanStand());
    out.field("deadFly", hero->getDeadFly());
    out.field("dead", hero->getHeroDead());
    out.field("scale", hero->getScale());
    // May be null; frenzy then reads false, and a distance buff shows its full length.
    HeroPlayLayer* play = HeroPlayLayer::current();
    // Pick-ups and the frenzy.
    out.field("propsTaken", hero->getPropsTakenCount());
    out.field("lastProps", hero->getLastPropsType());
    out.field("frenzy", play && play->getCrazyBlasting());
    out.field("crazyBlastingEnd", hero->getCrazyBlastingEnd());
    const engine::RefVector<Pet>& pets = Global::getInstance()->pets;
    out.field("pets", static_cast<int>(pets.size()));
    // Each active power-up with what is left of it: seconds for a timed one,
    // metres for one limited by distance, -1 for the shield.
    for (int kind = 0; kind < HeroBuffKindNum; ++kind) {
        const HeroBuff* buff = hero->getHeroBuff(kind);
        // Inactive kinds write no field at all, so a missing name means the power-up is not
        // running.
        if (!buff || !buff->getIsBuff()) continue;
        const std::string name = std::string("buff.") + kBuffNames[kind];
        if (buff->getBuffType() == 1) {
            // Metres run since the buff's recorded start. With a start at 1000, the map at 1120
            // and a length of 300, run is 120 and 180 metres are left.
            const int run = play ? play->getMapDistance() - buff->getBuffMoveDistance() : 0;
            out.field(name + ".metresLeft", buff->getBuffDistance() - run);
        } else {
            out.field(name + ".secondsLeft", buff->getTimeLeft());
        }
    }
    // Then each pet of the run.
    for (size_t i = 0; i < pets.size(); ++i) {
        const Pet* pet = pets.at(i);
        // Numbered by place in the list; slot is the pet's own value and may differ from that
        // number.
        const std::string name = "pet." + std::to_string(i);
        out.field(name + ".kind", pet->getPetImageId());
        out.field(name + ".slot", pet->getPewId());
        out.field(name + ".slay", pet->getAttackSlay());
        out.field(name + ".x", pet->getPositionX());
        out.field(name + ".y", pet->getPositionY());
    }
    return true;
}

} // namespace runner
