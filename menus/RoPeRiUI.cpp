/*
 * Builds a strip of buttons from a layout file and turns a press into a new hub view or a dialog
 * on the strip's parent. init stores the mode before it calls initf, because initf ends in Reload,
 * which reads it. Touches arrive in menuCall_func, which gives the visual feedback and on release
 * passes the button's name to buttonEvent. That checks the progress gates and goes on to moveOn or
 * to a dialog. Moving on ends in NextScene, which shows the new view, records the mode and removes
 * the host screen.
 */
#include "menus/RoPeRiUI.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* kLayoutFile = "RoPeRiUI_1.json";
// A gate is open once getLevelTime of its level is no longer 0.
constexpr int kPetGateLevel = 1;
constexpr int kRoleRideGateLevel = 3;
constexpr int kSettingZ = 2000;
constexpr int kDialogZ = 5;
// The hub tag of the screen the strip sits on, by mode.
constexpr int kHostTagOfMode[3] = {0, ViewStart, ViewLevelMap};

// With a start position of 0, rfind can match only at the very beginning, so a prefix found later
// in the name does not count.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Accepts a null parent and an armature that is not loaded, so callers can pass the result of a
// widget search directly; the strip then simply lacks that decoration.
void addAnimation(engine::Node* parent, const char* file, const char* movement, engine::Vec2 at, float scale, int z,
                  int tag) {
    if (!parent) return;
    engine::Armature* armature = engine::Armature::create(file);
    if (!armature) {
        engine::log("RoPeRiUI: the animation %s is not loaded", file);
        return;
    }
    armature->getAnimation()->play(movement);
    armature->setPosition(at);
    armature->setScale(scale);
    parent->addChild(armature, z, tag);
}

} // namespace

RoPeRiUI* RoPeRiUI::createLayer(int mode) { return BasicLayer::createLayer<RoPeRiUI>(mode); }

bool RoPeRiUI::init(int mode) {
    // The strip takes no key events: the engine layer is initialised directly.
    if (!engine::Layer::init()) return false;
    mode_ = mode;
    return initf(mode);
}

bool RoPeRiUI::initf(int mode) {
    layout_ = BasicLayer::initf(kLayoutFile);
    if (!layout_) return false;
    addEventForChildren(layout_, "Button_");
    if (mode == 1) {
        const engine::Vec2 p = layout_->getPosition();
        const engine::Size s = layout_->getContentSize();
        const float height = engine::Director::instance().getVisibleSize().height;
        layout_->setAnchorPoint({0.5f, 0.5f});
        // Half the size is added because the anchor has just moved to the middle. The last term
        // lifts the strip by half the window height beyond 425: a height of 640 adds 107.5.
        layout_->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 425) / 2);
        CommonUseAction::showWindowRadeAction(layout_);
    } else {
        layout_->setPosition(-517.5f, -138.0f);
        layout_->setScale(1.5f);
        CommonUseAction::ShowNodeBottom(layout_);
    }
    // All three start at z-order 0, the value menuCall_func returns a button to after raising it
    // to 1 for a press.
    for (const char* name : {"Button_Ride", "Button_Role", "Button_Pet"}) {
        if (engine::Node* button = engine::ui::UiHelper::findWidgetByName(layout_, name)) button->setLocalZOrder(0);
    }
    // Stays hidden until onEnter, so nothing is drawn before the strip is on a running scene.
    layout_->setVisible(false);
    addChild(layout_, 1, TagLayout);
    // Touches between the buttons reach the screen below.
    layout_->setTouchEnabled(false);
    // Needs layout_ and mode_ to be set, as it searches the one and tests the other.
    Reload();
    return true;
}

void RoPeRiUI::onEnter() {
    engine::Layer::onEnter();
    if (layout_) layout_->setVisible(true);
}

void RoPeRiUI::onExit() { engine::Layer::onExit(); }

// Fills in what depends on the profile: the star total and the locks. Locks are only ever hidden
// here, so a gate that is still closed keeps the picture as the layout file has it.
void RoPeRiUI::Reload() {
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* extras = layout_->getChildByTag(TagExtras);
    if (mode_ == 1 && extras) extras->setVisible(false);
    engine::Node* settings = engine::ui::UiHelper::findWidgetByName(layout_, "Button_set");
    addAnimation(settings, "bangzhuanniu", "shezhi", {250, 0}, 3.0f, 1, 1);
    if (auto* stars = dynamic_cast<engine::ui::AtlasLabel*>(
            engine::ui::UiHelper::findWidgetByName(layout_, "AtlasLabel_starnum"))) {
        // Sixteen characters hold any 32-bit number: at most eleven with the sign, plus the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", countstarnum());
        stars->setString(text);
    }
    if (engine::Node* shop = engine::ui::UiHelper::findWidgetByName(layout_, "Button_shop")) {
        shop->setLocalZOrder(3);
        addAnimation(shop, "shangchengtexiao wahahaha", "shangchengtexiao", {100, 0}, 1.0f, 4, -1);
    }
    // Looks for the lock inside the given button, since the same picture name is used under
    // several buttons and a search from the layout could return another button's lock.
    auto hideLock = [this](const char* button) {
        engine::Node* b = engine::ui::UiHelper::findWidgetByName(layout_, button);
        if (engine::Node* lock = b ? engine::ui::UiHelper::findWidgetByName(b, "Image_suo") : nullptr) {
            lock->setVisible(false);
        }
    };
    if (profile->getLevelTime(kPetGateLevel) != 0) hideLock("Button_Pet");
    if (profile->getLevelTime(kRoleRideGateLevel) != 0) {
        hideLock("Button_Role");
        hideLock("Button_Ride");
    }
}

