// inspect package: the gift-pack offer on the screen.
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"
#include "tools/runner/InspectCommands.h"

#include <cstdlib>
#include <string>

namespace runner {

namespace {

// Null in gives null out, so lookups can be nested without a check at each level.
engine::ui::Widget* widgetUnder(engine::Node* under, const std::string& name) {
    return under ? engine::ui::UiHelper::findWidgetByName(under, name) : nullptr;
}

// The number an atlas label shows. A missing widget, a widget of another class and text that does
// not start with a number all give 0, so 0 does not prove that the label exists.
int labelNumber(engine::Node* under, const std::string& name) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widgetUnder(under, name));
    return label ? std::atoi(label->getString().c_str()) : 0;
}

// None leaves the switch and shares the final return with values outside the enum, so the result
// is never null.
const char* followUpName(PackageLayer::FollowUp followUp) {
    switch (followUp) {
    case PackageLayer::FollowUp::ReliveFromFail: return "fuhuo(1)";
    case PackageLayer::FollowUp::ReliveFromTally: return "fuhuo(2)";
    case PackageLayer::FollowUp::Fly: return "fly";
    case PackageLayer::FollowUp::None: break;
    }
    return "none";
}

} // namespace

bool inspectPackage(FieldWriter& out) {
    // The server client knows the last offer built; it counts while it is on screen.
    PackageLayer* offer = HTTPManager::getInstance()->packageLayer;
    // A stored offer is not enough: one that is not running gives false, before any field is
    // written.
    if (!offer || !offer->isRunning()) return false;
    const std::string panelName = offer->getPanelShown();
    // May be null when the named panel is not found. The report goes on, and the parts that read
    // the panel fall back to zeros, empty text or left-out fields.
    engine::Node* panel = widgetUnder(offer->getRoot(), panelName);
    out.field("kind", offer->getKind());
    out.field("panel", panelName);
    // The goods counts of a chaozhi or haohua panel, by content slot.
    if (panelName == "bg_1" || panelName == "bg2") {
        int goods[6] = {};
        // The label has the same name in each slot, so the slot's own image is found first and the
        // label is searched beneath it. Slot 2 reads AtlasLabel_26 under Image_24_2; a missing
        // slot stays 0.
        for (int i = 0; i < 6; ++i) goods[i] = labelNumber(widgetUnder(panel, "Image_24_" + std::to_string(i)), "AtlasLabel_26");
        out.list("goods", goods, 6);
    }
    // The character (haohua) or pet (youya, VIP) the panel shows.
    engine::Node* figure = nullptr;
    // The panel name decides which tag is looked up: the character's on bg2, the pet's on any
    // other panel.
    if (panel) figure = panel->getChildByTag(panelName == "bg2" ? PackageLayer::TagCharacter : PackageLayer::TagPet);
    // The cast also fails on null, so a panel without an armature leaves out both fields instead
    // of writing empty ones.
    if (auto* armature = dynamic_cast<engine::Armature*>(figure)) {
        out.field("animation", armature->getArmatureName());
        out.field("movement", armature->getAnimation()->getCurrentMovementID());
    }
    if (panelName == "bg2") {
        const char* picture = "";
        // The loop does not stop at a match: if both images are visible the later name is
        // reported, and if neither is, the text stays empty.
        for (const char* name : {"Image_zengsongxiaoxia", "Image_zengsongxiaowu"}) {
            engine::ui::Widget* image = widgetUnder(panel, name);
            if (image && image->isVisible()) picture = name;
        }
        out.field("picture", picture);
    }
    if (panelName == "bg_4") {
        engine::ui::Widget* days = widgetUnder(panel, "Image_vipshengyu");
        const bool shown = days && days->isVisible();
        out.field("vipDaysShown", shown);
        // The four numbers are written just when the image is visible, so readers must look at
        // vipDaysShown before expecting vipDays.
        if (shown) {
            int values[4] = {};
            // Label names count from 1 while the array counts from 0: values[0] comes from
            // AtlasLabel_1 and values[3] from AtlasLabel_4.
            for (int i = 0; i < 4; ++i) values[i] = labelNumber(days, "AtlasLabel_" + std::to_string(i + 1));
            out.list("vipDays", values, 4);
        }
    }
    out.field("answered", offer->isAnswered());
    out.field("followUp", followUpName(offer->getFollowUp()));
    out.field("followUpPending", offer->isFollowUpPending());
    return true;
}

} // namespace runner
