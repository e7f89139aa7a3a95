/*
 * Shows the music and effects switches and the rename button over a dimmed screen, and writes each
 * change straight to the profile. loadfile sets the pictures once when the dialog is built; after
 * that buttonEvent keeps pictures and profile in step. OK and rename both leave through close,
 * which plays the closing move and then calls removeSelf or GoNameLayer. The closing flag is
 * shared by close and rename, so that one dialog leaves once and charges once. The touch listener
 * lives from onEnter to onExit.
 */
#include "menus/SettingLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "online/HTTPManager.h"
#include "online/NameLayer.h"

namespace {

constexpr const char* kLayoutFile = "SettingLayerUI_1.json";
constexpr const char* kHintText = "请参加【全国争霸赛】设置昵称";
constexpr float kHintFontSize = 24;
constexpr engine::Vec2 kHintPos{690, 145};
constexpr int kHintZ = 3;
constexpr int kLayoutZ = 1;
constexpr int kOpenedDialogZ = 5;
// The layout's buttons rest at half size, so a press enlarges them by 4 percent.
constexpr float kPressedScale = 0.52f;
constexpr float kNormalScale = 0.5f;
// The gift-pack offer for a rename the player cannot pay: haohua while the
// server client is online, chaozhi while it is not.
constexpr int kOfferKindOnline = 10;
constexpr int kOfferKindOffline = 1;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// One of a pair of pictures below holder shown, the other hidden.
void showOneOf(engine::Node* holder, int shown, int hidden) {
    // A missing holder or picture is skipped, so callers pass the result of getChildByTag
    // unchecked.
    if (!holder) return;
    if (engine::Node* n = holder->getChildByTag(shown)) n->setVisible(true);
    if (engine::Node* n = holder->getChildByTag(hidden)) n->setVisible(false);
}

} // namespace

SettingLayer* SettingLayer::createLayer() { return BasicLayer::createLayer<SettingLayer>(); }

bool SettingLayer::init() {
    if (!engine::Layer::init()) return false;
    if (!initf()) return false;
    scheduleUpdate();
    return true;
}

bool SettingLayer::initf() {
    layout = BasicLayer::initf(kLayoutFile);
    if (!layout) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // Black at alpha 150 of 255, at z-order 0 below the layout's 1, so it darkens the screen
    // behind but not the dialog.
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(layout, "Button_");
    layout->setAnchorPoint({0.5f, 0.5f});
    addChild(layout, kLayoutZ);
    loadfile();
    return true;
}

// Brings the freshly loaded layout in line with the profile. The rename button has three cases by
// name count: 0 adds a hint and disables it, 1 leaves it as the layout file has it for the free
// rename, 2 or more shows the paid picture.
void SettingLayer::loadfile() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->isMusic()) {
        showOneOf(layout->getChildByTag(TagMusic), TagMusicOn, TagMusicOff);
    } else {
        showOneOf(layout->getChildByTag(TagMusic), TagMusicOff, TagMusicOn);
    }
    if (profile->isYinXiao()) {
        showOneOf(layout->getChildByTag(TagEffects), TagEffectsOn, TagEffectsOff);
    } else {
        showOneOf(layout->getChildByTag(TagEffects), TagEffectsOff, TagEffectsOn);
    }
    auto* button = dynamic_cast<engine::ui::Widget*>(layout->getChildByTag(TagChangeName));
    if (!button) return;
    const int count = profile->getChangeNameNum();
    if (count == 0) {
        // Not named yet: the first name comes from the competition screen.
        if (engine::Node* panel = layout->getChildByTag(TagHintPanel)) {
            engine::TextLabel* hint = engine::TextLabel::create(kHintText, "", kHintFontSize);
            hint->setPosition(kHintPos);
            panel->addChild(hint, kHintZ, TagHint);
        }
        button->setTouchEnabled(false);
    } else if (count > 1) {
        showOneOf(button, TagRenamePaid, TagRenameFree);
        button->setTouchEnabled(true);
    }
}

void SettingLayer::onEnter() {
    BasicLayer::onEnter();
    // The callback captures this, so the listener must not outlive the dialog's time on the scene;
    // onExit removes it.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::showWindowTopAction(layout);
}

void SettingLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

void SettingLayer::update(float) {}

