// inspect boss: the boss of the running boss level.
#include "app/Global.h"
#include "engine/armature/Armature.h"
#include "engine/ui/LoadingBar.h"
#include "hero/Boss.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

// Takes a snapshot of the boss held by Global: its placement and collision box, movement and
// health, then the progress of its drops and shots. It only reads from the boss, and returns false
// with nothing written when there is none. The armature, health bar and attack armature may each
// be null, and their fields then get default values.
bool inspectBoss(FieldWriter& out) {
    const Boss* boss = Global::getInstance()->boss;
    if (!boss) return false;
    const engine::Rect box = boss->getBlockCollision();
    const engine::Armature* body = boss->getArmature();
    const engine::ui::LoadingBar* bar = boss->getHpBar();
    out.field("kind", boss->getBossImageId());
    // Without an armature the field is still written, as an empty string, so the list of fields
    // doesn't change.
    out.field("movement", body ? body->getAnimation()->getCurrentMovementID() : std::string());
    out.field("x", boss->getPositionX());
    out.field("y", boss->getPositionY());
    out.field("boxX", box.origin.x);
    out.field("boxY", box.origin.y);
    out.field("boxWidth", box.size.width);
    out.field("boxHeight", box.size.height);
    out.field("state", static_cast<int>(boss->getBossState()));
    out.field("velocityY", boss->getVelocity().y);
    out.field("gravity", boss->getGravity());
    out.field("hp", boss->getHp());
    out.field("maxHp", boss->getMaxHp());
    out.field("dead", boss->getDead());
    out.field("hit", boss->getIsHit());
    out.field("visible", boss->isVisible());
    out.field("hidden", boss->getRewardHidden());
    // A missing bar reads as not visible at 0 percent, just like a hidden bar that is empty.
    out.field("barVisible", bar && bar->isVisible());
    out.field("barPercent", bar ? bar->getPercent() : 0.0f);
    out.field("drained", boss->getDrained());
    out.field("dropTile", boss->getDropTile());
    out.field("dropsDone", boss->getDropsDone());
    out.field("dropsInBatch", boss->getDropsInBatch());
    out.field("bulletKind", boss->getBulletKind());
    out.field("shotsDone", boss->getShotsDone());
    out.field("shotsInBatch", boss->getShotsInBatch());
    out.field("attackShown", boss->getAttackArmature() && boss->getAttackArmature()->isVisible());
    return true;
}

} // namespace runner
