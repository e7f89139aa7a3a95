/*
 * Lets the player pick one of eight avatars and then hands on to the nickname dialog. Presses come
 * through menuCall_func to buttonEvent, where a photo button changes selectedFace and moves the
 * mark, while OK stores the choice and starts the closing animation. That animation ends in
 * removeSelf, which opens the nickname dialog through nexscene while this one still hangs on its
 * parent. The flags confirmed and nameOpened make OK and that opening happen once.
 */
#include "online/PhotoLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "engine/core/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "online/NameLayer.h"

namespace {

constexpr const char* kLayoutFile = "PhotoLayerUI_1.json";
constexpr const char* kPhotoPrefix = "Button_photo";
constexpr int kLayoutZ = 1;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// 0 to 7 for "Button_photo1" to "Button_photo8", else -1.
int photoIndex(const std::string& name) {
    // The length must be exactly one more than the prefix, so "Button_photo12" gives -1 and is not
    // read as 2, while "Button_photo3" gives 2.
    const std::string prefix = kPhotoPrefix;
    if (name.size() != prefix.size() + 1 || !startsWith(name, kPhotoPrefix)) return -1;
    const char digit = name.back();
    return digit >= '1' && digit <= '8' ? digit - '1' : -1;
}

} // namespace

PhotoLayer* PhotoLayer::createLayer() { return BasicLayer::createLayer<PhotoLayer>(); }

bool PhotoLayer::init() {
    if (!BasicLayer::init()) return false;
    layout = initf(kLayoutFile);
    if (!layout) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(layout, "Button_");
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout, kLayoutZ);
    return true;
}

void PhotoLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The callback holds a plain this, so onExit has to remove the listener, which it finds by the
    // owner given below.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layout, false);
}

void PhotoLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

void PhotoLayer::cleanup() {
    // The dialog's key listener goes with the dialog, however it is removed.
    engine::Director::instance().getKeypadDispatcher().removeListenersFor(this);
    BasicLayer::cleanup();
}

bool PhotoLayer::onTouchBegan(engine::Touch*) { return true; }

void PhotoLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget) buttonEvent(widget, widget->getName(), false);
}

void PhotoLayer::buttonEvent(engine::ui::Widget* sender, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // After OK the choice is stored; a later press must not change what shows.
    if (confirmed) return;
    // A press on OK shows the mark too. If no avatar was picked, selectedFace is still 0 and OK
    // stores the first one.
    engine::Node* mark = layout->getChildByTag(TagMark);
    if (mark) mark->setVisible(true);
    if (startsWith(name, "Button_OK")) {
        confirmed = true;
        CommonUseAction::closeWindowTrembleAction(layout, this, &BasicLayer::removeSelf);
        // NameLayer reads the stored avatar in settext, so it has to be in the profile before the
        // animation ends in removeSelf.
        GamedataUI::getInstance()->setPhotoName(selectedFace);
    }
    // OK comes through here as well; its name gives -1, so the choice stays.
    const int index = photoIndex(name);
    if (index >= 0) {
        selectedFace = index;
        // The position is taken over as it is, which fits as long as the button and the mark have
        // the same parent.
        if (mark && sender) mark->setPosition(sender->getPosition());
    }
}

// A failure here is logged and nothing more: removeSelf goes on and closes the avatar dialog
// without a successor.
void PhotoLayer::nexscene() {
    engine::Node* parent = getParent();
    if (!parent) {
        engine::log("PhotoLayer: no parent to open the nickname dialog on");
        return;
    }
    NameLayer* dialog = NameLayer::createLayer();
    if (!dialog) {
        engine::log("PhotoLayer: the nickname dialog could not be opened");
        return;
    }
    parent->addChild(dialog, NameDialogZ, TagNameDialog);
}

void PhotoLayer::removeSelf() {
    // Keeps the object alive until the method returns, even if the removal drops the last other
    // reference.
    engine::RefPtr<PhotoLayer> keep(this);
    if (!nameOpened && holdsOwnReference()) {
        // Set before the call, so a second removeSelf goes straight to the removal.
        nameOpened = true;
        nexscene();
    }
    BasicLayer::removeSelf();
}
