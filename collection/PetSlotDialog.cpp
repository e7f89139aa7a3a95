/*
 * Runs the dialog that swaps an incoming pet into an occupied slot. init stores the pet and builds
 * the window, onEnter starts swallowing touches and draws the portraits from the profile, and a
 * finished press goes through menuCall_func to buttonEvent. A slot press changes only the choice
 * held here; the profile is written in swap, when OK is pressed. From OK or cancel on, the closing
 * flag shuts out further presses while the window animates away.
 */
#include "collection/PetSlotDialog.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"

#include <utility>

using engine::ui::UiHelper;

namespace {

// Searching backwards from index 0 can match only at the start, so this is a plain prefix test.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void showNamed(engine::Node* parent, const std::string& name) {
    if (engine::ui::Widget* w = parent ? UiHelper::findWidgetByName(parent, name) : nullptr) w->setVisible(true);
}

// Looks at immediate children only; a node of the same name deeper in the tree is not found.
engine::Node* directChild(engine::Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Node* c : parent->getChildren()) {
        if (c->getName() == name) return c;
    }
    return nullptr;
}

// "Button_TOPrun3" is slot 2 of its list.
int slotNumber(const std::string& button) { return button.back() - '1'; }

// Can return a value that is no pet, so swap checks the range before using it as one.
int slotPet(bool fly, int slot) {
    GamedataUI* profile = GamedataUI::getInstance();
    return fly ? profile->getPetFlyCase(slot) : profile->getPetRunCase(slot);
}

} // namespace

// The pointers to the file name and the button names are kept, not the text, so callers must pass
// strings that outlive the dialog, such as literals.
PetSlotDialog::PetSlotDialog(const char* layoutFile, std::vector<SlotButton> buttons, bool firstFly, bool setsBossType)
    : chosenFly(firstFly), layoutFile_(layoutFile), buttons_(std::move(buttons)), setsBossType_(setsBossType) {}

PetSlotDialog::~PetSlotDialog() { removeAllChildren(); }

bool PetSlotDialog::init(int pet) {
    newPet = pet;
    // The engine layer's own initialisation: the dialog takes no key events.
    if (!engine::Layer::init()) return false;
    return initf(0);
}

bool PetSlotDialog::initf(float) {
    layout = BasicLayer::initf(layoutFile_);
    if (!layout) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    // The backdrop lies at z 0, under the window at z 1, and at 230 of 255 covers the scene about
    // nine tenths.
    addChild(engine::ColorLayer::create({0, 0, 0, BackdropOpacity}, visible.width, visible.height), 0, TagBackdrop);
    addEventForChildren(layout, "Button_");
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(layout, 1);
    return true;
}

void PetSlotDialog::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layout, false);
    reload();
}

void PetSlotDialog::onExit() {
    // The listener's callback captures this, so it must not stay registered once the dialog is
    // gone.
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

// Nothing under the dialog reacts while it is open.
bool PetSlotDialog::onTouchBegan(engine::Touch*) { return true; }

// Shows portraits but never hides any, so it suits the first draw: called again after a swap, it
// would leave the earlier pet's portrait visible. A run button ending in 3 reads slot 2, and if
// that holds pet 4, the button's "Image_4" appears.
void PetSlotDialog::reload() {
    engine::Node* slots = layout ? layout->getChildByTag(TagSlots) : nullptr;
    if (!slots) return;
    for (const SlotButton& b : buttons_) {
        showNamed(directChild(slots, b.name), "Image_" + std::to_string(slotPet(b.fly, slotNumber(b.name))));
    }
    // The slot buttons contain pictures with the same names, so the incoming pet's own picture is
    // looked up among the panel's direct children.
    if (engine::Node* incoming = directChild(slots, "Image_" + std::to_string(newPet))) incoming->setVisible(true);
    // The frame is added once; entering the scene again finds it by its tag.
    if (slots->getChildByTag(TagFrame)) return;
    if (engine::Armature* frame = engine::Armature::create("PetBox")) {
        frame->getAnimation()->play("Animation1");
        frame->setScale(1.4f);
        frame->setVisible(false);
        slots->addChild(frame, -1, TagFrame);
    }
}

void PetSlotDialog::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    // Holds the button for the whole handler, even if handling the press drops it from the tree.
    engine::RefPtr<engine::ui::Widget> keep(widget);
    buttonEvent(widget, widget->getName(), false);
}

void PetSlotDialog::buttonEvent(engine::ui::Widget* sender, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // Once OK or cancel has acted, a further press while the window closes
    // would swap the pet into a second slot.
    if (closing) return;
    for (const SlotButton& b : buttons_) {
        if (!startsWith(name, b.name)) continue;
        chosenSlot = slotNumber(b.name);
        // Without setsBossType_ the list stays the one given to the constructor.
        if (setsBossType_) chosenFly = b.fly;
        engine::Node* slots = layout ? layout->getChildByTag(TagSlots) : nullptr;
        engine::Node* frame = slots ? slots->getChildByTag(TagFrame) : nullptr;
        if (frame && sender) {
            // Button and frame are both children of the slot panel, so their positions share one
            // coordinate space.
            frame->setPosition(sender->getPosition().x + b.frameOffset.x, sender->getPosition().y + b.frameOffset.y);
            frame->setVisible(true);
        }
    }
    // With no slot pressed before, this swaps into slot 0 of the constructor's list.
    if (startsWith(name, "Button_queding")) {
        swap();
        close();
    }
    if (startsWith(name, "Button_quxiao")) close();
}

void PetSlotDialog::swap() {
    GamedataUI* profile = GamedataUI::getInstance();
    // Read before the slot is overwritten, or the leaving pet would be lost and stay marked as
    // taken.
    const int leaving = slotPet(chosenFly, chosenSlot);
    if (leaving >= 0 && leaving < PetMaxNum) {
        profile->setIsPetGo(leaving, false);
    } else {
        engine::log("PetSlotDialog: %s slot %d held %d, no pet", chosenFly ? "fly" : "run", chosenSlot, leaving);
    }
    if (chosenFly) {
        profile->setPetFlyCase(chosenSlot, newPet);
    } else {
        profile->setPetRunCase(chosenSlot, newPet);
    }
    // Set after the leaving pet's flag is cleared, so a pet swapped with itself still ends up
    // marked as taken.
    profile->setIsPetGo(newPet, true);
    // Pets 6 to 9 become the values 1 to 4.
    if (setsBossType_) profile->setBossType(newPet - 5, chosenFly);
}

void PetSlotDialog::close() {
    closing = true;
    CommonUseAction::closeWindowTrembleAction(layout, static_cast<BasicLayer*>(this), &BasicLayer::removeSelf);
}
