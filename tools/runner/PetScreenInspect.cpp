// inspect petscreen: the pet screen as it is drawn (the selection, the Go
// panel, the price, what it has opened), then its slots and each pet's lock
// and slot state from the profile.
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "collection/PetLayer.h"
#include "collection/PetSlotDialog.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Takes null as not shown, which lets the results of failed lookups be passed in directly.
bool shown(const engine::Node* node) { return node && node->isVisibleInTree(); }

// Passes null on, so nested calls end in null when one level is missing.
engine::Node* named(engine::Node* under, const std::string& name) {
    return under ? engine::ui::UiHelper::findWidgetByName(under, name) : nullptr;
}

// Tries the two label classes in turn. Null or a node of another class gives empty text, which
// looks the same as a label that is empty.
std::string text(engine::Node* node) {
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
    return "";
}

} // namespace

// Gives false when the running scene holds no pet screen. After that check the report always runs
// to its end: missing widgets turn into false, empty text, "none" or -1.
bool inspectPetscreen(FieldWriter& out) {
    PetLayer* screen = findInRunningScene<PetLayer>();
    if (!screen) return false;
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* detail = screen->child(PetLayer::TagDetail);
    out.field("selected", screen->getCurrentPet());
    // The first button shown decides, in the order locked, out, in; "none" means that none of the
    // three is shown.
    const char* go = shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoLocked)) ? "unlock"
                     : shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoOut)) ? "go"
                     : shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoIn))  ? "takeOut"
                                                                                       : "none";
    out.field("goShows", go);
    out.field("lockCover", shown(screen->child(PetLayer::TagDetail, PetLayer::TagLockCover)));
    int stars = 0;
    // The five stars have consecutive tags from TagFirstStar, and each one shown adds 1: three
    // shown stars give 3.
    for (int i = 0; i < 5; ++i) stars += shown(screen->child(PetLayer::TagDetail, PetLayer::TagFirstStar + i)) ? 1 : 0;
    out.field("stars", stars);
    out.field("name", text(named(detail, "Label_Petname")));
    out.field("kind", text(named(detail, "Label_pettype")));
    out.field("ability", text(named(detail, "Label_buff")));
    int animation = -1;
    // Each pet's animation has its own tag, TagPetAnimation plus the pet id. The scan runs through
    // all ids, so the highest visible one is reported, or -1 if there is none.
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        if (shown(detail ? detail->getChildByTag(PetLayer::TagPetAnimation + pet) : nullptr)) animation = pet;
    }
    out.field("animation", animation);
    // Searched inside Image_RightCase because the list buttons have a widget called Image_lock
    // too, read further down as lockIcon.
    engine::Node* price = named(named(screen->getLayout(), "Image_RightCase"), "Image_lock");
    out.field("priceIcon", shown(named(price, "Image_coin"))      ? "coin"
                           : shown(named(price, "Image_diamond")) ? "diamond"
                                                                   : "none");
    // The text is reported just while the label is shown, so a price left in a hidden label comes
    // out as empty.
    out.field("price", shown(named(price, "AtlasLabel_cost")) ? text(named(price, "AtlasLabel_cost")) : "");
    int offer = 0;
    // An offer can sit under either tag. If both are there, the TagYouyaOffer one is reported,
    // being read last; 0 stands for no offer.
    for (int tag : {PetLayer::TagOffer, PetLayer::TagYouyaOffer}) {
        if (auto* o = dynamic_cast<PackageLayer*>(screen->getChildByTag(tag))) offer = o->getKind();
    }
    out.field("offer", offer);
    // The cast gives null both when the tag is absent and when it belongs to another class; the
    // four dialog fields then read "none", -1, -1 and false.
    auto* dialog = dynamic_cast<PetSlotDialog*>(screen->getChildByTag(PetLayer::TagSlotDialog));
    out.field("dialog", dialog ? dialog->getClassName() : "none");
    out.field("dialogPet", dialog ? dialog->getNewPet() : -1);
    out.field("dialogSlot", dialog ? dialog->getChosenSlot() : -1);
    out.field("dialogFly", dialog && dialog->getChosenFly());
    out.field("guideStep", screen->getGuideStep());
    out.field("teachGuide", profile->teachGuide);
    out.field("runPetNum", profile->getRunPetNum());
    out.field("flyPetNum", profile->getFlyPetNum());
    // From here on the values come from the profile, not from the drawn widgets, apart from the
    // list and the two icons of each pet.
    int run[RunPetSlotNum];
    for (int slot = 0; slot < RunPetSlotNum; ++slot) run[slot] = profile->getPetRunCase(slot);
    out.list("run", run, RunPetSlotNum);
    int fly[FlyPetSlotNum];
    for (int slot = 0; slot < FlyPetSlotNum; ++slot) fly[slot] = profile->getPetFlyCase(slot);
    out.list("fly", fly, FlyPetSlotNum);
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        const std::string i = std::to_string(pet);
        // May be null for a pet without a button; check and lockIcon then read false while the
        // profile fields are still written.
        engine::Node* button = screen->listButton(pet);
        out.field(i + ".locked", profile->getPetLock(pet));
        out.field(i + ".go", profile->IsPetGo(pet));
        // Relies on the order of the pet ids: up to Pet3 is "run", after that up to Pet5 is "fly",
        // and just the ids above Pet5 are put to inFlyList.
        out.field(i + ".list", pet <= Pet3 ? "run" : pet <= Pet5 ? "fly" : PetLayer::inFlyList(pet) ? "fly" : "run");
        out.field(i + ".check", shown(named(button, "Image_duihao")));
        out.field(i + ".lockIcon", shown(named(button, "Image_lock")));
    }
    return true;
}

} // namespace runner
