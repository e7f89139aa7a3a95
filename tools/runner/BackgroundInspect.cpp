// inspect background: the run scene's parallax background, then each of its
// pictures in tag order.
#include "app/Global.h"
#include "run/BackgroundLayer.h"
#include "run/GameScene.h"
#include "tools/runner/InspectCommands.h"

#include <algorithm>
#include <vector>

namespace runner {

// Reaches the background through the scene held by Global and writes its variant and pause flag,
// then one numbered group of fields per child picture. With no scene, or no BackgroundLayer under
// the expected tag, it returns false before writing anything.
bool inspectBackground(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    auto* background = scene ? dynamic_cast<BackgroundLayer*>(scene->getChildByTag(GameScene::TagBackground)) : nullptr;
    if (!background) return false;
    out.field("bgVariant", background->getBgVariant());
    out.field("paused", background->getBackgroundPause());
    std::vector<engine::Node*> pictures(background->getChildren().begin(), background->getChildren().end());
    // Only the copied pointer list is sorted, so the layer's own child order is untouched.
    // Pictures with equal tags keep their child order.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->getTag() < b->getTag(); });
    out.field("pictures", static_cast<int>(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const engine::Node* picture = pictures[i];
        // The index is the place after sorting, so the lowest tag is written as "0.tag", "0.layer"
        // and so on.
        const std::string at = std::to_string(i) + ".";
        out.field(at + "tag", picture->getTag());
        out.field(at + "layer", BackgroundLayer::layerOfTag(picture->getTag()));
        out.field(at + "x", picture->getPositionX());
        out.field(at + "y", picture->getPositionY());
        out.field(at + "width", picture->getBoundingBox().size.width);
    }
    return true;
}

} // namespace runner
