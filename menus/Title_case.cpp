/*
 * Builds the title's side menu, with animated captions on its buttons and a lock on the ranking
 * button when offline. init leads to initf, which loads the layout and then calls effects and
 * reload; each entry to the scene also animates the panel. A released button is passed by
 * menuCall_func to buttonEvent, which acts on its name. The dialogs from the hooks go on the
 * menu's parent, while the no-network message goes on the menu itself.
 */
#include "menus/Title_case.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"
#include "online/HTTPManager.h"
#include "online/android/JavaJNI.h"

#include <functional>

using engine::ui::UiHelper;

namespace {

struct Caption {
    const char* movement;
    bool onPanel; // else on the root
    int tag;
    float x;
    // Multiplied by the button's own scale: on a button resting at 0.3 by 0.35, a caption of 3.3
    // by 2.8 appears at about 0.99 by 0.98.
    float scaleX, scaleY;
};

constexpr Caption kCaptions[] = {
    {"shezhi", true, 6, 200, 3.3f, 2.8f},   {"bangzhu", true, 7, 220, 3.3f, 2.8f},
    {"guanyu", true, 9, 220, 3.3f, 2.8f},   {"paihangbang", true, 10, 250, 3.3f, 2.8f},
    {"gonggao", true, 11, 220, 3.3f, 2.8f}, {"tuichu", false, 12, 300, 2.5f, 2.5f},
};

struct Dialog {
    const char* button;
    // Points to the hook instead of copying it; the hook may be empty, so it is tested before the
    // call.
    std::function<engine::Node*()>* hook;
    int tag;
    const char* what;
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

Title_case* Title_case::createLayer() { return BasicLayer::createLayer<Title_case>(); }

bool Title_case::init() {
    // Calls the engine's layer directly, so BasicLayer::init does not run for this menu.
    if (!engine::Layer::init()) return false;
    return initf(0);
}

bool Title_case::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("Title_case_1.json");
    if (!root) return false;
    addEventForChildren(root, "Button_");
    root->setPosition(root->getPositionX(), 0);
    addChild(root, 1, kRootTag);
    // The menu lies above the title's layout, so a root that took touches could keep them from the
    // title's buttons.
    root->setTouchEnabled(false);
    effects();
    reload();
    return true;
}

void Title_case::effects() {
    engine::Node* root = layoutRoot.get();
    engine::Node* panel = root ? root->getChildByTag(kPanelTag) : nullptr;
    for (const Caption& c : kCaptions) {
        // Captions outside the panel are looked up on the root without a null test, so effects may
        // run only after the layout has loaded. A missing panel costs just the captions that
        // belong on it.
        engine::Node* holder = c.onPanel ? (panel ? panel->getChildByTag(c.tag) : nullptr) : root->getChildByTag(c.tag);
        if (!holder) continue;
        engine::Armature* caption = engine::Armature::create("bangzhuanniu");
        if (!caption) continue;
        caption->getAnimation()->play(c.movement);
        caption->setPosition(c.x, 0);
        caption->setScale(c.scaleX, c.scaleY);
        holder->addChild(caption, 1, kCaptionTag);
    }
}

void Title_case::reload() {
    // Runs once per build and only ever shows the lock; a later change of connection does not
    // alter the picture.
    if (HTTPManager::getInstance()->online) return;
    if (engine::Node* lock = rankLock()) {
        lock->setVisible(true);
        lock->setLocalZOrder(5);
    }
}

engine::Node* Title_case::rankLock() const {
    engine::Node* rankHolder = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_case") : nullptr;
    engine::Node* rank = rankHolder ? UiHelper::findWidgetByName(rankHolder, "Button_rank") : nullptr;
    return rank ? UiHelper::findWidgetByName(rank, "Image_suo") : nullptr;
}

void Title_case::onEnter() {
    // The base goes first; the panel's animation then plays on each entry, not just after the
    // build.
    BasicLayer::onEnter();
    CommonUseAction::showWindowHuiTan(layoutRoot ? layoutRoot->getChildByTag(kPanelTag) : nullptr);
}

void Title_case::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const int tag = widget->getTag();
    const bool pressed = type == engine::ui::TouchEventType::Began;
    const bool let = type == engine::ui::TouchEventType::Ended || type == engine::ui::TouchEventType::Cancelled;
    // Moves are ignored; a release and a cancel both restore the resting scale, but only a release
    // goes on to the action.
    if (!pressed && !let) return;
    if (tag == kExitTag) widget->setScale(pressed ? 0.21f : 0.2f);
    else if (tag == kMoreTag) widget->setScale(pressed ? 0.51f : 0.5f);
    else if (pressed) widget->setScale(0.31f, 0.36f);
    else widget->setScale(0.3f, 0.35f);
    if (type != engine::ui::TouchEventType::Ended) return;
    // The ranking button can remove the title, and with it this menu and the widget, while
    // buttonEvent is still running.
    engine::RefPtr<engine::ui::Widget> keepWidget(widget);
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void Title_case::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    engine::RefPtr<Title_case> keep(this);
    engine::Node* title = getParent();
    if (startsWith(name, "Button_end")) {
        if (JavaJNI* bridge = JavaJNI::shareJavaJNI()) bridge->exitGame();
    }
    if (startsWith(name, "Button_rank")) {
        if (HTTPManager::getInstance()->online) {
            if (HubScene* hub = GamedataUI::getInstance()->hubScene) {
                // Holds the hub while it switches views and drops the title.
                engine::RefPtr<HubScene> keepHub(hub);
                hub->ShowView(ViewRankingFromTitle);
                hub->removeChildByTag(ViewTitle, true);
                // The title has been removed by now, so the parent pointer taken above must not be
                // used any more.
                return;
            }
        } else {
            MenuHooks::addTo(this, NoConnectLayer::createLayer(NoConnectLayer::NoNetwork), kNoNetworkZ,
                             kNoNetworkTag, "message dialog");
        }
    }
    const Dialog dialogs[] = {
        {"Button_shezhi", &MenuHooks::createSettingLayer, kSettingTag, "settings dialog"},
        {"Button_about", &MenuHooks::createAboutLayer, kAboutTag, "about dialog"},
        {"Button_help", &MenuHooks::createHelpLayer, kHelpTag, "help dialog"},
        {"Button_saijijiangli", &MenuHooks::createSeasonAwardLayer, kSeasonAwardTag, "season awards dialog"},
    };
    for (const Dialog& d : dialogs) {
        if (!startsWith(name, d.button) || !title) continue;
        // Calling an empty std::function would throw, so an empty hook passes null on to addTo
        // instead.
        MenuHooks::addTo(title, *d.hook ? (*d.hook)() : nullptr, kDialogZ, d.tag, d.what);
    }
    if (startsWith(name, "Button_More")) {
        if (JavaJNI* bridge = JavaJNI::shareJavaJNI()) bridge->moreGame();
    }
}
