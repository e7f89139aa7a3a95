/*
 * Runs the list side of the character screen: it builds the panel, the top bar and the list, then
 * starts on the equipped character. A tap in the list writes currentrole, which the panel reads
 * every frame, and goYes reaches into the panel to set the equipped mark for the new selection.
 * Selection and equipment are separate: the lights and covers follow the selection, while the
 * check mark follows the profile flag Is_Role_Ride_Go, whose indices 0 to 2 stand for characters 1
 * to 3.
 */
#include "collection/RoleLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "collection/CollectionHooks.h"
#include "collection/SelectRolebgUI.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"

using engine::ui::UiHelper;

int currentrole = 1;

namespace {

struct Role {
    const char* button;
    const char* gray;
    const char* picture;
    // The list entry and its child that holds the cover and takes the light.
    int entryTag;
    int coverHolderTag;
    // Roleeffect gives this tag to the light it creates, and listLight finds the light again by
    // it.
    int lightTag;
};

constexpr Role kRoles[3] = {
    {"Button_Role1", "Image_gray1", "Image_xiaozhi", 49, 52, 90},
    {"Button_Role2", "Image_gray2", "Image_xiaoxia", 57, 58, 91},
    {"Button_Role3", "Image_gray3", "Image_wuzang", 63, 64, 92},
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

RoleLayer::~RoleLayer() {
    unscheduleUpdate();
    removeAllChildren();
}

RoleLayer* RoleLayer::createLayer() { return BasicLayer::createLayer<RoleLayer>(); }

bool RoleLayer::init() {
    if (!BasicLayer::init()) return false;
    SelectRolebgUI* panel = SelectRolebgUI::createLayer();
    if (!panel) return false;
    // The panel goes in before initf because setLoadfile calls goYes, which looks the panel up by
    // its tag; added later, the equipped mark would be missed.
    addChild(panel, 2, TagPanel);
    if (engine::Node* bar = CollectionHooks::topLight("RoleLayer")) addChild(bar, 3, TagTopLight);
    return initf(0);
}

bool RoleLayer::initf(float) {
    layout = BasicLayer::initf("RoleUI_1.json");
    if (!layout) return false;
    addEventForChildren(layout, "Button_");
    const engine::Vec2 p = layout->getPosition();
    const engine::Size s = layout->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    layout->setAnchorPoint({0.5f, 0.5f});
    // Takes the old position as the bottom left corner and moves to the centre for the new anchor,
    // then adds half of the visible height beyond 480: a height of 640 lifts it by 80.
    layout->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    layout->setTouchEnabled(false);
    engine::Node* scrow = UiHelper::findWidgetByName(layout, "Image_scrow");
    roleList = scrow ? dynamic_cast<engine::ui::ScrollView*>(UiHelper::findWidgetByName(scrow, "ScrollView_Role")) : nullptr;
    if (roleList) roleList->setClippingEnabled(true);
    // The lights must exist before setLoadfile runs, since highlight switches them by tag and
    // passes over missing ones.
    Roleeffect();
    setLoadfile();
    addChild(layout, 1, TagLayout);
    scheduleUpdate();
    return true;
}

SelectRolebgUI* RoleLayer::getPanel() const { return dynamic_cast<SelectRolebgUI*>(getChildByTag(TagPanel)); }

// Walks down by tags and gives null as soon as a step is missing. The TagCase step relies on
// SelectRolebgUI::initf having put that tag on "Image_case".
engine::Node* RoleLayer::goYes() const {
    SelectRolebgUI* panel = getPanel();
    engine::Node* root = panel ? panel->getChildByTag(SelectRolebgUI::TagLayout) : nullptr;
    engine::Node* box = root ? root->getChildByTag(SelectRolebgUI::TagCase) : nullptr;
    engine::Node* go = box ? box->getChildByTag(SelectRolebgUI::TagGo) : nullptr;
    return go ? go->getChildByName("Image_GoYes") : nullptr;
}

engine::Node* RoleLayer::grayCover(int role) const {
    if (!roleList || role < 1 || role > 3) return nullptr;
    engine::Node* entry = roleList->getChildByTag(kRoles[role - 1].entryTag);
    engine::Node* holder = entry ? entry->getChildByTag(kRoles[role - 1].coverHolderTag) : nullptr;
    return holder ? UiHelper::findWidgetByName(holder, kRoles[role - 1].gray) : nullptr;
}

engine::Node* RoleLayer::listLight(int role) const {
    if (!roleList || role < 1 || role > 3) return nullptr;
    engine::Node* entry = roleList->getChildByTag(kRoles[role - 1].entryTag);
    engine::Node* holder = entry ? entry->getChildByTag(kRoles[role - 1].coverHolderTag) : nullptr;
    return holder ? holder->getChildByTag(kRoles[role - 1].lightTag) : nullptr;
}

void RoleLayer::Roleeffect() {
    for (int n = 1; n <= 3; ++n) {
        if (!roleList) break;
        engine::Node* entry = roleList->getChildByTag(kRoles[n - 1].entryTag);
        engine::Node* holder = entry ? entry->getChildByTag(kRoles[n - 1].coverHolderTag) : nullptr;
        engine::Armature* light = holder ? engine::Armature::create("guangtiao") : nullptr;
        if (!light) continue;
        light->setAnchorPoint({0, 0});
        light->setPosition(-10, -10);
        // The first light starts lit and stays so if setLoadfile finds no character equipped.
        light->setVisible(n == 1);
        light->setOpacity(255);
        holder->addChild(light, 1, kRoles[n - 1].lightTag);
    }
    // The call stands before the delay, so the lights play at once and then again every three
    // seconds.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create(CommonUseAction::bind(this, &RoleLayer::playAN)), engine::DelayTime::create(3.0f))));
}

void RoleLayer::playAN() {
    for (int n = 1; n <= 3; ++n) {
        if (auto* light = dynamic_cast<engine::Armature*>(listLight(n))) light->getAnimation()->play("Animation1");
    }
}

void RoleLayer::highlight(int role) {
    for (int n = 1; n <= 3; ++n) {
        show(listLight(n), n == role);
        show(grayCover(n), n != role);
    }
}

void RoleLayer::setLoadfile() {
    show(goYes(), true);
    GamedataUI* profile = GamedataUI::getInstance();
    for (int n = 1; n <= 3; ++n) {
        if (!profile->Is_Role_Ride_Go(n - 1)) continue;
        // The equipped character replaces whatever selection an earlier visit left in the shared
        // value.
        currentrole = n;
        highlight(n);
        return;
    }
}

void RoleLayer::onEnter() {
    BasicLayer::onEnter();
    CommonUseAction::showWindowRadeAction(layout ? layout->getChildByTag(TagSlideIn) : nullptr);
}

void RoleLayer::update(float) { duihao(); }

// Polled each frame, so the mark follows an equip made in the panel without being told of it.
void RoleLayer::duihao() {
    engine::Node* check = roleList ? UiHelper::findWidgetByName(roleList, "Image_duihao") : nullptr;
    if (!check) return;
    check->setAnchorPoint({1, 1});
    GamedataUI* profile = GamedataUI::getInstance();
    for (int n = 1; n <= 3; ++n) {
        if (!profile->Is_Role_Ride_Go(n - 1)) continue;
        engine::Node* picture = UiHelper::findWidgetByName(roleList, kRoles[n - 1].picture);
        if (!picture) break;
        const engine::Vec2 p = picture->getPosition();
        const engine::Size s = picture->getContentSize();
        // With the anchor at the mark's top right corner, it lands 6 left of the picture's own: a
        // picture centred at (100, 100) and sized 80 by 60 puts it at (134, 130).
        check->setPosition(p.x + s.width / 2 - 6, p.y + s.height / 2);
        check->setVisible(true);
        return;
    }
    check->setVisible(false);
}

void RoleLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget && type == engine::ui::TouchEventType::Ended) buttonEvent(widget, widget->getName(), false);
}

void RoleLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    GamedataUI* profile = GamedataUI::getInstance();
    for (int n = 1; n <= 3; ++n) {
        if (!startsWith(name, kRoles[n - 1].button)) continue;
        currentrole = n;
        // Set both ways here, because the panel's reload can only switch the mark on.
        show(goYes(), profile->Is_Role_Ride_Go(n - 1));
        engine::Node* cover = grayCover(n);
        // A visible cover means this row was not the highlighted one, so a repeated tap leaves the
        // list as it is.
        if (cover && cover->isVisible()) highlight(n);
    }
}
