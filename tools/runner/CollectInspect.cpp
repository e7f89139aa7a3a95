// inspect collect: a defeated boss being collected as a pet on screen.
#include "app/Global.h"
#include "engine/armature/Armature.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

namespace {

// Looks up the pieces of the collect scene by tag and writes the same small set of fields for each
// under its own prefix. The pieces hang under two parents, the play layer and the scene, so both
// must exist or the command returns false with nothing written. A missing piece gives only its
// present field, set to false.
void armatureFields(FieldWriter& out, const std::string& name, const engine::Node* node) {
    const auto* armature = dynamic_cast<const engine::Armature*>(node);
    out.field(name + ".present", node != nullptr);
    if (!node) return;
    // A node that is there but is not an Armature still reports its place and scale; only the
    // armature and movement names are left empty.
    out.field(name + ".armature", armature ? armature->getArmatureName() : std::string());
    out.field(name + ".movement", armature ? armature->getAnimation()->getCurrentMovementID() : std::string());
    out.field(name + ".x", node->getPositionX());
    out.field(name + ".y", node->getPositionY());
    out.field(name + ".scale", node->getScale());
}

} // namespace

bool inspectCollect(FieldWriter& out) {
    Global* global = Global::getInstance();
    const GameLayer* play = global->gameLayer;
    const GameScene* scene = global->gameScene;
    if (!play || !scene) return false;
    out.field("collectBoss", play->getCollectBoss());
    armatureFields(out, "dimmer", play->getChildByTag(GameLayer::TagCollectDimmer));
    armatureFields(out, "defeat", play->getChildByTag(GameLayer::TagCollectDefeat));
    // From here on the pieces are children of the scene, though their tags are declared in
    // GameLayer; searching the play layer would not reach them.
    armatureFields(out, "background", scene->getChildByTag(GameLayer::TagCollectBackground));
    armatureFields(out, "opening", scene->getChildByTag(GameLayer::TagCollectOpening));
    armatureFields(out, "boss", scene->getChildByTag(GameLayer::TagCollectBoss));
    armatureFields(out, "pet", scene->getChildByTag(GameLayer::TagCollectPet));
    armatureFields(out, "animation", scene->getChildByTag(GameLayer::TagCollectAnimation));
    return true;
}

} // namespace runner
