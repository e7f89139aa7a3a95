// inspect about: the about dialog (AboutLayer) on the screen.
#include "menus/AboutLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

namespace runner {

bool inspectAbout(FieldWriter& out) {
    AboutLayer* about = findInRunningScene<AboutLayer>();
    if (!about) return false;
    out.field("tag", about->getTag());
    out.field("z", about->getLocalZOrder());
    if (engine::Node* root = about->getLayout()) out.field("layoutY", root->getPositionY());
    return true;
}

} // namespace runner
