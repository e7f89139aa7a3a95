// inspect hud: what the run's HUD shows now, and its flags.
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"
#include "run/GameLayer.h"
#include "runui/GameUiLayer.h"
#include "runui/PauseLayer.h"
#include "tools/runner/InspectCommands.h"

#include <cstdlib>

namespace runner {

namespace {

// Accepts a null root and gives null back, so a panel that is missing reads the same as a widget
// that is missing. This lets inspectHud pass its two panels on without testing them first.
engine::ui::Widget* find(engine::Node* root, const char* name) {
    return root ? engine::ui::UiHelper::findWidgetByName(root, name) : nullptr;
}

// The cast yields null both for a missing widget and for one of another type, and either way the
// field prints as null. A label's value goes out as text, not as a number, so a label reading 120
// prints in quotes as "120".
void number(FieldWriter& out, const std::string& field, engine::Node* root, const char* name) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(find(root, name));
    if (!label) {
        out.entry(field, nullptr);
        return;
    }
    out.field(field, label->getString());
}

// A missing widget prints false, just like a hidden one. This asks the node for its own flag and
// doesn't walk up the parents, so it doesn't prove that the widget can be seen on the screen.
void visible(FieldWriter& out, const std::string& field, engine::Node* root, const char* name) {
    engine::Node* node = find(root, name);
    out.field(field, node != nullptr && node->isVisible());
}

// The index of the first visible picture of a list, or -1.
int shownOf(engine::Node* root, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Node* node = find(root, names[i]);
        if (node && node->isVisible()) return i;
    }
    return -1;
}

} // namespace

// The false return comes before the first field, so a missing HUD adds no lines to the answer.
// Once past it, the same set of fields is written on each call: an absent widget, panel or dialog
// turns into null, false, 0 or -1 and doesn't drop its line.
bool inspectHud(FieldWriter& out) {
    GameUiLayer* hud = Global::getInstance()->gameUiLayer;
    if (!hud) return false;
    engine::Node* bottom = hud->getChildByTag(GameUiLayer::TagBottom);
    engine::Node* top = hud->getChildByTag(GameUiLayer::TagTop);

    // Competition: distance and score; adventure: score, target score,
    // mission progress and amount.
    number(out, "distance", top, "AtlasLabel_num01");
    number(out, "score", top, "AtlasLabel_num02");
    number(out, "adventureScore", top, "AtlasLabel_num03");
    number(out, "targetScore", top, "AtlasLabel_num04");
    number(out, "missionProgress", top, "AtlasLabel_num05");
    number(out, "missionTarget", top, "AtlasLabel_num06");
    visible(out, "scoreDone", top, "Image_wancheng1");
    visible(out, "missionDone", top, "Image_wancheng2");
    out.field("missionImage", shownOf(top, GameUiLayer::kMissionImages, GameUiLayer::kMissionImageCount));
    visible(out, "badgeAdventure", top, "Image_maoxian");
    visible(out, "badgeMatch", top, "Image_zhengbasai");
    // Looked up once for two fields. Opacity 0 alone can't tell a missing tip from a fully
    // transparent one; bonusTip true beside it means that the tip exists.
    engine::Node* tishi = find(top, "Image_tishi");
    out.field("bonusTip", tishi != nullptr && tishi->isVisible());
    out.field("bonusTipOpacity", tishi ? static_cast<int>(tishi->getOpacity()) : 0);
    number(out, "scorePercent", top, "AtlasLabel_defenTS");
    number(out, "coinPercent", top, "AtlasLabel_jiabiTS");

    // The percentage is written as a number, while barLabel below is the text drawn beside it, so
    // the two can be compared. A missing bar prints null, which keeps it apart from a bar at 0.
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find(bottom, "ProgressBar_10"));
    if (bar) {
        out.field("bar", bar->getPercent());
    } else {
        out.entry("bar", nullptr);
    }
    number(out, "barLabel", bottom, "AtlasLabel_num_percent");
    visible(out, "barBack", bottom, "Image_progressBar_bg");
    visible(out, "percentSign", bottom, "Image_percent");
    visible(out, "distanceRemind", bottom, "Image_distanceRemind");
    number(out, "remind", bottom, "AtlasLabel_num_Remind");
    visible(out, "sprintButton", bottom, "Button_sprint");
    visible(out, "sprintTip", bottom, "Image_SprintTS");

    // The item tip picture showing (-1 none) and the chest tip.
    out.field("itemTip", hud->getShownTip());
    visible(out, "chestTip", top, "Image_ZBXtishi");

    out.field("freeFont", hud->getFreeFont());
    // Tests that the child exists, not that it is visible.
    out.field("freeLabel", hud->getChildByTag(GameUiLayer::TagFreeFont) != nullptr);
    out.field("uiRewardLevel", hud->getUiRewardLevel());
    // The bonus stage's way out, and its fade (the play layer's tag 19; -1 before the first).
    out.field("leavingRewardLevel", hud->isLeavingRewardLevel());
    GameLayer* play = Global::getInstance()->gameLayer;
    // With no play layer there is no fade to look for, and both cases print -1. A 0 therefore
    // means that a fade node exists and is fully transparent.
    engine::Node* fade = play ? play->getChildByTag(GameLayer::TagRewardFade) : nullptr;
    out.field("rewardFade", fade ? static_cast<int>(fade->getOpacity()) : -1);
    out.field("buySuccessFlyDeductDiamond", hud->getBuySuccessFlyDeductDiamond());
    out.field("paused", hud->isPausedByHud());
    // The exit dialog is a child of the pause layer, so exitDialog can be true only when
    // pauseDialog is. The null test must stay first in that condition, because the lookup goes
    // through the pause pointer.
    auto* pause = dynamic_cast<PauseLayer*>(hud->getChildByTag(GameUiLayer::TagPause));
    out.field("pauseDialog", pause != nullptr);
    out.field("exitDialog", pause != nullptr && pause->getChildByTag(PauseLayer::TagExit) != nullptr);
    // Kind 0 is printed when no PackageLayer hangs under this tag.
    auto* offer = dynamic_cast<PackageLayer*>(hud->getChildByTag(GameUiLayer::TagPackage));
    out.field("offerKind", offer ? offer->getKind() : 0);
    out.field("freeFlyDialog", hud->getChildByTag(GameUiLayer::TagFreeFly) != nullptr);
    return true;
}

} // namespace runner
