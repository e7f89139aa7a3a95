// inspect dailyreward: the daily login reward (FirstLandLayer) on the screen:
// the day it shows, where the today marker stands and which days are stamped.
#include "engine/ui/UiHelper.h"
#include "menus/FirstLandLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

// Finds the dialog in the running scene and reports its place, the marker, the stamps and the x of
// each day's box. It returns false with nothing written when the dialog is not there. Widgets that
// cannot be found are reported as zero, so the set of fields stays the same.
bool inspectDailyreward(FieldWriter& out) {
    FirstLandLayer* dialog = findInRunningScene<FirstLandLayer>();
    if (!dialog) return false;
    engine::Node* root = dialog->getLayout();
    out.field("tag", dialog->getTag());
    out.field("z", dialog->getLocalZOrder());
    out.field("day", dialog->getDay());
    engine::Node* marker = root ? root->getChildByTag(FirstLandLayer::kMarkerTag) : nullptr;
    out.field("markerX", marker ? marker->getPositionX() : 0.0f);
    out.field("markerY", marker ? marker->getPositionY() : 0.0f);
    // One entry fewer than the days: stamps are looked up for 1 to kDays - 1, and stamps[0]
    // belongs to the first.
    int stamps[FirstLandLayer::kDays - 1];
    for (int c = 1; c < FirstLandLayer::kDays; ++c) {
        engine::Node* stamp = engine::ui::UiHelper::findWidgetByName(root, "Image_yilingqu" + std::to_string(c));
        stamps[c - 1] = stamp && stamp->isVisible() ? 1 : 0;
    }
    out.list("stamps", stamps, FirstLandLayer::kDays - 1);
    for (int d = 1; d <= FirstLandLayer::kDays; ++d) {
        engine::Node* box = engine::ui::UiHelper::findWidgetByName(root, "Image_xiaocase" + std::to_string(d));
        // Widget names count from 1 but the fields from 0, so Image_xiaocase1 is written as 0.x.
        out.field(std::to_string(d - 1) + ".x", box ? box->getPositionX() : 0.0f);
    }
    return true;
}

} // namespace runner
