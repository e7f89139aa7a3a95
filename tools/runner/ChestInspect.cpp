// inspect chest: the treasure chest of a chest-target run, while the run lasts.
#include "app/Global.h"
#include "engine/armature/Armature.h"
#include "hero/Box.h"
#include "run/GameLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

// Reports in two stages: first the run's chest distance and whether the chest was added, then the
// chest itself if it is a child of the play layer. Without a play layer it returns false and
// writes nothing. The chest's armature and its grab effect are optional, and their fields fall
// back to defaults.
bool inspectChest(FieldWriter& out) {
    Global* global = Global::getInstance();
    const GameLayer* play = global->gameLayer;
    if (!play) return false;
    out.field("BoxDis", global->getBoxDis());
    out.field("boxAdded", play->getBoxAdded());
    const auto* box = dynamic_cast<const Box*>(play->getChildByTag(GameLayer::TagBox));
    out.field("present", box != nullptr);
    // A run with no chest on the layer is still a valid answer, so this returns true with
    // "present" false and no further fields.
    if (!box) return true;
    const engine::Rect hit = box->getBlockCollision();
    const engine::Armature* body = box->getBoxArmature();
    // The effect is a child of the chest, not of the play layer, so it can be looked up only once
    // the chest is known to exist.
    const auto* effect = dynamic_cast<const engine::Armature*>(box->getChildByTag(Box::kGrabEffectTag));
    out.field("x", box->getPositionX());
    out.field("y", box->getPositionY());
    out.field("boxX", hit.origin.x);
    out.field("boxY", hit.origin.y);
    out.field("boxWidth", hit.size.width);
    out.field("boxHeight", hit.size.height);
    out.field("state", static_cast<int>(box->getBoxState()));
    out.field("velocityY", box->getVelocity().y);
    out.field("gravity", box->getGravity());
    out.field("approaching", box->getApproaching());
    out.field("retreating", box->getRetreating());
    out.field("retreatsDone", box->getRetreatsDone());
    out.field("retreatsAllowed", box->getRetreatsAllowed());
    out.field("grabbed", box->getGrabbed());
    out.field("visible", box->isVisible());
    out.field("movement", body ? body->getAnimation()->getCurrentMovementID() : std::string());
    // False both when the effect doesn't exist and when it exists but is hidden; grabMovement is
    // empty only in the first case or when no movement is named.
    out.field("grabShown", effect && effect->isVisible());
    out.field("grabMovement", effect ? effect->getAnimation()->getCurrentMovementID() : std::string());
    return true;
}

} // namespace runner
