// inspect shop: the shop on the running hub, with the balances it sells from.
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "collection/ShopLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

constexpr int kTopBarTags[] = {113, 114, 1155, 1166, 1177, 1188};

// Accepts both label classes. A null node or one of another class gives an empty string, because
// dynamic_cast of null is null; callers can therefore pass a lookup's result straight in.
std::string labelText(engine::Node* node) {
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
    return "";
}

} // namespace

// Without a shop in the running scene it returns false before any field is written.
bool inspectShop(FieldWriter& out) {
    ShopLayer* shop = findInRunningScene<ShopLayer>();
    if (!shop) return false;
    engine::ui::Widget* root = shop->getRoot();
    auto named = [root](const std::string& name) {
        return root ? engine::ui::UiHelper::findWidgetByName(root, name) : nullptr;
    };
    out.field("kind", shop->getShopFrom());
    // Later matches overwrite earlier ones: if children 113 and 1166 were both present, 1166 would
    // be reported. -1 means that none of the listed tags was found.
    int barTag = -1;
    for (int tag : kTopBarTags) {
        if (shop->getChildByTag(tag)) barTag = tag;
    }
    out.field("topBarTag", barTag);
    auto* offer = dynamic_cast<PackageLayer*>(shop->getChildByTag(ShopLayer::TagOffer));
    out.field("offer", offer ? offer->getKind() : 0);
    out.field("tip", shop->getLastTip());
    engine::Node* tip = named("Image_Tip");
    // Opacity is tested as well as visibility, because a tip can be visible in the tree and still
    // be faded out completely at opacity 0.
    out.field("tipShown", tip != nullptr && tip->isVisibleInTree() && tip->getOpacity() > 0);
    out.field("tipText", labelText(named("Label_Tip")));
    engine::ui::ScrollView* row = shop->getScrollView();
    out.field("scrollX", row ? row->getInnerContainerPosition().x : 0.0f);
    engine::Node* chaozhi = named("Button_Shop_buychaozhi");
    engine::Node* box = chaozhi ? engine::ui::UiHelper::findWidgetByName(chaozhi, "Image_64") : nullptr;
    std::string goods;
    // The six slots keep their places, so a missing slot or label leaves an empty entry. With "10"
    // in slot 0 and "5" in slot 2 alone, the result is "10,,5,,,". When the box itself isn't found
    // the loop never starts and the text is empty, without commas.
    for (int i = 0; i < 6 && box; ++i) {
        engine::Node* slot = engine::ui::UiHelper::findWidgetByName(box, "Image_85_" + std::to_string(i));
        if (i) goods += ',';
        goods += labelText(slot ? engine::ui::UiHelper::findWidgetByName(slot, "AtlasLabel_87") : nullptr);
    }
    out.field("chaozhiGoods", goods);
    GamedataUI* profile = GamedataUI::getInstance();
    out.field("diamonds", profile->getDiamondNum());
    out.field("coins", profile->getCoinNum());
    out.field("lives", profile->getLifeNum());
    out.field("shownDiamonds", profile->shownDiamonds);
    out.field("pet5Locked", profile->getPetLock(5));
    return true;
}

} // namespace runner
