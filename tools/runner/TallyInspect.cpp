// inspect tally: the competition tally of the running competition run.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "run/GameScene.h"
#include "runui/AccountLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

namespace {

// Reads atlas labels only; a null node or any other class gives an empty string.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node);
    return label ? label->getString() : "";
}

// Passes null through, so lookups can be nested and a gap at any level comes out as null at the
// end.
engine::Node* child(engine::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

} // namespace

// Takes the scene from Global instead of searching the tree. The tally must be a direct child
// under the fail view's tag and also be an AccountLayer; another view under that tag makes this
// return false.
bool inspectTally(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    auto* tally = scene ? dynamic_cast<AccountLayer*>(scene->getChildByTag(GameScene::TagFailView)) : nullptr;
    if (!tally) return false;
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* root = tally->getRoot();
    out.field("barValue", tally->getBarValue());
    out.field("fuhuo", profile->getfuhuo());
    out.field("price", AccountLayer::eachFuhuocost());
    out.field("coinsPaid", tally->getCoinsPaid());
    engine::Node* panel = root ? root->getChildByTag(6) : nullptr;
    // Only the panel's own visible flag counts here. The score below is read even while the panel
    // is hidden.
    out.field("panelShown", panel && panel->isVisible());
    out.field("score", labelText(panel ? panel->getChildByTag(18) : nullptr));
    engine::Node* best = child(child(root, "Image_Case"), "Image_Greast");
    out.field("newBest", best && best->isVisible());
    out.field("coinnum", labelText(child(child(root, "Image_distance"), "AtlasLabel_coinnum")));
    out.field("distance", labelText(child(child(root, "Image_distance"), "AtlasLabel_distance")));
    auto* offer = dynamic_cast<PackageLayer*>(tally->getChildByTag(AccountLayer::TagOffer));
    // 0 stands for no offer dialog on the tally.
    out.field("offer", offer ? offer->getKind() : 0);
    out.field("closing", tally->isClosing());
    return true;
}

} // namespace runner
