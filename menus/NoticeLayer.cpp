/*
 * Shows one of two announcement pages over a shade and carries on the title's start-up chain once
 * it closes. The page number given to init decides in reload which panel is visible and in
 * nexscene which step of TitleChain follows. A close tap starts the window animation, whose
 * callback runs nexscene; that adds the next step to the parent before this layer removes itself.
 * The grant buttons leave the page open.
 */
#include "menus/NoticeLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/TitleChain.h"
#include "online/HTTPManager.h"

using engine::ui::UiHelper;

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

NoticeLayer* NoticeLayer::createLayer(int page) { return BasicLayer::createLayer<NoticeLayer>(page); }

bool NoticeLayer::init(int page) {
    page_ = page;
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool NoticeLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("Notice_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0,
             kShadeTag);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

engine::ui::Widget* NoticeLayer::getLayout() const { return dynamic_cast<engine::ui::Widget*>(layoutRoot.get()); }

void NoticeLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The lambda captures the bare this pointer, so the listener must not outlive the layer's stay
    // in the scene. No member keeps it; onExit removes it by its owner.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
}

void NoticeLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    // The VIP values may have changed with a grant: fetch them again.
    HTTPManager::getInstance()->UserState();
    BasicLayer::onExit();
}

bool NoticeLayer::onTouchBegan(engine::Touch*) { return true; }

void NoticeLayer::update(float) {}

void NoticeLayer::reload() {
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    engine::Node* page1 = UiHelper::findWidgetByName(root, "Image_BG1");
    engine::Node* page2 = UiHelper::findWidgetByName(root, "Image_BG2");
    // Any number other than 1 counts as page 2, here and in nexscene.
    engine::Node* page = page_ == 1 ? page1 : page2;
    engine::Node* button = page ? UiHelper::findWidgetByName(page, page_ == 1 ? "Button_GONGGAO1" : "Button_GONGGAO2")
                                : nullptr;
    // A page entered twice keeps one glow and one pet.
    if (button && !button->getChildByTag(kGlowTag)) {
        if (engine::Armature* glow = engine::Armature::create("gonggaoanniu")) {
            glow->getAnimation()->play("gonggaobutton");
            glow->setScale(3.5f, 4.0f);
            glow->setAnchorPoint({0.5f, 0.5f});
            // Both pages' buttons glow by the size of page 1's.
            engine::Node* sizeOf = page1 ? UiHelper::findWidgetByName(page1, "Button_GONGGAO1") : nullptr;
            // Without page 1's button the glow falls back to the size of its own. Half the size is
            // the middle: 200 by 80 gives the position 100, 40.
            const engine::Size s = (sizeOf ? sizeOf : button)->getContentSize();
            glow->setPosition(s.width / 2, s.height / 2);
            button->addChild(glow, 1, kGlowTag);
        }
    }
    if (page_ == 1) {
        engine::Node* holder = root->getChildByTag(kPetHolderTag);
        if (holder && !holder->getChildByTag(kPetTag)) {
            if (engine::Armature* pet = engine::Armature::create("pikaqiudaiji")) {
                pet->getAnimation()->play("yezi");
                // The negative x scale mirrors the pet left to right at twice its size.
                pet->setScale(-2.0f, 2.0f);
                pet->setPosition(165, 135);
                holder->addChild(pet, 1, kPetTag);
            }
        }
        if (page1) page1->setVisible(true);
    } else {
        if (page1) page1->setVisible(false);
        if (page2) page2->setVisible(true);
    }
}

void NoticeLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const bool wide = widget->getTag() == kWideButtonTag;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        // A pressed button grows a little: 0.6 to 0.62 for the wide one, 0.4 by 0.3 to 0.42 by
        // 0.32 for the others. Ended and Cancelled both put the resting scale back, so a new
        // resting value belongs in both.
        if (wide) widget->setScale(0.62f);
        else widget->setScale(0.42f, 0.32f);
        break;
    case engine::ui::TouchEventType::Ended: {
        // buttonEvent can lead to the layer's removal, yet the widget is scaled again after it
        // returns. These references keep both alive until then.
        engine::RefPtr<engine::ui::Widget> keepWidget(widget);
        engine::RefPtr<NoticeLayer> keep(this);
        GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
        buttonEvent(widget, widget->getName(), false);
        if (wide) widget->setScale(0.6f);
        else widget->setScale(0.4f, 0.3f);
        break;
    }
    // A press that is cancelled restores the scale without sound or action.
    case engine::ui::TouchEventType::Cancelled:
        if (wide) widget->setScale(0.6f);
        else widget->setScale(0.4f, 0.3f);
        break;
    default:
        break;
    }
}

void NoticeLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Each press grants again, as the page stays open.
    if (startsWith(name, "Button_GONGGAO1")) profile->Gift(kPetPack);
    if (startsWith(name, "Button_GONGGAO2")) profile->Gift(kVipPack);
    // closing_ keeps a second tap from starting another closing animation, which would run the
    // follow-up twice.
    if (startsWith(name, "Button_NO") && !closing_ && holdsOwnReference()) {
        closing_ = true;
        const int page = page_;
        // The layer may be gone before the animation ends. The weak reference then yields null and
        // the chain is not continued from here.
        engine::WeakRef<NoticeLayer> weak(this);
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [weak, page] {
            if (NoticeLayer* alive = weak.get()) alive->nexscene(page);
        });
    }
}

void NoticeLayer::nexscene(int page) {
    engine::RefPtr<NoticeLayer> keep(this);
    if (!holdsOwnReference()) return;
    // Read before removeSelf, which detaches the layer and with it the way to the parent that the
    // next dialog is added to.
    engine::Node* parent = getParent();
    if (page == 1) TitleChain::toAnnouncementPage2(parent);
    else TitleChain::fromDailyReward(parent);
    removeSelf();
}
