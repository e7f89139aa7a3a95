// inspect settings: the profile's switches, the rename count and the nickname,
// and whichever of the settings, nickname and avatar dialogs is on the screen.
#include "app/GamedataUI.h"
#include "engine/ui/TextField.h"
#include "menus/SettingLayer.h"
#include "online/NameLayer.h"
#include "online/PhotoLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

namespace runner {

namespace {

// Looks two levels down by tag. A missing root, holder or child counts as not shown. Only the
// child's own visible flag is asked, so a hidden holder doesn't change the result.
bool shownChild(engine::Node* root, int holder, int tag) {
    engine::Node* parent = root ? root->getChildByTag(holder) : nullptr;
    engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
    return child && child->isVisible();
}

} // namespace

// Returns true in every case, since the profile's values can be reported without a dialog. Each of
// the three dialogs is searched for separately and announced by its own flag; the fields that
// describe a dialog are written only when it was found, so a script should read the flag first.
bool inspectSettings(FieldWriter& out) {
    GamedataUI* profile = GamedataUI::getInstance();
    out.field("music", profile->isMusic());
    out.field("effects", profile->isYinXiao());
    out.field("renameCount", profile->getChangeNameNum());
    out.field("diamonds", profile->getDiamondNum());
    out.field("name", profile->getName());
    out.field("photo", profile->getPhotoName());
    out.field("islogin", profile->get_islogin());

    SettingLayer* dialog = findInRunningScene<SettingLayer>();
    out.field("dialog", dialog != nullptr);
    if (dialog) {
        engine::Node* layout = dialog->getLayout();
        out.field("musicOn", shownChild(layout, SettingLayer::TagMusic, SettingLayer::TagMusicOn));
        out.field("effectsOn", shownChild(layout, SettingLayer::TagEffects, SettingLayer::TagEffectsOn));
        // This reports that the hint exists under its panel, whether or not it is visible, unlike
        // the two switches above.
        out.field("hint", layout->getChildByTag(SettingLayer::TagHintPanel) &&
                              layout->getChildByTag(SettingLayer::TagHintPanel)->getChildByTag(SettingLayer::TagHint));
        // The same tagged node serves twice: as a widget for its touch state here, and below as
        // the holder of the paid look. A node that isn't a widget reads as not touchable.
        auto* rename = dynamic_cast<engine::ui::Widget*>(layout->getChildByTag(SettingLayer::TagChangeName));
        out.field("renameTouchable", rename && rename->isTouchEnabled());
        out.field("renamePaidLook", shownChild(layout, SettingLayer::TagChangeName, SettingLayer::TagRenamePaid));
        out.field("closing", dialog->isClosing());
    }
    NameLayer* name = findInRunningScene<NameLayer>();
    out.field("nameDialog", name != nullptr);
    if (name) {
        out.field("nameDialogTag", name->getTag());
        out.field("suggestion", name->getSuggestion());
        // A dialog without a text field reports an empty string, the same as a field with nothing
        // typed.
        out.field("typed", name->getTextField() ? name->getTextField()->getString() : std::string());
    }
    PhotoLayer* photo = findInRunningScene<PhotoLayer>();
    out.field("photoDialog", photo != nullptr);
    if (photo) out.field("selectedFace", photo->getSelectedFace());
    return true;
}

} // namespace runner
