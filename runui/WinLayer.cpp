/*
 * Settles a cleared run and shows the result: it compares the run's numbers with the level's
 * targets, pays coins, raises the stored star record and plays stars and fireworks. init does the
 * settling through ReLoad while the layout is being built, so starCount is final before the star
 * images are picked for animation. Global supplies the run's numbers and GamedataUI holds the
 * profile that is changed. Afterwards timed actions drive the bursts, and a finished button touch
 * goes from menuCall_func to buttonEvent, which counts the clear and hands the hub its next view.
 */
#include "runui/WinLayer.h"

#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"

#include <cstdio>

// The index is the numeric value of the level's target type, so reordering the names would show
// the wrong picture. ReLoad checks the range 0 to 7 before it reads an entry.
const char* const WinLayer::kMissionImages[8] = {
    "Image_Boss", "Image_Enemy", "Image_Coin", "Image_Pet", "Image_FlyDistance", "Image_Bonus", "Image_Baozou", "Image_Baoxiang",
};

namespace {

// Searching backwards from position 0 can match nowhere but at the start, which makes this a plain
// prefix test.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A null parent, a missing widget or one that is not an atlas label is skipped, so a layout
// lacking the label still opens.
void setNumber(engine::Node* under, const char* name, int value) {
    auto* label = under ? dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(under, name)) : nullptr;
    if (!label) return;
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void show(engine::Node* under, const char* name) {
    engine::Node* node = under ? engine::ui::UiHelper::findWidgetByName(under, name) : nullptr;
    if (node) node->setVisible(true);
}

// Timing of one star: the wait in seconds before it appears, the scale it settles at and the
// number of stars from which it is shown.
struct StarPlay {
    const char* name;
    float delay;
    float rest;
    int fromStars;
};
// With two stars earned the first two entries play, at 0.2 s and 0.8 s, and the third image stays
// at scale 0.
constexpr StarPlay kStars[3] = {{"Image_Unstar01", 0.2f, 1.5f, 1}, {"Image_Unstar02", 0.8f, 2.0f, 2}, {"Image_Unstar03", 1.4f, 1.5f, 3}};

} // namespace

WinLayer* WinLayer::createLayer() { return BasicLayer::createLayer<WinLayer>(); }

bool WinLayer::init() {
    if (!BasicLayer::init()) return false;
    // The player state goes out before anything of the screen exists.
    HTTPManager::getInstance()->UserState();
    engine::ui::Widget* root = initf("WinUi_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 200}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    // Has to run before the star loop below, which reads the starCount raised here. It reaches the
    // widgets through layoutRoot, so the root need not be in the tree yet.
    ReLoad();
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    // The root is centred, so the strip moves by half the height beyond 480 to follow the screen's
    // edge: a visible height of 360 moves it by -60, one of 600 by +60.
    if (engine::Node* top = root->getChildByTag(TagTopStrip)) {
        top->setPosition(top->getPosition().x, top->getPosition().y + (visible.height - 480) / 2);
    }
    engine::Node* bg = engine::ui::UiHelper::findWidgetByName(root, "Image_bg");
    for (const StarPlay& star : kStars) {
        engine::Node* image = bg ? engine::ui::UiHelper::findWidgetByName(bg, star.name) : nullptr;
        if (!image) continue;
        // Scale 0 hides the image until its own action enlarges it; stars that were not earned
        // stay that way.
        image->setScale(0);
        if (starCount >= star.fromStars) StarEffects(image);
    }
    addChild(root, 2);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { Animation1(); })));
    return true;
}

void WinLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    // Together with onTouchBegan returning true, this keeps touches from listeners below the
    // screen.
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
}

void WinLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool WinLayer::onTouchBegan(engine::Touch*) { return true; }

// Whole division drops the remainder: a score of 1999 pays 9 coins. Each call pays again, so it
// must run once per run.
int WinLayer::Count_Coin() {
    const int coins = Global::getInstance()->getResultScore() / 200;
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setCoinNum(profile->getCoinNum() + coins);
    return coins;
}

// Not repeatable: a second call would pay the coins again and raise starCount further.
void WinLayer::ReLoad() {
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    Global* global = Global::getInstance();
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* panel = root->getChildByTag(TagResultPanel);
    engine::Node* top = root->getChildByTag(TagTopStrip);
    setNumber(panel, "AtlasLabel_finishline", global->getTargetDistance());
    setNumber(panel, "AtlasLabel_score", global->getTargetScore());
    setNumber(panel, "AtlasLabel_22", global->getMissionResultValue());
    setNumber(top, "AtlasLabel_Topscore", global->getResultScore());
    paidCoins = Count_Coin();
    setNumber(top, "AtlasLabel_Topcoin", paidCoins);

    // Reaching the target exactly is enough. The star counts even if the layout lacks its image.
    if (global->getResultScore() >= global->getTargetScore()) {
        if (engine::Node* star = panel ? engine::ui::UiHelper::findWidgetByTag(panel, TagScoreStar) : nullptr) star->setVisible(true);
        ++starCount;
    } else {
        show(panel, "Image_nogetscore");
    }
    // A type outside 0 to 7 skips the mission, which leaves at most two stars for that level.
    const int type = static_cast<int>(global->getTargetType());
    if (type >= 0 && type < 8) {
        setTarget3();
        show(panel, kMissionImages[type]);
    }
    // Levels count from 1 and the star table from 0, so level 7 is stored at index 6. A worse
    // replay leaves the record as it was.
    const int index = global->getLevelId() - 1;
    if (profile->getMapLvStarNum(index) < starCount) profile->setMapLvStarNum(index, starCount);
    HTTPManager::getInstance()->postLevelScore();
}

