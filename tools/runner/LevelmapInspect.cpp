// inspect levelmap: the level map of the running scene, then each level's
// lock and stars as the map drew them from the profile.
#include "app/GamedataUI.h"
#include "engine/ui/ScrollView.h"
#include "menus/LevelSelection.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

bool inspectLevelmap(FieldWriter& out) {
    LevelSelection* map = findInRunningScene<LevelSelection>();
    if (!map) return false;
    out.field("totalStars", map->getTotalStars());
    if (engine::ui::ScrollView* scroll = map->scrollView()) {
        out.field("scrollX", scroll->getInnerContainerPosition().x);
        for (const char* cloud : {"Image_Cloud1", "Image_Cloud2"}) {
            engine::Node* node = scroll->getChildByName(cloud);
            out.field(cloud, node && node->isVisible());
        }
    }
    GamedataUI* profile = GamedataUI::getInstance();
    for (int level = 1; level <= 30; ++level) {
        const std::string at = std::to_string(level - 1) + ".";
        out.field(at + "open", profile->getLv_lock(level - 1));
        out.field(at + "stars", profile->getMapLvStarNum(level - 1));
    }
    return true;
}

} // namespace runner
