// inspect teach: the tutorial question or the tutorial-finish dialog on the screen.
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "runui/TeachFinish.h"
#include "runui/TeachTip.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

namespace {

// The question sits on the level map in the hub, the finish dialog on the hub.
constexpr int kMaxDepth = 3;

// Searches depth first, testing each child before its own children; the starting node itself isn't
// tested. Starting at depth 0, calls go down to depth 3, so nodes up to four levels below the
// scene are looked at. The static_cast relies on both dialog classes deriving from BasicLayer.
BasicLayer* findDialog(engine::Node* node, int depth) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<TeachTip*>(child) || dynamic_cast<TeachFinish*>(child)) return static_cast<BasicLayer*>(child);
        if (depth < kMaxDepth) {
            if (BasicLayer* found = findDialog(child, depth + 1)) return found;
        }
    }
    return nullptr;
}

} // namespace

bool inspectTeach(FieldWriter& out) {
    BasicLayer* dialog = findDialog(engine::Director::instance().getRunningScene(), 0);
    if (!dialog) return false;
    // Exactly one of these two is non-null, because findDialog returns no other class. That is why
    // finish can be used without a check wherever tip is null.
    auto* tip = dynamic_cast<TeachTip*>(dialog);
    auto* finish = dynamic_cast<TeachFinish*>(dialog);
    engine::Node* root = dialog->getChildByName(tip ? "Panel_teachtip" : "Panel_teachfinish");
    engine::Node* dimmer = dialog->getChildByTag(tip ? TeachTip::TagDimmer : TeachFinish::TagDimmer);
    out.field("dialog", dialog->getClassName());
    out.field("z", dialog->getLocalZOrder());
    out.field("tag", dialog->getTag());
    // -1 marks a missing dimmer, since 0 is a real opacity.
    out.field("dimmer", dimmer ? static_cast<int>(dimmer->getOpacity()) : -1);
    out.field("rootY", root ? root->getPosition().y : 0.0);
    out.field("rootScale", root ? root->getScale() : 0.0);
    // The question keeps its figure in a holder under the root, while the finish dialog has it
    // directly under the root. Both are then looked up by the same figure tag.
    engine::Node* figureParent = root;
    if (tip && root) figureParent = root->getChildByTag(TeachTip::TagFigureHolder);
    auto* figure = figureParent ? dynamic_cast<engine::Armature*>(figureParent->getChildByTag(TeachTip::TagFigure)) : nullptr;
    out.field("figure", figure ? figure->getAnimation()->getCurrentMovementID() : std::string());
    out.field("leaving", tip ? tip->isLeaving() : finish->isLeaving());
    return true;
}

} // namespace runner
