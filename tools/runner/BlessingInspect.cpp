// inspect blessing: the lucky blessing of the pre-run screen (StartLayer) on
// the running hub: a draw under way, the outcome picture shown, the armature,
// and what the draws won so far for the next run.
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/StartLayer.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Writes the state of the lucky draw in two parts: what the StartLayer shows, read from its
// widgets and armature, and what the profile holds, read from GamedataUI. The screen is found as a
// child of the hub, and the hub must be the running scene, not merely set in the profile. If
// either is missing, the result is false and nothing is written.
bool inspectBlessing(FieldWriter& out) {
    GamedataUI* profile = GamedataUI::getInstance();
    HubScene* hub = profile->hubScene;
    if (!hub || engine::Director::instance().getRunningScene() != hub) return false;
    auto* screen = dynamic_cast<StartLayer*>(hub->getChildByTag(ViewStart));
    if (!screen) return false;
    out.field("drawing", screen->isBlessingDrawn());
    out.field("touchShield", hub->getChildByTag(1000) != nullptr);
    // Stays 0 when no outcome picture is visible. The loop doesn't stop at a match, so with
    // pictures 2 and 5 both visible the result is 5.
    int outcome = 0;
    engine::Node* stage = screen->widgetAt({StartLayer::TagStage});
    for (int k = 1; k <= StartLayer::kBlessingOutcomes; ++k) {
        engine::Node* image = engine::ui::UiHelper::findWidgetByName(stage, "Image_Prop" + std::to_string(k));
        if (image && image->isVisible()) outcome = k;
    }
    out.field("outcome", outcome);
    // Without the armature its three fields are left out, not written as zeros, so a reader must
    // accept their absence.
    if (engine::Node* armature = screen->getChildByTag(StartLayer::TagBlessing)) {
        out.field("armatureVisible", armature->isVisible());
        out.field("armatureX", armature->getPositionX());
        out.field("armatureY", armature->getPositionY());
    }
    if (engine::Node* buy = engine::ui::UiHelper::findWidgetByName(screen->getLayout(), "Button_Buy1")) {
        if (auto* button = dynamic_cast<engine::ui::Widget*>(buy)) out.field("buttonOn", button->isTouchEnabled());
    }
    out.field("coins", profile->getCoinNum());
    // The array index is the PropId value, so the list is in enum order.
    int props[PropMaxNum];
    for (int i = 0; i < PropMaxNum; ++i) props[i] = profile->getPropNum(static_cast<PropId>(i));
    out.list("props", props, PropMaxNum);
    out.field("scoreadd", profile->getscoreadd());
    out.field("caiguaibeishu", profile->getcaiguaibeishu());
    out.field("bonusbeishu", profile->getbonusbeishu());
    out.list("petTrial", profile->petTrial, PetMaxNum);
    out.list("roleRideTrial", profile->roleRideTrial, 4);
    return true;
}

} // namespace runner
