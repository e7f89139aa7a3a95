// inspect recommend: the recommendation pop-up on the running hub, with the
// profile values that carry it from one pop-up to the next.
#include "app/GamedataUI.h"
#include "collection/GameFailRecommend.h"
#include "collection/PackageLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Handles both label classes, since the pop-up's text and its price may be of different ones. Null
// gives empty text.
std::string labelText(engine::Node* node) {
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
    return "";
}

bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }

} // namespace

// Gives false when the running scene holds no such pop-up. A pop-up without a root still gets a
// full report, with false flags and empty texts for its widgets.
bool inspectRecommend(FieldWriter& out) {
    GameFailRecommend* popup = findInRunningScene<GameFailRecommend>();
    if (!popup) return false;
    engine::ui::Widget* root = popup->getRoot();
    // Keeps the null check on the root in one place. It returns a Widget rather than a plain Node,
    // which the isTouchEnabled calls below need.
    auto named = [root](const char* name) { return root ? engine::ui::UiHelper::findWidgetByName(root, name) : nullptr; };
    out.field("kind", popup->getKind());
    // The class name of the node the pop-up hangs on, or empty text when it has no parent.
    out.field("host", popup->getParent() ? popup->getParent()->getClassName() : std::string());
    out.field("tag", popup->getTag());
    out.field("row", popup->getShownRow());
    out.field("buttonUp", static_cast<int>(popup->getButtonUp()));
    out.field("itemPanel", shown(named("Panel_1")));
    out.field("packPanel", shown(named("Panel_2")));
    out.field("text", labelText(named("Label_Dis")));
    out.field("price", labelText(named("AtlasLabel_Diamond_Num")));
    auto* open = named("Button_Open");
    auto* buy = named("Button_Buy");
    // A missing button reads as false, just like one with touch switched off.
    out.field("openTouch", open != nullptr && open->isTouchEnabled());
    out.field("buyTouch", buy != nullptr && buy->isTouchEnabled());
    out.field("boughtMark", shown(named("Image_Button_Buy_No_Touch")));
    engine::Node* host = popup->getParent();
    // The offer is looked up on the pop-up's parent, not on the pop-up, so it is a sibling;
    // without a parent there is none to find.
    auto* offer = host ? dynamic_cast<PackageLayer*>(host->getChildByTag(GameFailRecommend::TagOffer)) : nullptr;
    // Written as 0 when there is no offer under the tag.
    out.field("offer", offer ? offer->getKind() : 0);
    GamedataUI* profile = GamedataUI::getInstance();
    // These values belong to the profile, not to the pop-up, and so outlast it.
    out.field("recommendIndex", profile->recommendIndex);
    out.field("newRecommend", profile->newRecommend);
    out.field("diamonds", profile->getDiamondNum());
    return true;
}

} // namespace runner
