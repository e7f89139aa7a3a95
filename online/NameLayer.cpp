/*
 * Asks for a nickname in a modal window and stores the answer in the GamedataUI profile. init
 * loads the layout, lays it over a dark sheet and calls settext, which makes the suggestion and
 * looks up the text field; settext uses the layout unchecked, so it has to come after the loading.
 * Button touches reach menuCall_func, which passes finished presses to buttonEvent. There OK
 * chooses between the typed name and the suggestion, updates the profile, sends it and closes the
 * window.
 */
#include "online/NameLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/ResourceTables.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"

namespace {

constexpr const char* kLayoutFile = "NameLayerUI_1.json";
constexpr int kLayoutZ = 1;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

NameLayer* NameLayer::createLayer() { return BasicLayer::createLayer<NameLayer>(); }

bool NameLayer::init() {
    if (!BasicLayer::init()) return false;
    layout = initf(kLayoutFile);
    if (!layout) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // At z 0 the sheet lies under the layout at z 1, and with alpha 150 of 255 the screen behind
    // still shows through.
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(layout, "Button_");
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout, kLayoutZ);
    settext();
    return true;
}

void NameLayer::settext() {
    GamedataUI* profile = GamedataUI::getInstance();
    suggestion = makeDefaultNickname();
    // If the holder or the field is missing, or the field has another type, textField stays null;
    // buttonEvent then takes the typed text as empty and stores the suggestion.
    if (engine::Node* holder = layout->getChildByTag(TagFieldHolder)) {
        textField = dynamic_cast<engine::ui::TextField*>(holder->getChildByTag(TagField));
    }
    if (textField) {
        textField->setPlaceholder(suggestion);
        textField->setMaxLength(MaxNameLength);
    } else {
        engine::log("NameLayer: %s has no text field; the suggestion stands", kLayoutFile);
    }
    const int avatar = profile->getPhotoName();
    engine::Node* photos = engine::ui::UiHelper::findWidgetByName(layout, "Image_case");
    photos = photos ? engine::ui::UiHelper::findWidgetByName(photos, "Image_photocase") : nullptr;
    // An avatar outside the table shows none.
    if (photos && avatar >= 0 && avatar < AvatarImageNum) {
        if (engine::Node* picture = photos->getChildByName(avatarImageNames[avatar])) picture->setVisible(true);
    }
}

// Counts characters, not bytes: six Chinese characters of three bytes each make 18 bytes and pass,
// while seven Latin letters make 7 bytes and fail. One invalid sequence anywhere rejects the whole
// name.
bool NameLayer::isUsableName(const std::string& name) {
    if (name.empty()) return false;
    size_t characters = 0;
    for (size_t at = 0; at < name.size();) {
        const engine::Utf8::Decoded d = engine::Utf8::decode(name, at);
        if (!d.valid) return false;
        at += d.length;
        ++characters;
    }
    return characters <= static_cast<size_t>(MaxNameLength);
}

void NameLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The callback holds a plain this, so the listener is registered under this dialog and onExit
    // removes it by the same key.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layout, false);
}

void NameLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

void NameLayer::cleanup() {
    // The dialog's key listener goes with the dialog, however it is removed.
    engine::Director::instance().getKeypadDispatcher().removeListenersFor(this);
    BasicLayer::cleanup();
}

// Returning true claims the touch, and with swallowing switched on it goes no further to what lies
// behind.
bool NameLayer::onTouchBegan(engine::Touch*) { return true; }

void NameLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget) buttonEvent(widget, widget->getName(), false);
}

void NameLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    if (!startsWith(name, "Button_OK") || confirmed) return;
    // OK acts once: a second press while the window closes would count and send twice.
    confirmed = true;
    GamedataUI* profile = GamedataUI::getInstance();
    // With this set, RankingLayer keeps the name from the board on the player's own row of the
    // level board and no longer writes its general word for the player there.
    profile->set_islogin(true);
    const std::string typed = textField ? textField->getString() : std::string();
    std::string chosen = suggestion;
    if (isUsableName(typed)) {
        chosen = typed;
    } else if (!typed.empty()) {
        engine::log("NameLayer: the typed nickname is not valid UTF-8 of at most %d characters; the suggestion stands",
                    MaxNameLength);
    }
    // The first naming takes the count from 0 to 1. That ends the first visit for MatchLayer and
    // opens the competition tab in RankingLayer.
    profile->setChangeNameNum(profile->getChangeNameNum() + 1);
    profile->SetName(chosen);
    // The record is built with the JSON writer from the stored values.
    HTTPManager::getInstance()->nicknameUpdate();
    CommonUseAction::closeWindowTrembleAction(layout, this, &BasicLayer::removeSelf);
}