// Returning true claims the touch, and with swallowing on it goes no further to the screen below.
bool SettingLayer::onTouchBegan(engine::Touch*) { return true; }

// The dialog registers no key listener, so the back key reaches the screen
// below it as before.
void SettingLayer::onKeyReleased(engine::KeyCode) {}

void SettingLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const int tag = widget->getTag();
    // These two get the scale feedback and therefore need every touch phase. The other buttons act
    // on release alone and keep their size.
    if (tag == TagOK || tag == TagChangeName) {
        scaleButtonOnTouch(sender, type, kPressedScale, kNormalScale);
        return;
    }
    if (type == engine::ui::TouchEventType::Ended) buttonEvent(widget, widget->getName(), false);
}

void SettingLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // Before a switch acts: turning the effects on is silent, turning them off clicks.
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    GamedataUI* profile = GamedataUI::getInstance();
    if (startsWith(name, "Button_OK")) close(&SettingLayer::removeSelf);
    if (startsWith(name, "Button_changeName")) rename();
    if (startsWith(name, "Button_Music")) {
        engine::Node* music = layout->getChildByTag(TagMusic);
        // Picture, profile and sound change together in each branch. PauseBGMusic takes the
        // opposite of the setting: false when music is switched on, true when it is switched off.
        if (!profile->isMusic()) {
            showOneOf(music, TagMusicOn, TagMusicOff);
            profile->setisMusic(true);
            GameSound::getInstance()->PauseBGMusic(false);
        } else {
            showOneOf(music, TagMusicOff, TagMusicOn);
            profile->setisMusic(false);
            GameSound::getInstance()->PauseBGMusic(true);
        }
    }
    if (startsWith(name, "Button_yinxiao")) {
        engine::Node* effects = layout->getChildByTag(TagEffects);
        if (!profile->isYinXiao()) {
            showOneOf(effects, TagEffectsOn, TagEffectsOff);
            profile->setYinXiao(true);
        } else {
            showOneOf(effects, TagEffectsOff, TagEffectsOn);
            profile->setYinXiao(false);
        }
    }
}

// Starts the closing move and has then called at its end. The flag is set before the move begins
// and is not cleared again, as the dialog is removed afterwards.
void SettingLayer::close(void (SettingLayer::*then)()) {
    // A second press while the window leaves would close (and charge) twice.
    if (closing) return;
    closing = true;
    CommonUseAction::closeWindowTopAction(layout, this, CommonUseAction::bind(this, then));
}

void SettingLayer::rename() {
    // close has the same test, but it would come too late here: the diamonds would already have
    // been taken.
    if (closing) return;
    GamedataUI* profile = GamedataUI::getInstance();
    const int count = profile->getChangeNameNum();
    // The count stays unchanged here. At 0 neither branch applies and nothing happens.
    if (count == 1) {
        close(&SettingLayer::GoNameLayer);
    } else if (count > 1) {
        const int diamonds = profile->getDiamondNum();
        // A balance equal to the price is enough. With 25 diamonds, 25 is kept in shownDiamonds, 5
        // are stored and the nickname dialog follows. With 19, nothing is charged and an offer
        // opens while this dialog stays.
        if (diamonds >= RenamePrice) {
            profile->shownDiamonds = diamonds;
            profile->setDiamondNum(diamonds - RenamePrice);
            close(&SettingLayer::GoNameLayer);
        } else if (engine::Node* parent = getParent()) {
            const int kind = HTTPManager::getInstance()->online ? kOfferKindOnline : kOfferKindOffline;
            MenuHooks::addTo(parent, PackageLayer::createLayer(kind), kOpenedDialogZ, TagOffer, "gift-pack offer");
        }
    }
}

void SettingLayer::GoNameLayer() {
    // removeSelf can release the last reference, so the dialog is held until the method returns.
    // The parent is fetched before that, because a removed node no longer has one.
    engine::RefPtr<SettingLayer> keep(this);
    if (engine::Node* parent = getParent()) {
        MenuHooks::addTo(parent, NameLayer::createLayer(), kOpenedDialogZ, TagNameDialog, "nickname dialog");
    }
    removeSelf();
}

void SettingLayer::removeSelf() { BasicLayer::removeSelf(); }
