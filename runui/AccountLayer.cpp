/*
 * Builds the competition death screen, pays the run's coins and handles continuing or ending. init
 * loads the layout, raises the revive counter that sets the price, then books score and coins in
 * Reload; onEnter slides the layout in. Each frame, update drives Loading, which drains the bar
 * and then reveals the score panel and opens an offer. Continue spends diamonds and resumes the
 * run through GameScene, while close sets closing, slides the layout out and ends the run through
 * NextScene. The profile and Global singletons hold the balance, the counters and the current
 * scene.
 */
#include "runui/AccountLayer.h"

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "online/HTTPManager.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "runui/FailLayer.h"

#include <algorithm>

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A null parent gives null, so lookups can be nested without a check at each level.
engine::Node* childByTag(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }
engine::Node* childByName(engine::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

void setLabel(engine::Node* node, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node)) label->setString(std::to_string(value));
}

} // namespace

AccountLayer* AccountLayer::createLayer() { return BasicLayer::createLayer<AccountLayer>(); }

bool AccountLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("CountLayerUI_1.json");
    if (!root) return false;
    HTTPManager::getInstance()->getRank123();
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 200}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    // Starts at y 800; onEnter slides it to the middle of the screen.
    root->setPosition(visible.width / 2, 800);
    addpikaqiu();
    addChild(root, 2);
    Reload();
    scheduleUpdate();
    return true;
}

void AccountLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (engine::Node* root = layoutRoot.get()) root->runAction(engine::MoveTo::create(0.25f, {visible.width / 2, visible.height / 2}));
}

void AccountLayer::onExit() {
    // The listener's callback holds a plain this, so it must be gone before the layer is; onEnter
    // makes a new one each time.
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool AccountLayer::onTouchBegan(engine::Touch*) { return true; }

int AccountLayer::eachFuhuocost() { return FailLayer::eachFuhuocost(); }

void AccountLayer::addpikaqiu() {
    engine::Node* root = layoutRoot.get();
    if (engine::Armature* mascot = engine::Armature::create("pikaqiudaiji")) {
        mascot->getAnimation()->play("piakqiu");
        mascot->setScale(1.3f);
        mascot->setPosition(500, 200);
        root->addChild(mascot, 100, TagAnimation);
    }
    GamedataUI* profile = GamedataUI::getInstance();
    // Raise the counter before the price is read below: eachFuhuocost depends on it, and a press
    // on Continue charges that same price.
    profile->setfuhuo(profile->getfuhuo() + 1);
    setLabel(childByTag(root, 26), eachFuhuocost());
    setLabel(childByTag(childByTag(root, 6), 18), Global::getInstance()->getResultScore());
}

// Run once per layer: the strip is moved relative to where it stands, and a second call would find
// the score already paid and set coinsPaid to 0.
void AccountLayer::Reload() {
    engine::Node* root = layoutRoot.get();
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    const int score = global->getResultScore();
    setLabel(childByTag(childByTag(root, 4), 17), profile->myMatchRank);
    // Equalling the old best neither shows the mark nor stores the score.
    if (profile->getMatchScore() < score) {
        if (engine::Node* best = childByName(childByName(root, "Image_Case"), "Image_Greast")) best->setVisible(true);
        profile->setMatchScore(score);
    }
    engine::Node* places = childByTag(root, 10);
    setLabel(childByTag(places, 15), profile->matchAdd);
    setLabel(childByTag(places, 16), profile->matchExceed);
    if (engine::Node* strip = childByTag(root, 28)) {
        // Half of the height beyond 480: at a visible height of 640 the strip goes up by 80.
        const float raise = (engine::Director::instance().getVisibleSize().height - 480) / 2;
        strip->setPositionY(strip->getPositionY() + raise);
    }
    // A revived run comes back here: only the score gained since the last
    // tally of the run pays, so no part of it is paid twice.
    GameScene* scene = global->gameScene;
    // Capped at the present score so the difference below can't be negative; without a scene the
    // whole score pays.
    const int paidOn = scene ? std::min(scene->getTallyPaidScore(), score) : 0;
    // Subtract whole coins, not scores, so that rounding loses nothing between tallies: paid up to
    // 150 and now at 170 gives 2 - 1 = 1 coin, where 20 / 80 would give 0.
    coinsPaid = coinsOfScore(score) - coinsOfScore(paidOn);
    if (scene) scene->setTallyPaidScore(std::max(paidOn, score));
    engine::Node* distance = childByName(root, "Image_distance");
    // Shows the coins of the whole score, while coinsPaid is only the part added now.
    setLabel(childByName(distance, "AtlasLabel_coinnum"), coinsOfScore(score));
    if (GameLayer* layer = global->gameLayer) setLabel(childByName(distance, "AtlasLabel_distance"), layer->getMapDistance());
    profile->setCoinNum(profile->getCoinNum() + coinsPaid);
}

void AccountLayer::update(float dt) { Loading(dt); }

// The bar loses 25 a second, so 100 lasts 4 s. The step that takes it below 0 doesn't end the
// countdown; the next call sets it to exactly 0 and goes on to the reveal.
void AccountLayer::Loading(float dt) {
    if (barValue > 0 && barValue <= 100) {
        barValue -= dt * 25;
    } else if (barValue < 0) {
        barValue = 0;
    }
    engine::Node* root = layoutRoot.get();
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(childByName(root, "ProgressBar_1"))) {
        bar->setPercent(std::clamp(barValue, 0.0f, 100.0f));
    }
    if (barValue != 0) return;
    // 200 lies outside both ranges tested above, so the countdown can't run or finish a second
    // time.
    barValue = 200;
    if (engine::Node* panel = childByTag(root, 6)) {
        panel->setVisible(true);
        engine::Vec2 rest = panel->getPosition();
        // The panel comes to rest 125 below the node with tag 4, or stays where it is when that
        // node is missing.
        if (engine::Node* mark = childByTag(root, 4)) rest = mark->getPosition() + engine::Vec2{0, -125};
        panel->runAction(engine::MoveTo::create(0.1f, rest));
    }
    openOffer();
}