int RoPeRiUI::countstarnum() {
    GamedataUI* profile = GamedataUI::getInstance();
    // Wide: a damaged store may hold any number per level.
    int64_t stars = 0;
    for (int i = 0; i < MapLevelMaxNum; ++i) stars += profile->getMapLvStarNum(i);
    // Narrowed only after clamping, so a sum above INT_MAX is shown as INT_MAX instead of wrapping
    // to a negative number.
    return static_cast<int>(std::clamp<int64_t>(stars, INT_MIN, INT_MAX));
}

void RoPeRiUI::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    // The press may take the strip away with its host; both stay until the handler is done.
    engine::RefPtr<RoPeRiUI> keep(this);
    engine::RefPtr<engine::ui::Widget> keepWidget(widget);
    // The settings button answers a press by growing from 0.2 to 0.21; other buttons are raised
    // above their neighbours instead. Release and cancel must both undo whichever was done.
    const bool settings = widget->getTag() == TagSettingsButton;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        if (settings) widget->setScale(0.21f);
        else widget->setLocalZOrder(1);
        break;
    case engine::ui::TouchEventType::Ended:
        buttonEvent(widget, widget->getName(), false);
        if (settings) widget->setScale(0.2f);
        else widget->setLocalZOrder(0);
        break;
    case engine::ui::TouchEventType::Cancelled:
        if (settings) widget->setScale(0.2f);
        else widget->setLocalZOrder(0);
        break;
    default: break;
    }
}

// Decides by the start of the name alone; sender and flag are ignored. The gates are read anew at
// each press, so progress made since Reload counts even if the lock picture is still showing.
void RoPeRiUI::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& name, bool /*flag*/) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
    GamedataUI* profile = GamedataUI::getInstance();
    const bool roleRideOpen = profile->getLevelTime(kRoleRideGateLevel) != 0;
    if (startsWith(name, "Button_Ride")) {
        if (roleRideOpen) moveOn(2);
        else openMessage(NoConnectLayer::RoleRideLocked);
    }
    if (startsWith(name, "Button_Role")) {
        if (roleRideOpen) moveOn(1);
        else openMessage(NoConnectLayer::RoleRideLocked);
    }
    if (startsWith(name, "Button_Pet")) {
        if (profile->getLevelTime(kPetGateLevel) != 0) moveOn(3);
        else openMessage(NoConnectLayer::PetScreenLocked);
    }
    if (startsWith(name, "Button_set")) {
        // An unset hook yields a null layer instead of being called. The dialog goes to the
        // parent, not into the strip, and at a z-order far above the other dialogs.
        MenuHooks::addTo(getParent(), MenuHooks::createSettingLayer ? MenuHooks::createSettingLayer() : nullptr,
                         kSettingZ, TagSetting, "settings dialog");
    }
    if (startsWith(name, "Button_shop")) {
        MenuHooks::addTo(getParent(), PackageLayer::createLayer(OfferKind), kDialogZ, TagOffer, "pack offer");
    }
}

void RoPeRiUI::moveOn(int kind) {
    if (mode_ != 1) {
        NextScene(kind);
        return;
    }
    // The move ends later, when the strip may already be gone with its host. The weak reference
    // then gives null and the callback does nothing.
    engine::WeakRef<RoPeRiUI> weak(this);
    CommonUseAction::closeWindowRadeAction(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, this, [weak, kind] {
        if (RoPeRiUI* strip = weak.get()) strip->NextScene(kind);
    });
}

void RoPeRiUI::openMessage(int kind) {
    MenuHooks::addTo(getParent(), NoConnectLayer::createLayer(kind), kDialogZ, TagMessage, "message dialog");
}

// Requires a hub and a kind from 1 to 3; anything else returns before any state changes. Kind 2,
// for example, shows ViewRide.
void RoPeRiUI::NextScene(int kind) {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) return;
    static constexpr int kViewOfKind[4] = {0, ViewRole, ViewRide, ViewPet};
    if (kind < 1 || kind > 3) return;
    // Removing the host below can drop the last other reference to this strip while the method is
    // still running.
    engine::RefPtr<RoPeRiUI> keep(this);
    engine::RefPtr<HubScene> keepHub(hub);
    const int mode = mode_;
    hub->ShowView(kViewOfKind[kind]);
    // Recorded before the host goes, so the new screen's Return always finds it.
    GamedataUI::getInstance()->returnScreen = mode;
    // The test also guards the table index. Mode 1 removes the ViewStart screen, mode 2 the
    // ViewLevelMap screen.
    if (mode == 1 || mode == 2) hub->removeChildByTag(kHostTagOfMode[mode], true);
}
