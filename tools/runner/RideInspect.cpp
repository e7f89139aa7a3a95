// inspect ride: the mount screen as it is drawn, then each mount's profile values.
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "collection/RideLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Reads atlas labels alone; a node of any other class gives empty text, as null does.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node);
    return label ? label->getString() : "";
}

bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }

} // namespace

// Gives false when the running scene holds no mount screen. A screen without a panel is still
// reported, with the panel's fields false, empty or 0.
bool inspectRide(FieldWriter& out) {
    RideLayer* screen = findInRunningScene<RideLayer>();
    if (!screen) return false;
    engine::Node* panel = screen->getPanel();
    // Two ways to reach a widget: child looks up a tag among the panel's direct children, named
    // searches by widget name. Both give null without a panel, which shown and labelText accept.
    auto child = [panel](int tag) { return panel ? panel->getChildByTag(tag) : nullptr; };
    auto named = [panel](const char* name) { return panel ? engine::ui::UiHelper::findWidgetByName(panel, name) : nullptr; };
    // The scroll list is found through the screen's layout, not through the panel, so it has its
    // own null check.
    engine::Node* list = screen->getLayout() ? engine::ui::UiHelper::findWidgetByName(screen->getLayout(), "ScrollView_Role") : nullptr;
    out.field("selected", screen->getCurrentRide());
    out.field("level", labelText(child(RideLayer::TagLevel)));
    out.field("maxLevel", labelText(child(RideLayer::TagMaxLevel)));
    // Whether a label is drawn and what it says are separate fields, because the text is read from
    // hidden labels as well.
    out.field("costShown", shown(child(RideLayer::TagCost)));
    out.field("cost", labelText(child(RideLayer::TagCost)));
    out.field("priceShown", shown(named("Image_cost")));
    out.field("price", labelText(named("AtlasLabel_costlock")));
    // There is no "none" here: "coin" is also the answer when neither icon is drawn, so read it
    // together with priceShown.
    out.field("priceIcon", shown(named("Image_diamond")) ? "diamond" : "coin");
    out.field("unlockShown", shown(child(RideLayer::TagUnlock)));
    out.field("goShown", shown(child(RideLayer::TagGo)));
    out.field("equippedMark", shown(named("Image_YES")));
    out.field("levelUpShown", shown(child(RideLayer::TagLevelUp)));
    out.field("fullLevelShown", shown(child(RideLayer::TagFullLevel)));
    out.field("topLevelShown", shown(child(RideLayer::TagAtMax)));
    out.field("magnet", labelText(named("AtlasLabel_citie")));
    out.field("dropChance", labelText(child(RideLayer::TagDropChance)));
    out.field("giant", labelText(named("AtlasLabel_wudu")));
    out.field("sprint", labelText(named("AtlasLabel_chongci")));
    out.field("ladder", labelText(child(RideLayer::TagLadder)));
    float bars[6] = {};
    for (int i = 0; i < 6; ++i) {
        // Bar names count from 1: bars[0] is ProgressBar_1 and bars[5] is ProgressBar_6. The
        // joined string is a temporary that lives until the end of this statement, so the pointer
        // from c_str stays valid during the lookup.
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(named(("ProgressBar_" + std::to_string(i + 1)).c_str()));
        // A missing bar gives 0, the same as an empty one, and the list keeps its six places.
        bars[i] = bar ? bar->getPercent() : 0;
    }
    out.list("bars", bars, 6);
    // Takes the check mark found in the list by name, without telling which mount it belongs to;
    // the equipped fields below do that.
    out.field("checkShown", shown(list ? engine::ui::UiHelper::findWidgetByName(list, "Image_duihao") : nullptr));
    auto* offer = dynamic_cast<PackageLayer*>(screen->getChildByTag(RideLayer::TagOffer));
    // 0 covers both no child under the tag and a child that is not an offer.
    out.field("offer", offer ? offer->getKind() : 0);
    GamedataUI* profile = GamedataUI::getInstance();
    // Output names run from 1 to 3, but characters and mounts share one index in the profile, with
    // the mounts after the characters: mount 1 is index 3 and mount 3 is index 5.
    for (int n = 1; n <= 3; ++n) {
        const std::string i = std::to_string(n);
        out.field(i + ".locked", profile->Is_Role_Ride_Lock(n + 2));
        out.field(i + ".equipped", profile->Is_Role_Ride_Go(n + 2));
        out.field(i + ".level", profile->getRole_Ride_LV(n + 2));
    }
    return true;
}

} // namespace runner