void AccountLayer::openOffer() {
    // The countdown and a Continue press without enough diamonds both come here; the tag keeps a
    // second offer from being stacked on the first.
    if (getChildByTag(TagOffer)) return;
    const int kind = GamedataUI::getInstance()->endedRunCount == 0 ? 8 : HTTPManager::getInstance()->online ? 18 : 8;
    if (PackageLayer* offer = PackageLayer::createLayer(kind)) addChild(offer, 100, TagOffer);
}

void AccountLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void AccountLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // Once the close has started the way out, nothing else acts.
    if (closing || !holdsOwnReference()) return;
    GamedataUI* profile = GamedataUI::getInstance();
    if (startsWith(name, "Button_Continue")) {
        // Stops the countdown, so it can't open its own offer after the player has chosen.
        unscheduleUpdate();
        const int price = eachFuhuocost();
        if (profile->getDiamondNum() >= price) {
            // removeSelf may drop the last reference to the layer; keep holds it until this method
            // returns.
            engine::RefPtr<AccountLayer> keep(this);
            profile->setDiamondNum(profile->getDiamondNum() - price);
            if (GameScene* scene = Global::getInstance()->gameScene) scene->reliveContinueGame();
            removeSelf();
            return;
        }
        openOffer();
    }
    if (startsWith(name, "Button_close")) {
        // Set first, so a second press can't count the ended run twice or queue another NextScene.
        closing = true;
        // The run ends now; the bar must not open an offer on the way out.
        unscheduleUpdate();
        profile->endedRunCount += 1;
        profile->setisfail(true);
        ExitLayer();
        engine::WeakRef<AccountLayer> self(this);
        // The slide out takes 0.25 s, so the run ends 0.3 s after the layout has left. The weak
        // reference makes the callback do nothing if the layer has gone by then.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.55f), engine::CallFunc::create([self] {
                                               if (AccountLayer* tally = self.get()) tally->NextScene(0);
                                           })));
    }
}

void AccountLayer::ExitLayer() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (engine::Node* root = layoutRoot.get()) root->runAction(engine::MoveTo::create(0.25f, {visible.width / 2, 800}));
}

void AccountLayer::NextScene(int) {
    engine::RefPtr<AccountLayer> keep(this);
    removeSelf();
    if (GameScene* scene = Global::getInstance()->gameScene) scene->overScene();
}
