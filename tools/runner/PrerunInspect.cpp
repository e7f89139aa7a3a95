// inspect prerun: the pre-run screen shown on the hub: the run it is for, the
// chosen character, mount and pets, the item rows with their prices and
// counts, the bonuses it shows, its toast, and a start waiting for the run.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "menus/StartLayer.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

namespace {

// Empty text stands for a missing label, a widget of another class or a label that is empty.
std::string atlasText(engine::Node* root, const char* name) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(root, name));
    return label ? label->getString() : std::string();
}

// The first of the three characters or mounts from that id that is chosen, or -1.
int firstChosen(GamedataUI* profile, int first) {
    // Tries three consecutive ids and stops at the first chosen one: from 3 it asks for 3, 4 and
    // 5. Characters and mounts can share it because both are looked up through the same profile
    // call.
    for (int id = first; id < first + 3; ++id) {
        if (profile->Is_Role_Ride_Go(id)) return id;
    }
    return -1;
}

} // namespace

bool inspectPrerun(FieldWriter& out) {
    GamedataUI* profile = GamedataUI::getInstance();
    HubScene* hub = profile->hubScene;
    // The profile's hub pointer must also be the running scene, so a hub that is set but not
    // running gives false.
    if (!hub || engine::Director::instance().getRunningScene() != hub) return false;
    // The tag finds the child and the cast checks its class; another view under that tag counts as
    // no pre-run screen.
    auto* screen = dynamic_cast<StartLayer*>(hub->getChildByTag(ViewStart));
    if (!screen) return false;
    Global* global = Global::getInstance();
    engine::Node* root = screen->getLayout();

    out.field("LevelId", global->getLevelId());
    out.field("GameMode", global->getGameMode());
    out.field("matchMode", profile->matchMode);
    out.field("teachGuide", profile->teachGuide);
    out.field("lives", profile->getLifeNum());
    out.field("coins", profile->getCoinNum());
    out.field("diamonds", profile->getDiamondNum());
    // The same helper runs twice, from the first character's id and from the first mount's id; -1
    // means none of the three is chosen.
    out.field("role", firstChosen(profile, Role1));
    out.field("ride", firstChosen(profile, Ride1));
    int run[RunPetSlotNum];
    int fly[FlyPetSlotNum];
    for (int i = 0; i < RunPetSlotNum; ++i) run[i] = profile->getPetRunCase(i);
    for (int i = 0; i < FlyPetSlotNum; ++i) fly[i] = profile->getPetFlyCase(i);
    out.list("petRun", run, RunPetSlotNum);
    out.list("petFly", fly, FlyPetSlotNum);
    // The two bonuses are read as drawn, while the totalbufftime fields below come from the
    // profile, so a label that was not refreshed shows up as a difference.
    out.field("scoreBonus", atlasText(root, "AtlasLabel_defenjiacheng"));
    out.field("coinBonus", atlasText(root, "AtlasLabel_jibijicheng"));
    // Fetched once, so both percentages come from the same result.
    const BuffTime total = profile->gettotalbufftime();
    out.field("totalbufftime.scorePercent", total.scorePercent);
    out.field("totalbufftime.coinPercent", total.coinPercent);
    engine::ui::Widget* tip = engine::ui::UiHelper::findWidgetByName(root, "Image_Tip");
    auto* tipText = dynamic_cast<engine::ui::Label*>(engine::ui::UiHelper::findWidgetByName(tip, "Label_Tip"));
    // The text is written even while the toast is hidden, so an old message may still be here;
    // toastVisible tells whether its image is visible.
    out.field("toast", tipText ? tipText->getString() : std::string());
    out.field("toastVisible", tip && tip->isVisible());
    auto* offer = dynamic_cast<PackageLayer*>(screen->getChildByTag(StartLayer::TagOffer));
    // No offer is -1 here, while the pet, mount and character reports use 0 for it.
    out.field("offer", offer ? offer->getKind() : -1);
    out.field("recommend", screen->getChildByTag(StartLayer::TagRecommend) != nullptr);
    out.field("startPending", screen->isStartPending());
    // Just the presence of a child with this tag on the hub counts, not its class or visibility.
    out.field("touchShield", hub->getChildByTag(1000) != nullptr);
    out.field("scrollOffset", screen->getScrollOffset());
    int i = 0;
    // Rows are numbered by their place in kPropItems, so reordering that table renumbers the
    // output. The button and prop fields tell which item a row is.
    for (const StartLayer::PropItem& item : StartLayer::kPropItems) {
        const std::string p = std::to_string(i++) + ".";
        out.field(p + "button", item.button);
        out.field(p + "prop", static_cast<int>(item.prop));
        out.field(p + "price", item.price);
        out.field(p + "currency", item.diamonds ? "diamonds" : "coins");
        // The count held in the profile; "shown" below is the text drawn in the row's label, so
        // the two can be compared.
        out.field(p + "count", profile->getPropNum(item.prop));
        out.field(p + "carried", StartLayer::carries(item.prop));
        // The label is reached in two steps: a path of tags from the list panel down to the
        // label's holder, then a search by name beneath it.
        out.field(p + "shown",
                  atlasText(screen->widgetAt({StartLayer::TagListPanel, StartLayer::TagListScroll, item.row, item.inner,
                                              item.labelHolder}),
                            item.label));
    }
    return true;
}

} // namespace runner
