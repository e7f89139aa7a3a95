// inspect role: the character screen's frame and panel as they are drawn, then
// each character's profile values.
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "collection/RoleLayer.h"
#include "collection/SelectRolebgUI.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Empty text stands for null, for a node of another class and for an empty label.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node);
    return label ? label->getString() : "";
}

// Null counts as not shown, so lookup results can be passed in without a check.
bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }

} // namespace

// Gives false when the running scene holds no character screen. Without a panel or its case the
// panel's fields are still written, as false, empty text or 0.
bool inspectRole(FieldWriter& out) {
    RoleLayer* screen = findInRunningScene<RoleLayer>();
    if (!screen) return false;
    SelectRolebgUI* panel = screen->getPanel();
    // The widgets are searched in the panel's case, not in the panel itself, so either of the two
    // may be the missing one.
    engine::Node* box = panel ? panel->getCase() : nullptr;
    // Looks up direct children of the case by tag; named below searches by widget name instead.
    // Both pass on a missing case as null.
    auto child = [box](int tag) { return box ? box->getChildByTag(tag) : nullptr; };
    auto named = [box](const char* name) { return box ? engine::ui::UiHelper::findWidgetByName(box, name) : nullptr; };
    // The scroll list belongs to the screen's layout and not to the case, so it is still found
    // when the panel is missing.
    engine::Node* list = screen->getLayout() ? engine::ui::UiHelper::findWidgetByName(screen->getLayout(), "ScrollView_Role") : nullptr;
    // Taken from the currentrole variable, while the mount report asks its screen for the
    // selection.
    out.field("selected", currentrole);
    out.field("level", labelText(child(SelectRolebgUI::TagLevel)));
    out.field("maxLevel", labelText(child(SelectRolebgUI::TagMaxLevel)));
    // The flag tells whether the cost is drawn; the text on the next line is read even while it is
    // hidden.
    out.field("costShown", shown(child(SelectRolebgUI::TagCost)));
    out.field("cost", labelText(child(SelectRolebgUI::TagCost)));
    out.field("priceShown", shown(named("Image_CoinCostLock")));
    out.field("price", labelText(named("AtlasLabel_lockcost")));
    out.field("unlockShown", shown(child(SelectRolebgUI::TagUnlock)));
    out.field("goShown", shown(child(SelectRolebgUI::TagGo)));
    out.field("equippedMark", shown(named("Image_GoYes")));
    out.field("levelUpShown", shown(child(SelectRolebgUI::TagLevelUp)));
    out.field("fullLevelShown", shown(child(SelectRolebgUI::TagFullLevel)));
    out.field("topLevelShown", shown(child(SelectRolebgUI::TagAtMax)));
    out.field("magnet", labelText(named("AtlasLabel_citie")));
    out.field("dropChance", labelText(child(SelectRolebgUI::TagDropChance)));
    out.field("giant", labelText(named("AtlasLabel_wudu")));
    out.field("sprint", labelText(named("AtlasLabel_chongci")));
    // Found by widget name here, while the mount report finds its ladder label by tag.
    out.field("ladder", labelText(named("AtlasLabel_futi")));
    float bars[6] = {};
    for (int i = 0; i < 6; ++i) {
        // The array counts from 0 and the names from 1, so i = 0 reads ProgressBar_1 and i = 5
        // reads ProgressBar_6.
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(named(("ProgressBar_" + std::to_string(i + 1)).c_str()));
        // A missing bar, or a widget that is not a LoadingBar, counts as 0.
        bars[i] = bar ? bar->getPercent() : 0;
    }
    out.list("bars", bars, 6);
    // Tells just whether the mark found in the list is drawn, not which character carries it.
    out.field("checkShown", shown(list ? engine::ui::UiHelper::findWidgetByName(list, "Image_duihao") : nullptr));
    // The frame's layout shares the offer's tag, so the offer is found by its class.
    int offerKind = 0;
    // Goes through the screen's direct children to the end, so with two offers the later child's
    // kind is reported; without any it stays 0.
    for (engine::Node* node : screen->getChildren()) {
        if (auto* offer = dynamic_cast<PackageLayer*>(node)) offerKind = offer->getKind();
    }
    out.field("offer", offerKind);
    GamedataUI* profile = GamedataUI::getInstance();
    // Output names run from 1 to 3 while the profile's index starts at 0: character 1 is index 0
    // and character 3 is index 2. The mounts follow at 3 to 5, so a wrong offset would silently
    // report a mount.
    for (int n = 1; n <= 3; ++n) {
        const std::string i = std::to_string(n);
        out.field(i + ".locked", profile->Is_Role_Ride_Lock(n - 1));
        out.field(i + ".equipped", profile->Is_Role_Ride_Go(n - 1));
        out.field(i + ".level", profile->getRole_Ride_LV(n - 1));
    }
    return true;
}

} // namespace runner
