// inspect help: the help dialog (HelpLayer) on the screen: its layout's
// place, the scroll of its text and the follower bar.
#include "engine/ui/ScrollView.h"
#include "menus/HelpLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

namespace runner {

bool inspectHelp(FieldWriter& out) {
    HelpLayer* help = findInRunningScene<HelpLayer>();
    if (!help) return false;
    out.field("tag", help->getTag());
    out.field("z", help->getLocalZOrder());
    if (engine::Node* root = help->getLayout()) out.field("layoutY", root->getPositionY());
    if (engine::ui::ScrollView* scroll = help->getScrollView()) {
        out.field("innerY", scroll->getInnerContainerPosition().y);
        out.field("clipping", scroll->isClippingEnabled());
    }
    out.field("barStartY", help->getBarStartY());
    if (engine::Node* bar = help->getBar()) out.field("barY", bar->getPositionY());
    return true;
}

} // namespace runner
