// inspect lottery, clear and rankup: the screens of a cleared level on the hub.
#include "app/GamedataUI.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "runui/AddRankLayer.h"
#include "runui/PassReward.h"
#include "runui/WinLayer.h"
#include "tools/runner/InspectCommands.h"

#include <cstdlib>
#include <string>

namespace runner {

namespace {

// Reports on three screens that sit as tagged children of the running scene. Each inspect function
// looks up its own screen through this template, which gives null when no scene runs, the tag is
// absent or the child is of another type; the function then returns false with nothing written.
// Otherwise it mixes values from the screen's getters with text and visibility read from its
// widgets, using the two helpers below.
template <class T>
T* onHub(int tag) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? dynamic_cast<T*>(scene->getChildByTag(tag)) : nullptr;
}

// Tries the widget as an AtlasLabel, then as a Label. A null parent, an unknown name or another
// kind of widget gives an empty string, so callers can pass a root without testing it.
std::string labelText(engine::Node* under, const std::string& name) {
    engine::ui::Widget* w = under ? engine::ui::UiHelper::findWidgetByName(under, name) : nullptr;
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(w)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(w)) return label->getString();
    return "";
}

// Treats a null node as not shown, so lookup results can be passed straight in.
bool shown(engine::Node* node) { return node && node->isVisible(); }

} // namespace

bool inspectLottery(FieldWriter& out) {
    PassReward* lottery = onHub<PassReward>(PassReward::TagLottery);
    if (!lottery) return false;
    int kinds[4], prices[4];
    for (int i = 0; i < 4; ++i) {
        kinds[i] = lottery->getChestKind(i);
        prices[i] = lottery->getChestPrice(i);
    }
    out.field("openedChest", lottery->getOpenedChest());
    out.list("chestKind", kinds, 4);
    out.list("chestPrice", prices, 4);
    out.field("allTotal", lottery->getAllTotal());
    // This price is parsed from the label's text, not asked of the lottery. A text of "120" gives
    // 120, while a missing label or text without a leading number gives 0.
    out.field("allPrice", std::atoi(labelText(lottery->getRoot(), "AtlasLabel_dazhejiage").c_str()));
    out.field("prizeAmount", lottery->getPrizeAmount());
    out.field("message", labelText(lottery->getRoot(), "Label_99"));
    out.field("offer", lottery->getChildByTag(PassReward::TagOffer) != nullptr);
    out.field("closing", lottery->isClosing());
    return true;
}

bool inspectClear(FieldWriter& out) {
    WinLayer* clear = onHub<WinLayer>(WinLayer::TagWin);
    if (!clear) return false;
    engine::Node* root = clear->getRoot();
    // Both stars are searched for under this panel, so without a root or a panel they are reported
    // as not shown.
    engine::Node* panel = root ? root->getChildByTag(WinLayer::TagResultPanel) : nullptr;
    out.field("starCount", clear->getStarCount());
    out.field("scoreStar", shown(panel ? engine::ui::UiHelper::findWidgetByTag(panel, WinLayer::TagScoreStar) : nullptr));
    out.field("missionStar", shown(panel ? engine::ui::UiHelper::findWidgetByTag(panel, WinLayer::TagMissionStar) : nullptr));
    out.field("coins", clear->getPaidCoins());
    // The two top values are written as the label's text, not as numbers, and are empty if the
    // label isn't found.
    out.field("topScore", labelText(root, "AtlasLabel_Topscore"));
    out.field("topCoin", labelText(root, "AtlasLabel_Topcoin"));
    out.field("fireworkCount", clear->getFireworkCount());
    out.field("leaving", clear->isLeaving());
    return true;
}

bool inspectRankup(FieldWriter& out) {
    AddRankLayer* rankUp = onHub<AddRankLayer>(AddRankLayer::TagRankUp);
    if (!rankUp) return false;
    out.field("elapsed", static_cast<double>(rankUp->getElapsed()));
    out.field("shownExceed", rankUp->getShownExceed());
    // Comes from the profile, while shownExceed above is the screen's own value, so the two can
    // differ.
    out.field("levelExceed", GamedataUI::getInstance()->levelExceed);
    auto* rise = dynamic_cast<engine::Armature*>(rankUp->getChildByTag(AddRankLayer::TagAnimation));
    // A missing armature leaves the bone null too, which makes the avatar empty.
    engine::Bone* block = rise ? rise->getBone("block") : nullptr;
    out.field("avatar", block ? block->getDisplayImage() : std::string());
    // The count is looked up as a child of the armature, not of the screen.
    out.field("label", rise && rise->getChildByTag(AddRankLayer::TagCount) != nullptr);
    out.field("leaving", rankUp->isLeaving());
    return true;
}

} // namespace runner
