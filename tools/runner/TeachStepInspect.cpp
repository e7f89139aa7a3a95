// inspect teachstep: the run's tutorial step, the overlays the run scene shows
// for it, what the step waits for, and the frenzy guide.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/armature/Armature.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UiHelper.h"
#include "run/GameScene.h"
#include "runui/GameUiLayer.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

namespace {

// The control a waiting step is released by.
const char* waitsFor(int index) {
    // The answer comes from the step number alone, not from the state of the buttons: 3 gives
    // "Button_up", 5 and above give "touch", and 0 or less gives "none".
    if (index == 1) return "Button_down";
    if (index >= 2 && index <= 4) return "Button_up";
    if (index >= 5) return "touch";
    return "none";
}

// A null node or one that isn't an ImageView gives an empty string.
std::string imageOf(engine::Node* node) {
    auto* image = dynamic_cast<engine::ui::ImageView*>(node);
    return image ? image->getImage() : std::string();
}

} // namespace

// Needs only the run scene, and returns false without one. Overlays are direct children of the
// scene found by tag, while the button states come from the HUD, a separate pointer in Global that
// may be null.
bool inspectTeachStep(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    if (!scene) return false;
    const int index = scene->getTeachLvIndex();
    out.field("teachLv", scene->getTeachLv());
    out.field("teachLvIndex", index);
    out.field("waitsFor", waitsFor(index));
    out.field("paused", scene->getGamePause());
    engine::Node* picture = scene->getChildByTag(GameScene::TagTeachSprite);
    out.field("picture", imageOf(picture));
    engine::Armature* pet = nullptr;
    // The pet is expected as the picture's first child. The emptiness test has to come first, as
    // front() on an empty container is undefined.
    if (picture && !picture->getChildren().empty()) pet = dynamic_cast<engine::Armature*>(picture->getChildren().front());
    out.field("petMovement", pet ? pet->getAnimation()->getCurrentMovementID() : std::string());
    engine::Node* down = scene->getChildByTag(GameScene::TagTeachDownHint);
    engine::Node* up = scene->getChildByTag(GameScene::TagTeachUpHint);
    // The down hint takes precedence: if both hints were present, only its image and position
    // would be reported. The choice is repeated in the next line so that the position belongs to
    // the same node.
    out.field("hint", down ? imageOf(down) : imageOf(up));
    engine::Node* hint = down ? down : up;
    out.field("hintX", hint ? hint->getPosition().x : 0.0);
    out.field("hintY", hint ? hint->getPosition().y : 0.0);
    engine::Node* arrow = scene->getChildByTag(GameScene::TagTeachArrow);
    // Without an arrow both coordinates are 0.0, which could also be a real position, so this flag
    // tells the two cases apart.
    out.field("arrow", arrow != nullptr);
    out.field("arrowX", arrow ? arrow->getPosition().x : 0.0);
    out.field("arrowY", arrow ? arrow->getPosition().y : 0.0);
    engine::Node* dimmer = scene->getChildByTag(GameScene::TagTeachDimmer);
    // -1 means no dimmer; 0 means one that is fully transparent.
    out.field("dimmer", dimmer ? static_cast<int>(dimmer->getOpacity()) : -1);
    GameUiLayer* hud = Global::getInstance()->gameUiLayer;
    // False can mean a disabled widget, a missing widget or no HUD at all; the same goes for the
    // visibility check below.
    auto enabled = [hud](const char* name) {
        auto* w = hud ? engine::ui::UiHelper::findWidgetByName(hud, name) : nullptr;
        return w && w->isTouchEnabled();
    };
    auto visible = [hud](const char* name) {
        auto* w = hud ? engine::ui::UiHelper::findWidgetByName(hud, name) : nullptr;
        return w && w->isVisible();
    };
    out.field("upEnabled", enabled("Button_up"));
    out.field("downEnabled", enabled("Button_down"));
    out.field("imageUp", visible("Image_up"));
    out.field("imageDown", visible("Image_down"));
    // 0 is also the answer when there is no HUD to ask.
    out.field("teachTouches", hud ? hud->getTeachTouchCount() : 0);
    auto* guide = dynamic_cast<engine::Armature*>(scene->getChildByTag(GameScene::TagCrazyGuide));
    out.field("crazyGuide", guide ? guide->getAnimation()->getCurrentMovementID() : std::string());
    out.field("baozouNum", GamedataUI::getInstance()->getBaozouNum());
    return true;
}

} // namespace runner
