// inspect bullets: the bullet container of the running run, then each bullet
// in child order.
#include "app/Global.h"
#include "engine/armature/Armature.h"
#include "hero/Bullet.h"
#include "hero/GameBullet.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Writes the number of bullets, then a numbered group of fields for each, in the order the
// container returns them. It returns false only when there is no container; an empty one gives a
// bulletCount of 0 and true.
bool inspectBullets(FieldWriter& out) {
    const GameBullet* layer = Global::getInstance()->gameBullet;
    if (!layer) return false;
    // The vector is a local copy, but the bullets in it are only borrowed.
    const std::vector<Bullet*> bullets = layer->getBullets();
    out.field("bulletCount", static_cast<int>(bullets.size()));
    int i = 0;
    for (const Bullet* b : bullets) {
        // The index is raised after use, so the first bullet's fields start with "0." and the
        // second's with "1.".
        const std::string at = std::to_string(i++) + ".";
        const engine::Rect box = b->getArmatrueBlockBox();
        const engine::Armature* shown = b->getArmature();
        out.field(at + "kind", b->getBulletId());
        out.field(at + "armature", shown ? shown->getArmatureName() : std::string());
        out.field(at + "x", b->getPositionX());
        out.field(at + "y", b->getPositionY());
        out.field(at + "boxX", box.origin.x);
        out.field(at + "boxY", box.origin.y);
        out.field(at + "boxWidth", box.size.width);
        out.field(at + "boxHeight", box.size.height);
        out.field(at + "atk", b->getBulletAtk());
        out.field(at + "blown", b->getIsBulletBlow());
        out.field(at + "warning", b->getIsWarning());
        out.field(at + "visible", b->isVisible());
        out.field(at + "scale", b->getScale());
        // Rotation is taken from the armature, while the scale above is the bullet's own. With no
        // armature it is 0.
        out.field(at + "rotation", shown ? shown->getRotation() : 0.0f);
    }
    return true;
}

} // namespace runner