void WinLayer::setTarget3() {
    engine::Node* panel = layoutRoot ? layoutRoot->getChildByTag(TagResultPanel) : nullptr;
    Global* global = Global::getInstance();
    if (global->getMissionFinishValue() >= global->getMissionResultValue()) {
        if (engine::Node* star = panel ? engine::ui::UiHelper::findWidgetByTag(panel, TagMissionStar) : nullptr) star->setVisible(true);
        ++starCount;
    } else {
        show(panel, "Image_nogetcoin");
    }
}

void WinLayer::StarEffects(engine::Node* star) {
    for (const StarPlay& play : kStars) {
        if (star->getName() != play.name) continue;
        // The first star waits 0.2 s, sounds and glows, grows to 2.3 within 0.25 s and drops to
        // 1.5 in another 0.05 s, ending at 0.5 s. The action runs on the star itself, so the
        // captured pointer is alive when the callback fires.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(play.delay), engine::CallFunc::create([this, star] { StarEffect(star); }),
            engine::Spawn::create(engine::FadeIn::create(0.1f), engine::ScaleTo::create(0.25f, 2.3f)),
            engine::ScaleTo::create(0.05f, play.rest)));
        return;
    }
}

void WinLayer::StarEffect(engine::Node* star) {
    const std::string& name = star->getName();
    const char* sound = name == "Image_Unstar01" ? "ui_star01.ogg" : name == "Image_Unstar02" ? "ui_star02.ogg" : "ui_star03.ogg";
    GameSound::getInstance()->PlayEffect(sound, false);
    if (engine::Armature* glow = engine::Armature::create("xingxingguangxiao")) {
        glow->setScale(2);
        glow->setPosition(55, 45);
        glow->getAnimation()->play("Animation1");
        // As a child the glow takes on the star's scale and grows along with it.
        star->addChild(glow);
    }
}

void WinLayer::Animation1() {
    // The callback stands before the delay, so the first burst comes at once and the next ones
    // follow at 2 s intervals.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::CallFunc::create([this] { setsp(); }), engine::DelayTime::create(2.0f))));
}

void WinLayer::setsp() {
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    GameSound::getInstance()->PlayEffect("ui_yanhua.ogg", false);
    engine::Node* emitters[4] = {};
    // If the effect cannot be created the burst is given up here, before fireworkCount moves on.
    for (engine::Node*& emitter : emitters) {
        emitter = engine::ParticleSystem::create("Fire.plist");
        if (!emitter) return;
        root->addChild(emitter, 100);
    }
    ++fireworkCount;
    struct Place {
        float x, y;
        bool shown;
    };
    static const Place kPlaces[3][4] = {
        {{100, 200, true}, {700, 288, true}, {450, 300, true}, {200, 355, true}},
        {{150, 322, true}, {500, 350, true}, {0, 0, false}, {0, 0, false}},
        {{250, 350, true}, {200, 150, true}, {0, 0, false}, {570, 265, true}},
    };
    // The counter has already been raised, so the first burst uses row 1 with two visible
    // emitters, the second row 2 with three and the third row 0 with four.
    const Place* places = kPlaces[fireworkCount % 3];
    for (int i = 0; i < 4; ++i) {
        if (places[i].shown) {
            emitters[i]->setPosition(places[i].x, places[i].y);
        } else {
            emitters[i]->setVisible(false);
        }
    }
    loadpt(emitters[0], emitters[1], emitters[2], emitters[3]);
}

void WinLayer::loadpt(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d) {
    // The next burst, 2 s on, lets these go; they stay children of the layout.
    burst.clear();
    for (engine::Node* emitter : {a, b, c, d}) burst.emplace_back(emitter);
}

void WinLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        widget->setScale(0.53f);
        break;
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(0.5f);
        break;
    case engine::ui::TouchEventType::Ended: {
        // buttonEvent may take the whole screen off the hub; this reference keeps the button valid
        // for the scale reset after it.
        engine::RefPtr<engine::ui::Widget> keep(widget);
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(0.5f);
        break;
    }
    case engine::ui::TouchEventType::Moved:
        break;
    }
}

void WinLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
    if (!startsWith(name, "Button_ok") || leaving) return;
    leaving = true;
    // Removing the screen from the hub can drop its last other reference, so this one holds it
    // until the method returns.
    engine::RefPtr<WinLayer> keep(this);
    GamedataUI* profile = GamedataUI::getInstance();
    const int level = Global::getInstance()->getLevelId();
    // Levels 1 and 2 are counted further down, after the test of level 1's count; raising that
    // count first would make a first clear look like a repeat.
    if (level > 2) profile->setLevelTime(level, profile->getLevelTime(level) + 1);
    int next = ViewLevelMap;
    if (profile->getLevelTime(1) == 0) {
        // The first clear of level 1 leads into the guided menu tutorial.
        profile->teachGuide = true;
        if (level == 1 || level == 2) profile->setLevelTime(level, profile->getLevelTime(level) + 1);
    } else {
        if (level == 1 || level == 2) profile->setLevelTime(level, profile->getLevelTime(level) + 1);
        if (HTTPManager::getInstance()->online && profile->levelExceed > 0) next = ViewAddRank;
    }
    HubScene* hub = profile->hubScene;
    if (!hub) {
        engine::log("WinLayer: no hub to go back to");
        return;
    }
    // The next view is put up before this screen is removed.
    hub->ShowView(next);
    hub->removeChildByTag(TagWin, true);
}
