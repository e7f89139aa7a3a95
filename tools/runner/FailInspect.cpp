// inspect fail: the fail screen of the running adventure run.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "run/GameScene.h"
#include "runui/FailLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

namespace {

// Reads the fail screen's state from three places: the FailLayer itself, the player's profile and
// the labels found in the layout. It returns false with nothing written when there is no scene or
// its fail view is not a FailLayer. Helpers turn a missing label into an empty string and a
// missing offer into 0.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node);
    return label ? label->getString() : "";
}

// The holder must not be null; inspectFail passes the fail layer it has already checked.
int offerKind(engine::Node* holder, int tag) {
    auto* offer = dynamic_cast<PackageLayer*>(holder->getChildByTag(tag));
    return offer ? offer->getKind() : 0;
}

} // namespace

bool inspectFail(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    // The cast matters because another kind of screen under the same tag must not be read as a
    // FailLayer.
    auto* fail = scene ? dynamic_cast<FailLayer*>(scene->getChildByTag(GameScene::TagFailView)) : nullptr;
    if (!fail) return false;
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* root = fail->getRoot();
    out.field("barValue", fail->getBarValue());
    out.field("fuhuo", profile->getfuhuo());
    out.field("price", FailLayer::eachFuhuocost());
    out.field("free", FailLayer::isFreeRevive());
    out.field("failNum", profile->FailNUM());
    // The label sits two levels down, under child 9 and then 14. Each level is tested before the
    // next is asked, and a null result prints as an empty string.
    engine::Node* distance = root && root->getChildByTag(9) ? root->getChildByTag(9)->getChildByTag(14) : nullptr;
    out.field("distanceLeft", labelText(distance));
    engine::Node* price = root && root->getChildByTag(7) ? root->getChildByTag(7)->getChildByTag(16) : nullptr;
    out.field("priceLabel", labelText(price));
    engine::ui::Widget* freeMark = engine::ui::UiHelper::findWidgetByName(root, "Image_mianfeifuhuo");
    out.field("freeMark", freeMark && freeMark->isVisible());
    out.field("countdownOffer", offerKind(fail, FailLayer::TagCountdownOffer));
    out.field("shortageOffer", offerKind(fail, FailLayer::TagShortageOffer));
    return true;
}

} // namespace runner
