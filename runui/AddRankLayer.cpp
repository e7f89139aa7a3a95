/*
 * Plays the rank-up animation over a black backdrop and counts up to the profile's levelExceed
 * before handing over to the rankings. init starts the animation and sets two timers: RankText
 * adds the number label at 2 s and nextScene leaves at 4 s. update begins counting just after the
 * label appears, and a touch calls nextScene early. The leaving flag makes whichever comes first
 * the only one that acts.
 */
#include "runui/AddRankLayer.h"

#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "app/ResourceTables.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "online/HTTPManager.h"

#include <string>

AddRankLayer* AddRankLayer::createLayer() { return BasicLayer::createLayer<AddRankLayer>(); }

bool AddRankLayer::init() {
    if (!BasicLayer::init()) return false;
    HTTPManager::getInstance()->getLevelRank();
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (engine::Armature* rise = engine::Armature::create("shangsheng")) {
        rise->getAnimation()->play("Animation1");
        int avatar = GamedataUI::getInstance()->getPhotoName();
        // The number indexes avatarImageNames, so a value below 0 or from AvatarImageNum upwards
        // must be replaced before the lookup.
        if (avatar < 0 || avatar >= AvatarImageNum) {
            engine::log("AddRankLayer: avatar %d is out of range, showing avatar 0", avatar);
            avatar = 0;
        }
        if (engine::Bone* block = rise->getBone("block")) block->changeDisplayWithName(avatarImageNames[avatar]);
        rise->setPosition(visible.width / 2, visible.height / 2);
        addChild(rise, 1, TagAnimation);
    } else {
        engine::log("AddRankLayer: the animation shangsheng is not loaded");
    }
    addChild(engine::ColorLayer::create({0, 0, 0, 255}, visible.width, visible.height), 0, TagDimmer);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { RankText(); })));
    scheduleUpdate();
    scheduleOnce([this](float dt) { nextScene(dt); }, 4.0f, "nextScene");
    return true;
}

void AddRankLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
}

void AddRankLayer::onExit() {
    // The listener's callback holds a plain this, so it is removed whenever the layer leaves the
    // scene.
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool AddRankLayer::onTouchBegan(engine::Touch*) {
    nextScene(0);
    return true;
}

void AddRankLayer::RankText() {
    engine::Node* rise = getChildByTag(TagAnimation);
    if (!rise) return;
    // Starts from the current count, which is still 0 here because update waits until 2.1 s.
    engine::ui::AtlasLabel* label = engine::ui::AtlasLabel::create(std::to_string(shownExceed), "numberfloat.png", 35, 42, '0');
    if (!label) return;
    label->setPosition(150, 30);
    rise->addChild(label, 100, TagCount);
}

void AddRankLayer::update(float dt) {
    elapsed += dt;
    // The count stays on what the last reply stored until a newer one replaces it.
    if (shownExceed < GamedataUI::getInstance()->levelExceed && elapsed > 2.1f) {
        ++shownExceed;
        engine::Node* rise = getChildByTag(TagAnimation);
        auto* label = rise ? dynamic_cast<engine::ui::AtlasLabel*>(rise->getChildByTag(TagCount)) : nullptr;
        if (label) label->setString(std::to_string(shownExceed));
    }
}

void AddRankLayer::nextScene(float) {
    if (leaving) return;
    // Set before the hub is looked up, so without a hub the layer stays, its count stops and later
    // touches do nothing.
    leaving = true;
    unscheduleUpdate();
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("AddRankLayer: no hub to show the rankings on");
        return;
    }
    // Removing the child with tag 12 can release this layer while its own method is still running;
    // keep delays that until the return.
    engine::RefPtr<AddRankLayer> keep(this);
    hub->ShowView(ViewRankingFromMap);
    hub->removeChildByTag(TagRankUp, true);
}

void AddRankLayer::menuCall_func(engine::Ref*, engine::ui::TouchEventType) {}

void AddRankLayer::buttonEvent(engine::ui::Widget*, const std::string&, bool) {}
