// inspect notice: the announcement offer on the screen (the last page built
// in tree order): its page, which picture shows, its pet and glow, and
// whether it is sliding away.
#include "engine/armature/Armature.h"
#include "engine/ui/UiHelper.h"
#include "menus/NoticeLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

namespace runner {

namespace {

// Doesn't stop at a hit: each later page overwrites the one before, so the last in tree order
// remains. The caller must start with a null pointer, which is left as it is when there is no
// page.
void lastNotice(engine::Node* node, NoticeLayer*& found) {
    if (!node) return;
    if (auto* hit = dynamic_cast<NoticeLayer*>(node)) found = hit;
    for (engine::Node* child : node->getChildren()) lastNotice(child, found);
}

bool shown(engine::Node* root, const char* name) {
    engine::Node* n = engine::ui::UiHelper::findWidgetByName(root, name);
    return n && n->isVisible();
}

} // namespace

bool inspectNotice(FieldWriter& out) {
    NoticeLayer* notice = nullptr;
    lastNotice(engine::Director::instance().getRunningScene(), notice);
    if (!notice) return false;
    engine::Node* root = notice->getLayout();
    out.field("tag", notice->getTag());
    out.field("z", notice->getLocalZOrder());
    // The parent's class tells where the page was attached; without a parent it is an empty text.
    out.field("parent", notice->getParent() ? notice->getParent()->getClassName() : std::string());
    out.field("page", notice->getPage());
    out.field("Image_BG1", shown(root, "Image_BG1"));
    out.field("Image_BG2", shown(root, "Image_BG2"));
    engine::Node* holder = root ? root->getChildByTag(NoticeLayer::kPetHolderTag) : nullptr;
    // The pet is reached in two steps by tag, first the holder and then the armature in it. If
    // either is missing, the field is an empty text; otherwise it names the movement now playing.
    auto* pet = holder ? dynamic_cast<engine::Armature*>(holder->getChildByTag(NoticeLayer::kPetTag)) : nullptr;
    out.field("pet", pet ? pet->getAnimation()->getCurrentMovementID() : std::string());
    // Page 1 has its own button, and any other page number uses the second one.
    engine::Node* button = engine::ui::UiHelper::findWidgetByName(
        root, notice->getPage() == 1 ? "Button_GONGGAO1" : "Button_GONGGAO2");
    // The glow counts as on when its node hangs under the button, whether or not it is visible.
    out.field("glow", button != nullptr && button->getChildByTag(NoticeLayer::kGlowTag) != nullptr);
    out.field("layoutY", root ? root->getPositionY() : 0.0f);
    out.field("closing", notice->isClosing());
    return true;
}

} // namespace runner
