// inspect strip: the entry strip to the collection screens on the running hub.
#include "app/GamedataUI.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "menus/RoPeRiUI.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Asks for visibility through the tree, so a visible widget under a hidden parent counts as not
// shown, as does a null one.
bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }

} // namespace

// Returns false with no field written when the running scene holds no strip. Once a strip is
// found, missing widgets don't stop the report: they read as false or as an empty string.
bool inspectStrip(FieldWriter& out) {
    RoPeRiUI* strip = findInRunningScene<RoPeRiUI>();
    if (!strip) return false;
    engine::ui::Widget* layout = strip->getLayout();
    auto named = [layout](const char* name) {
        return layout ? engine::ui::UiHelper::findWidgetByName(layout, name) : nullptr;
    };
    // The lock image has the same name under each button, so the search starts at the button.
    // Searching from the layout couldn't tell whose lock was found.
    auto lock = [&named](const char* button) {
        engine::Node* b = named(button);
        return shown(b ? engine::ui::UiHelper::findWidgetByName(b, "Image_suo") : nullptr);
    };
    out.field("mode", strip->getMode());
    out.field("host", strip->getParent() ? strip->getParent()->getClassName() : std::string());
    out.field("roleLock", lock("Button_Role"));
    out.field("rideLock", lock("Button_Ride"));
    out.field("petLock", lock("Button_Pet"));
    out.field("extrasShown", shown(layout ? layout->getChildByTag(RoPeRiUI::TagExtras) : nullptr));
    auto* stars = dynamic_cast<engine::ui::AtlasLabel*>(named("AtlasLabel_starnum"));
    out.field("stars", stars ? stars->getString() : std::string());
    out.field("returnScreen", GamedataUI::getInstance()->returnScreen);
    return true;
}

} // namespace runner
