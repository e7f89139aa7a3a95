/*
 * Builds the HUD of a run from two layouts, bottom controls and top displays, and keeps it
 * current. setView loads both, findWidgets caches their widgets, uiIn attaches the touch handlers,
 * and from then on update copies distance, score and progress from the play layer each frame.
 * Button touches go to touchEvent in a normal run and to touchTeachEvent in a teaching run, where
 * the scene's step index decides what a press does. The hero, scene and play layer are fetched
 * from Global at each use and may be null. Sprints, dialogs, pausing and the bonus stage's fades
 * also live here, and UiRewardLevel settles which code owns the progress bar.
 */
#include "runui/GameUiLayer.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "course/GameCoin.h"
#include "course/GameGround.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiHelper.h"
#include "hero/Hero.h"
#include "online/HTTPManager.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "runui/PauseLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSprintButtonFile = "chongcibutton.ExportJson";
constexpr const char* kFreeFontFile = "mianfei.ExportJson";
// The distance in a match between two bonus stages, and so the full length of the progress bar
// there.
constexpr int kBonusDistance = 700;
// The arrow images rest at 0.5 and grow to 0.55 while held. The buttons' own pressed effect is
// switched off in uiIn and teachSet1, so this scaling is the feedback for a press.
constexpr float kHeldScale = 0.55f;
constexpr float kReleasedScale = 0.5f;
// A named callback lets the bar's drain be stopped by itself, without touching the scheduled
// update.
constexpr const char* kBarDrainKey = "setRewardLevelBar";

// The pet whose presence makes the next quick sprint free.
constexpr int kFreeSprintPet = 3;

GameScene* runScene() { return Global::getInstance()->gameScene; }
GameLayer* playLayer() { return Global::getInstance()->gameLayer; }

// A layout root anchored at its centre, its lower left corner where the file put it.
void placeLayoutRoot(engine::ui::Widget* root, float raise) {
    // Moving the anchor to the centre would shift the picture, so half the size is added back: a
    // root of 800 x 480 at (0, 0) goes to (400, 240) and covers the same area as before. The raise
    // is added on top of that.
    const engine::Size size = root->getContentSize();
    const engine::Vec2 at = root->getPosition();
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(at.x + size.width / 2, at.y + size.height / 2 + raise);
    root->setTouchEnabled(false);
    if (auto* panel = dynamic_cast<engine::ui::Panel*>(root)) panel->setIgnoreTouches(true);
}

// A null root gives null, so a layout that failed to load leaves its widgets null instead of
// stopping the HUD. Code that uses the results must allow for that.
engine::ui::Widget* widget(engine::Node* root, const char* name) {
    return root ? engine::ui::UiHelper::findWidgetByName(root, name) : nullptr;
}

// Also null when a widget of that name exists but is of another type, since the cast then fails.
template <class T>
T* widgetAs(engine::Node* root, const char* name) {
    return dynamic_cast<T*>(widget(root, name));
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The play layer's black layer for the bonus stage's fades, made on first use.
engine::ColorLayer* rewardFade(GameLayer* layer) {
    // Entry and exit of the bonus stage share this one layer, found by its tag. That is what lets
    // loadOutRewardLevel stop an entry fade that is still running. A new layer starts fully
    // transparent, so making it shows nothing yet.
    auto* fade = dynamic_cast<engine::ColorLayer*>(layer->getChildByTag(GameLayer::TagRewardFade));
    if (!fade) {
        const engine::Size screen = Global::getInstance()->getScreenSize();
        fade = engine::ColorLayer::create({0, 0, 0, 0}, screen.width, screen.height);
        layer->addChild(fade, GameLayer::TagRewardFade, GameLayer::TagRewardFade);
    }
    return fade;
}

} // namespace

// The order is fixed: setDistance uses the value of Global's target type as the index into this
// list.
const char* const GameUiLayer::kMissionImages[kMissionImageCount] = {
    "Image_0_jibaiBoss", "Image_1_xiaomieGW", "Image_2_shoujiJB",   "Image_3_shoujiCW",
    "Image_4_CCjuli",    "Image_5_huodeBonus", "Image_6_jinruBZ", "Image_7_zhuabx",
};

// The order is fixed here too: the index is the argument of uiPropsTips and the result of
// getShownTip.
const char* const GameUiLayer::kTipImages[kTipImageCount] = {
    "Image_bianda",   "Image_chongci",   "Image_citie",       "Image_dianshichengjin", "Image_futi",
    "Image_hudun",    "Image_leiguangdan", "Image_chaobisha", "Image_jinglingqiu",     "Image_baoxiangTB",
};

// The constructor has already put the object into Global when init runs, so a failed one must be
// deleted, which takes it out again through the destructor. A successful one is autoreleased, and
// the caller has to add it to a parent to keep it.
GameUiLayer* GameUiLayer::create() {
    auto* layer = new GameUiLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameUiLayer::GameUiLayer() { Global::getInstance()->gameUiLayer = this; }

// The scheduled callbacks must go with the object, because the bar's drain captures a plain this
// pointer.
GameUiLayer::~GameUiLayer() {
    engine::ArmatureDataManager::instance().removeArmatureFileInfo(kSprintButtonFile);
    unscheduleAllCallbacks();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

// Fails only when the base layer does. A layout that cannot be loaded is logged in setView and the
// HUD is still created.
bool GameUiLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

// Without a scene the run counts as a normal one, not as a teaching run.
bool GameUiLayer::isTeachLv() const {
    GameScene* scene = runScene();
    return scene && scene->getTeachLv();
}

bool GameUiLayer::isMatch() const { return Global::getInstance()->getGameMode() == Match; }

// ---- Building ----

void GameUiLayer::setView() {
    Global* global = Global::getInstance();
    const bool teach = isTeachLv();
    const bool match = isMatch();
    engine::ArmatureDataManager::instance().addArmatureFileInfo(kSprintButtonFile);

    // Any earlier root with this tag is taken out before loading, so calling setView again would
    // not stack two layouts. The same is done for the top layout below.
    removeChildByTag(TagBottom);
    bottomRoot = engine::ui::LayoutReader::load("GUI_1.json");
    if (bottomRoot) {
        placeLayoutRoot(bottomRoot, 0);
        if (teach) show(widget(bottomRoot, "Image_progressBar_bg"), false);
        if (match) show(widget(bottomRoot, "Image_distanceRemind"), false);
        // The tag doubles as the z-order. Other methods look the root up by this tag to learn
        // whether the layout is there.
        addChild(bottomRoot, TagBottom, TagBottom);
    } else {
        engine::log("GameUiLayer: no bottom layout; the run goes on without its buttons");
    }

    removeChildByTag(TagTop);
    topRoot = engine::ui::LayoutReader::load("GUI_Top_1.json");
    if (topRoot) {
        // The top layout is lifted by whatever the screen has beyond a height of 480: on a screen
        // 540 high it moves up by 60 and so keeps its distance to the upper edge.
        placeLayoutRoot(topRoot, global->getScreenSize().height - 480);
        engine::ui::Widget* adventureBadge = widget(topRoot, "Image_maoxian");
        engine::ui::Widget* matchBadge = widget(topRoot, "Image_zhengbasai");
        engine::ui::Widget* tishi = widget(topRoot, "Image_tishi");
        if (teach) {
            show(adventureBadge, false);
            show(matchBadge, false);
            show(tishi, false);
        } else {
            show(matchBadge, match);
            show(adventureBadge, !match);
            show(tishi, true);
            const BuffTime buff = GamedataUI::getInstance()->gettotalbufftime();
            showNumber(widgetAs<engine::ui::AtlasLabel>(topRoot, "AtlasLabel_defenTS"), static_cast<int>(buff.scorePercent));
            showNumber(widgetAs<engine::ui::AtlasLabel>(topRoot, "AtlasLabel_jiabiTS"), static_cast<int>(buff.coinPercent));
            // The action holds only a weak reference, so a HUD that is gone when the 6 s are over
            // is skipped rather than called.
            engine::WeakRef<GameUiLayer> self(this);
            runAction(engine::Sequence::create(engine::DelayTime::create(6.0f), engine::CallFunc::create([self] {
                                                   if (GameUiLayer* hud = self.get()) hud->messageDisappears();
                                               })));
        }
        addChild(topRoot, TagTop, TagTop);
    } else {
        engine::log("GameUiLayer: no top layout; the run goes on without its displays");
    }
    // Runs after both load attempts and before the steps below, which rely on the cached pointers:
    // setFreeFont places its label by buttonSprint, uiIn attaches the handlers and update writes
    // to the labels.
    findWidgets();

    // The pet counts in any of the six slots. std::find returns the end pointer, slots + 6, when
    // it is in none. A free sprint already granted is left as it is.
    if (!teach && !FreeFont) {
        const int* slots = global->petSlot;
        if (std::find(slots, slots + 6, kFreeSprintPet) != slots + 6) setFreeFont();
    }

    uiIn();
    // Fills the displays at once, so the first picture does not show the numbers stored in the
    // layout.
    update(0);
    scheduleUpdate();
}

void GameUiLayer::findWidgets() {
    // These are plain pointers into the two layout trees, which own the widgets. After a layout is
    // replaced they have to be looked up again before anything uses them.
    buttonSprint = widgetAs<engine::ui::Button>(bottomRoot, "Button_sprint");
    buttonDown = widgetAs<engine::ui::Button>(bottomRoot, "Button_down");
    buttonUp = widgetAs<engine::ui::Button>(bottomRoot, "Button_up");
    imageUp = widget(bottomRoot, "Image_up");
    imageDown = widget(bottomRoot, "Image_down");
    progressBar = widgetAs<engine::ui::LoadingBar>(bottomRoot, "ProgressBar_10");
    percentLabel = widgetAs<engine::ui::AtlasLabel>(bottomRoot, "AtlasLabel_num_percent");
    imagePercent = widget(bottomRoot, "Image_percent");
    imageDistanceRemind = widget(bottomRoot, "Image_distanceRemind");
    remindLabel = widgetAs<engine::ui::AtlasLabel>(bottomRoot, "AtlasLabel_num_Remind");
    imageSprintTS = widget(bottomRoot, "Image_SprintTS");

    buttonPause = widgetAs<engine::ui::Button>(topRoot, "Button_pause");
    imageTishi = widget(topRoot, "Image_tishi");
    static const char* const kNumbers[7] = {"",
                                            "AtlasLabel_num01",
                                            "AtlasLabel_num02",
                                            "AtlasLabel_num03",
                                            "AtlasLabel_num04",
                                            "AtlasLabel_num05",
                                            "AtlasLabel_num06"};
    // Counting starts at 1 so that num[n] matches the number in the widget's name. A match uses 1
    // and 2, an adventure run uses 3 and 4 for the score and 5 and 6 for the mission.
    for (int i = 1; i < 7; ++i) num[i] = widgetAs<engine::ui::AtlasLabel>(topRoot, kNumbers[i]);
    imageWancheng1 = widget(topRoot, "Image_wancheng1");
    imageWancheng2 = widget(topRoot, "Image_wancheng2");
    for (int i = 0; i < kMissionImageCount; ++i) missionImages[i] = widget(topRoot, kMissionImages[i]);
    imageHuodedaoju = widget(topRoot, "Image_huodedaoju");
    for (int i = 0; i < kTipImageCount; ++i) tipImages[i] = widget(topRoot, kTipImages[i]);
    imageBaoxiang = widget(topRoot, "Image_baoxiang");
    imageZBXtishi = widget(topRoot, "Image_ZBXtishi");
}

// ---- Displays ----

void GameUiLayer::showNumber(engine::ui::AtlasLabel* label, int n) {
    if (!label) return;
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the
    // terminator one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    // The displays are refreshed each frame, so the label is touched only when its text really
    // changes.
    if (label->getString() != text) label->setString(text);
}

// A teaching run has no live displays, so nothing is refreshed there. The same holds while no play
// layer is registered.
void GameUiLayer::update(float) {
    if (isTeachLv()) return;
    GameLayer* layer = playLayer();
    if (!layer) return;
    // The score also becomes the run's result score here, every frame.
    setDistance(layer->getMapDistance());
    setScore(layer->getGameScore());
    // During a bonus stage the bar belongs to setRewardLevelBar, which reads its count back from
    // the percent label. Writing the progress there as well would overwrite that count each frame.
    if (!UiRewardLevel) setBar();
    if (!isMatch()) setLevelDistance();
}

// A match shows the plain distance. An adventure run shows the mission's progress against its
// target instead, and there the distance argument is not used.
void GameUiLayer::setDistance(int distance) {
    if (!getChildByTag(TagTop)) return;
    if (isMatch()) {
        showNumber(num[1], distance);
        return;
    }
    Global* global = Global::getInstance();
    const int progress = global->getMissionFinishValue();
    const int target = global->getMissionResultValue();
    showNumber(num[5], progress);
    showNumber(num[6], target);
    const int type = static_cast<int>(global->getTargetType());
    // A target type outside the picture list shows no mission image, but its two numbers still
    // appear.
    if (type >= 0 && type < kMissionImageCount) show(missionImages[type], true);
    // The completion mark is only switched on here. It stays visible even if the progress later
    // drops below the target.
    if (progress >= target) show(imageWancheng2, true);
}

void GameUiLayer::setScore(int score) {
    if (!getChildByTag(TagTop)) return;
    if (isMatch()) {
        showNumber(num[2], score);
        return;
    }
    // In an adventure run the score is shown next to its target, and reaching the target exactly
    // is enough for the mark.
    const int target = Global::getInstance()->getTargetScore();
    showNumber(num[3], score);
    showNumber(num[4], target);
    if (score >= target) show(imageWancheng1, true);
}

// Works out p, the percentage for the bar and the label, from the level's length in an adventure
// run or from the distance to the next bonus stage in a match. The bonus stage is also started
// from here.
void GameUiLayer::setBar() {
    if (!getChildByTag(TagBottom)) return;
    GameLayer* layer = playLayer();
    if (!layer) return;
    int p = 0;
    if (!isMatch()) {
        show(imagePercent, false);
        const int d = layer->getMapDistance();
        const int length = layer->getLevelDistance();
        if (length > 0) {
            // With a length of 1200 and a distance of 300 this gives 25. At exactly 1200 the
            // remainder is 0, which would empty the bar at the finish, hence the correction to 100
            // on the next line. The length is known to be above 0 here, so the remainder is
            // defined.
            p = static_cast<int>(static_cast<double>(d % length) * 100.0 / static_cast<double>(length));
            if (d == length && d > 0) p = 100;
        } else {
            // A level without a length is passed as soon as the run moves.
            p = d > 0 ? 100 : 0;
        }
        // Once the map has ended the computed p is dropped: the bar is full and the label reads 0.
        if (layer->getMapEnd()) {
            if (progressBar) progressBar->setPercent(100);
            showNumber(percentLabel, 0);
            return;
        }
    } else {
        const int b = layer->getMapDistanceRewardLevel();
        // A distance of 350 gives 50 and 699 gives 99, since the fraction is cut off. At 700 the
        // remainder is 0, which the next lines turn into 100.
        p = static_cast<int>(static_cast<double>(b % kBonusDistance) * 100.0 / kBonusDistance);
        // The test for b > 0 keeps the start of a run, where the remainder is 0 too, from opening
        // a bonus stage.
        if (b > 0 && b % kBonusDistance == 0) {
            p = 100;
            // The play layer's own bonus flag is set only when the fade has reached black, 0.2 s
            // later. UiRewardLevel is set at once and stops update from calling setBar, so the
            // stage is not started again in the frames between.
            if (!UiRewardLevel && !layer->getCrazyBlasting()) {
                loadRewardLevel(nullptr);
                UiRewardLevel = true;
            }
        }
    }
    if (progressBar) progressBar->setPercent(static_cast<float>(p));
    // The label never shows 0 from this line: a p of 0 is written as 1, while the bar itself gets
    // the true value.
    showNumber(percentLabel, p == 0 ? 1 : p);
}

void GameUiLayer::setLevelDistance() {
    if (!getChildByTag(TagBottom)) return;
    GameLayer* layer = playLayer();
    if (!layer) return;
    show(imageDistanceRemind, true);
    // The distance still to go: a length of 1200 with 300 behind the hero shows 900.
    showNumber(remindLabel, layer->getLevelDistance() - layer->getMapDistance());
}

void GameUiLayer::messageDisappears() {
    // Only the opacity goes to 0. The widget stays in the layout with its visible flag set.
    if (imageTishi) imageTishi->runAction(engine::FadeTo::create(0.5f, 0));
}

void GameUiLayer::uiPropsTips(int index) {
    if (isTeachLv() || !getChildByTag(TagTop)) return;
    // The index goes straight into tipImages, so one outside the list is logged and dropped before
    // anything changes on screen.
    if (index < 0 || index >= kTipImageCount) {
        engine::log("GameUiLayer: no item tip %d", index);
        return;
    }
    if (imageHuodedaoju) {
        imageHuodedaoju->setVisible(true);
        // The fade of an earlier tip leaves the opacity at 0, so it has to be restored or the next
        // tip would stay unseen.
        imageHuodedaoju->setOpacity(255);
        imageHuodedaoju->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(0.2f, 0)));
    }
    // All pictures share the same frame, so the previous one is hidden before the new one is
    // shown.
    for (engine::ui::Widget* image : tipImages) show(image, false);
    show(tipImages[index], true);
}

int GameUiLayer::getShownTip() const {
    // Goes by the visible flags and not by the opacity. A tip that has faded out is therefore
    // still returned until another replaces it. Without a frame, or before the first tip, the
    // result is -1.
    if (!imageHuodedaoju || !imageHuodedaoju->isVisible()) return -1;
    for (int i = 0; i < kTipImageCount; ++i) {
        if (tipImages[i] && tipImages[i]->isVisible()) return i;
    }
    return -1;
}

void GameUiLayer::setBoxImage() {
    show(imageBaoxiang, false);
    show(imageZBXtishi, true);
    // The notice replaces the box picture for 2 s. Afterwards only the notice is hidden, and the
    // box picture is not brought back here.
    engine::WeakRef<GameUiLayer> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([self] {
                                           if (GameUiLayer* hud = self.get()) hud->setBoxShowImageVisible();
                                       })));
}

void GameUiLayer::setBoxShowImageVisible() { show(imageZBXtishi, false); }

void GameUiLayer::imageScaleAction(engine::Node* node, float scale) {
    if (node) node->setScale(scale);
}

// ---- Controls ----

void GameUiLayer::uiIn() {
    // Attaches the handlers for the kind of run. They capture a weak reference, so a touch that
    // arrives after the HUD is gone does nothing.
    engine::WeakRef<GameUiLayer> self(this);
    auto handler = [self](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
        if (GameUiLayer* hud = self.get()) {
            // Handling a touch can set off code that drops the HUD. This reference keeps it alive
            // until touchEvent has returned.
            engine::RefPtr<GameUiLayer> keep(hud);
            hud->touchEvent(sender, type);
        }
    };
    if (getChildByTag(TagBottom)) {
        if (isTeachLv()) {
            show(buttonSprint, false);
            GameScene* scene = runScene();
            // At step index 0 nothing has been taught yet, so both arrows stay hidden until
            // teachSet1 and teachSet2 bring them in.
            if (scene && scene->getTeachLvIndex() == 0) {
                show(imageUp, false);
                show(imageDown, false);
            }
            if (buttonUp) {
                // The jump button is dead from the start of a teaching run until teachSet2 enables
                // it. The slide button gets its handler later, in teachSet1.
                buttonUp->setPressedActionEnabled(false);
                buttonUp->setTouchEnabled(false);
                buttonUp->addTouchEventListener([self](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                    if (GameUiLayer* hud = self.get()) hud->touchTeachEvent(sender, type);
                });
            }
        } else {
            if (buttonSprint) {
                buttonSprint->addTouchEventListener(handler);
                buttonSprint->setPressedActionEnabled(false);
                sprintArmature = engine::Armature::create("chongcibutton");
                if (sprintArmature) {
                    sprintArmature->getAnimation()->play("chongcibutton");
                    // The animation is a child of the button, so half the button's size places it
                    // at the centre and it moves and hides with the button.
                    const engine::Size size = buttonSprint->getContentSize();
                    sprintArmature->setPosition(size.width / 2, size.height / 2);
                    buttonSprint->addChild(sprintArmature);
                }
            }
            for (engine::ui::Button* button : {buttonUp, buttonDown}) {
                if (!button) continue;
                button->addTouchEventListener(handler);
                button->setPressedActionEnabled(false);
            }
        }
    }
    if (buttonPause && getChildByTag(TagTop)) {
        buttonPause->addTouchEventListener(handler);
        buttonPause->setPressedActionEnabled(false);
    }
}

// ---- Tutorial ----

void GameUiLayer::teachSet1() {
    // Opens the slide lesson: the slide button gets the teaching handler and its arrow appears.
    if (!getChildByTag(TagBottom)) return;
    if (buttonDown) {
        buttonDown->setPressedActionEnabled(false);
        engine::WeakRef<GameUiLayer> self(this);
        buttonDown->addTouchEventListener([self](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            if (GameUiLayer* hud = self.get()) {
                engine::RefPtr<GameUiLayer> keep(hud);
                hud->touchTeachEvent(sender, type);
            }
        });
    }
    show(imageDown, true);
}

void GameUiLayer::teachSet2() {
    if (!getChildByTag(TagBottom)) return;
    // Ends the dead state that uiIn gave the jump button, for the jump lessons.
    if (buttonUp) buttonUp->setTouchEnabled(true);
    show(imageUp, true);
}

void GameUiLayer::teachSet4() {
    if (!getChildByTag(TagBottom)) return;
    // Gives both buttons back, for instance after teachJumpBegan has disabled the jump button or
    // teachSlide the slide button.
    for (engine::ui::Button* button : {buttonUp, buttonDown}) {
        if (button) button->setTouchEnabled(true);
    }
}

void GameUiLayer::teachSet5() {
    if (!getChildByTag(TagBottom)) return;
    if (buttonUp) buttonUp->setTouchEnabled(false);
}

void GameUiLayer::teachSet6() {
    if (!getChildByTag(TagBottom)) return;
    // Takes both buttons away. During steps 5 and 6 onTouchBegan enables them again on the next
    // touch.
    for (engine::ui::Button* button : {buttonUp, buttonDown}) {
        if (button) button->setTouchEnabled(false);
    }
}

void GameUiLayer::teachPet(int pet) {
    // Valid pets are 0 to 5 and become steps 7 to 12. Indices above 6 are what touchEvent and
    // onTouchBegan take for a pet's introduction, so the offset of 7 must agree with their tests.
    if (isTeachLv() || pet < 0 || pet > 5) return;
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->getPetTeach(pet)) return;
    // Marked as seen before the introduction starts, so each pet is introduced once per profile
    // and a repeated call returns above.
    profile->setPetTeach(pet, true);
    GameScene* scene = runScene();
    if (scene) {
        scene->setGameScenePause(true);
        scene->setTeachLvIndex(pet + 7);
        scene->setTeachSprite(true);
    }
    addTeachTouch();
}

void GameUiLayer::addTeachTouch() {
    engine::TouchListener* listener = engine::TouchListener::create();
    // Touches are not swallowed, so the buttons below receive them as well. Whichever handler
    // comes first negates the step index, and the other then no longer finds a waiting step.
    listener->setSwallowTouches(false);
    // The dispatcher drops the listener with the HUD, so the HUD outlives every call.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    ++teachTouchCount;
}

void GameUiLayer::endTeachStep(int index) {
    GameScene* scene = runScene();
    if (!scene) return;
    // A finished step is kept as its negative: step 2 becomes -2. Handlers that test for positive
    // values then see no waiting step, while touchTeachEvent and teachSlide can still tell which
    // one has just ended.
    scene->setTeachLvIndex(-index);
    scene->setGameScenePause(false);
    scene->setTeachSprite(false);
}

bool GameUiLayer::onTouchBegan(engine::Touch*) {
    engine::RefPtr<GameUiLayer> keep(this);
    GameScene* scene = runScene();
    // Steps 5 and 6 end on a touch anywhere and give both buttons back, and those above 6 end
    // without changing the buttons. Steps 1 to 4 are left alone, since they want a certain button.
    // Without a scene the index is 0 and nothing happens.
    const int index = scene ? scene->getTeachLvIndex() : 0;
    if (index == 5 || index == 6) {
        endTeachStep(index);
        for (engine::ui::Button* button : {buttonUp, buttonDown}) {
            if (button) button->setTouchEnabled(true);
        }
    } else if (index > 6) {
        endTeachStep(index);
    }
    return true;
}

void GameUiLayer::onTouchMoved(engine::Touch*) {}

void GameUiLayer::onTouchEnded(engine::Touch*) {}

void GameUiLayer::touchTeachEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    Global* global = Global::getInstance();
    GameScene* scene = global->gameScene;
    GameLayer* layer = global->gameLayer;
    Hero* hero = global->hero;
    const bool slowMotion = engine::Director::instance().getScheduler().getTimeScale() < 1.0;
    // Input is ignored in slow motion, during the blasting phase and after the map's end, so no
    // step can be finished in those moments.
    if (slowMotion || (layer && layer->getCrazyBlasting())) return;
    if (layer && layer->getMapEnd()) return;
    const int index = scene ? scene->getTeachLvIndex() : 0;
    // While step 2 or a later one waits, the slide button must not act. Finished steps are
    // negative and pass this test, so sliding works between lessons.
    if (index > 1 && button->getTag() == TagButtonDown) return;
    // No guard for a paused run: a waiting step is exactly such a pause.
    using engine::ui::TouchEventType;
    if (button->getTag() == TagButtonUp) {
        if (type == TouchEventType::Began) {
            teachJumpBegan(hero);
            // Read again because teachJumpBegan may just have ended the step. After 2 or 3 the
            // index is -2 or -3 and the arrow goes straight to its resting size. After step 4 the
            // button stays enabled, so the arrow grows and waits for the release.
            const int now = scene ? scene->getTeachLvIndex() : 0;
            // A jump step's button has just gone dead: no release will come.
            imageScaleAction(imageUp, now == -2 || now == -3 ? kReleasedScale : kHeldScale);
        } else if (type == TouchEventType::Ended || type == TouchEventType::Cancelled) {
            imageScaleAction(imageUp, kReleasedScale);
        }
    } else if (button->getTag() == TagButtonDown) {
        teachSlide(hero, type);
    }
}

void GameUiLayer::teachJumpBegan(Hero* hero) {
    GameScene* scene = runScene();
    const int index = scene ? scene->getTeachLvIndex() : 0;
    // Steps 2 and 3 ask for a single jump. The button is then disabled, so the player cannot add a
    // second jump before the next lesson allows it.
    if (index == 2 || index == 3) {
        endTeachStep(index);
        if (hero) {
            hero->updateState(StateJump);
            hero->setHeroCrouch(false);
        }
        if (buttonUp) buttonUp->setTouchEnabled(false);
    } else if (index == 4) {
        // Step 4 asks for the double jump, so the state is set directly instead of being worked
        // out by jump(). The listener added at its end is the one through which onTouchBegan
        // finishes steps 5 and 6.
        endTeachStep(index);
        if (hero) {
            hero->updateState(StateDoubleJump);
            hero->setHeroCrouch(false);
        }
        addTeachTouch();
    } else if (hero) {
        // With no jump lesson waiting, the button follows the normal jump rules.
        jump(hero);
    }
}

void GameUiLayer::teachSlide(Hero* hero, engine::ui::TouchEventType type) {
    GameScene* scene = runScene();
    const int index = scene ? scene->getTeachLvIndex() : 0;
    using engine::ui::TouchEventType;
    // Pressing ends step 1 and starts the slide. A running hero goes down at once; in another
    // state the press is only passed on through setHeroCrouch(true).
    if (type == TouchEventType::Began) {
        if (index == 1) endTeachStep(1);
        if (hero) {
            if (hero->getCurrentState() == StateRun) {
                hero->setIsCanStand(false);
                hero->updateState(StateCrouch);
                hero->setHeroCrouch(false);
            } else {
                hero->setHeroCrouch(true);
            }
        }
        imageScaleAction(imageDown, kHeldScale);
        return;
    }
    // Moves are ignored. What follows handles a release or a cancelled touch.
    if (type != TouchEventType::Ended && type != TouchEventType::Cancelled) return;
    // Held down before the step began: letting go releases the step.
    if (index == 1) {
        endTeachStep(1);
        if (buttonDown) buttonDown->setTouchEnabled(false);
    }
    // Read again, since the lines above may have turned step 1 into -1.
    const int now = scene ? scene->getTeachLvIndex() : 0;
    if (hero) {
        // With step 1 as the last finished one, a normal release keeps the hero in the slide and
        // only allows standing up. A cancelled touch, or a release after a later step, takes the
        // branch below and may return the hero to running.
        if (type == TouchEventType::Ended && now == -1) {
            hero->updateState(StateCrouch);
            if (hero->getCurrentState() == StateCrouch) hero->setIsCanStand(true);
        } else if (hero->getCurrentState() == StateCrouch) {
            // A giant hero gets up in any case, others only when getHeroCanStand agrees. Otherwise
            // the hero stays down, with setIsCanStand(true) set.
            if (hero->getHeroIsBuff(BuffGiant) || hero->getHeroCanStand()) hero->updateState(StateRun);
            hero->setIsCanStand(true);
        }
        hero->setHeroCrouch(false);
    }
    imageScaleAction(imageDown, kReleasedScale);
}

void GameUiLayer::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    Global* global = Global::getInstance();
    GameScene* scene = global->gameScene;
    GameLayer* layer = global->gameLayer;
    Hero* hero = global->hero;

    // A pet's first meeting waits for any touch, which only ends it.
    if (scene && scene->getTeachLvIndex() > 6) {
        // This has to come before the pause test below: the introduction itself holds the run, so
        // a later check could swallow the touch meant to end it. The steps are those of
        // endTeachStep.
        scene->setTeachLvIndex(-scene->getTeachLvIndex());
        scene->setGameScenePause(false);
        scene->setTeachSprite(false);
        return;
    }
    const bool slowMotion = engine::Director::instance().getScheduler().getTimeScale() < 1.0;
    // No control works in slow motion or during the blasting phase. The crouch request is cleared
    // as well, so a slide button held from before does not carry over.
    if (slowMotion || (layer && layer->getCrazyBlasting())) {
        if (hero) hero->setHeroCrouch(false);
        return;
    }
    if (layer && layer->getMapEnd()) return;
    if (scene && scene->getGamePause()) return;

    using engine::ui::TouchEventType;
    // A finger that slides off counts as a release for jump and slide, otherwise the arrow would
    // stay enlarged and the hero crouched. Sprint and pause act on a real release only, so sliding
    // off calls them off.
    const bool released = type == TouchEventType::Ended || type == TouchEventType::Cancelled;
    switch (button->getTag()) {
    case TagButtonUp:
        if (type == TouchEventType::Began) {
            if (hero) jump(hero);
            imageScaleAction(imageUp, kHeldScale);
        } else if (released) {
            imageScaleAction(imageUp, kReleasedScale);
        }
        break;
    case TagButtonDown:
        if (type == TouchEventType::Began) {
            if (hero) {
                // Only a running hero goes down at once. setHeroCrouch(true) is set in any state,
                // so a press in the air is recorded too.
                if (hero->getCurrentState() == StateRun) {
                    hero->setIsCanStand(false);
                    hero->updateState(StateCrouch);
                }
                hero->setHeroCrouch(true);
            }
            imageScaleAction(imageDown, kHeldScale);
        } else if (released) {
            if (hero) slideRelease(hero);
            imageScaleAction(imageDown, kReleasedScale);
        }
        break;
    case TagButtonSprint:
        if (type == TouchEventType::Ended) quickSprint();
        break;
    case TagButtonPause:
        if (type == TouchEventType::Ended && scene) scene->setGamePause(true);
        break;
    default:
        break;
    }
}

// Picks the next jump from the state and the jumps already made. From running or sliding comes the
// first jump, from a jump or a fall after one jump the second. A third needs a maximum of 3 and
// follows the second jump or a fall after it.
void GameUiLayer::jump(Hero* hero) {
    const HeroState state = hero->getCurrentState();
    const int jumps = hero->getJumpCount();
    HeroState next = state;
    if (state == StateJump || (state == StateFall && jumps == 1)) {
        next = StateDoubleJump;
    } else if (hero->getJumpCountMax() == 3 && (state == StateDoubleJump || (state == StateFall && jumps == 2))) {
        next = StateTripleJump;
    } else if (state == StateRun || state == StateCrouch) {
        next = StateJump;
    } else {
        // Any other state ignores the press, for example a double jump when the maximum is 2. The
        // hero's crouch request is then left unchanged as well.
        return;
    }
    hero->updateState(next);
    hero->setHeroCrouch(false);
}

void GameUiLayer::slideRelease(Hero* hero) {
    // Getting up applies only to a hero who is really sliding. The crouch request is cleared in
    // any state, which also withdraws a press made in the air.
    if (hero->getCurrentState() == StateCrouch) {
        if (hero->getHeroIsBuff(BuffGiant) || hero->getHeroCanStand()) hero->updateState(StateRun);
        hero->setIsCanStand(true);
    }
    hero->setHeroCrouch(false);
}

void GameUiLayer::quickSprint() {
    if (isTeachLv()) return;
    Hero* hero = Global::getInstance()->hero;
    if (!hero || hero->getCurrentState() == StateFly) return;
    // The ways to pay are tried in order: the pet's free sprint, then the profile's single free
    // one with its dialog, then diamonds. Using the pet's sprint leaves the other two untouched.
    // Nothing is spent while the hero is already flying.
    if (FreeFont) {
        startQuickSprint();
        removeFreeFont();
    } else if (GamedataUI::getInstance()->getIs_Free_Fly()) {
        newGameFreeFly();
    } else {
        flyDeductDiamond();
    }
}

void GameUiLayer::startQuickSprint() {
    // The free, the introduced and the paid sprint all start here, so they last equally long.
    if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffSprint, -1, GameScene::quickSprintSeconds());
}

void GameUiLayer::setFreeFont() {
    if (FreeFont) return;
    // Set before the label is made, because the flag is what quickSprint checks: the sprint stays
    // free even if the label cannot be created.
    FreeFont = true;
    engine::ArmatureDataManager::instance().addArmatureFileInfo(kFreeFontFile);
    engine::Armature* label = engine::Armature::create("mianfei");
    if (!label) return;
    label->getAnimation()->play("mianfei");
    if (buttonSprint && getChildByTag(TagBottom)) {
        const engine::Vec2 at = buttonSprint->getPosition();
        // Half the button's drawn height is added to its position: a button 80 high at y = 60 gets
        // its label at y = 100. Without a button the label keeps its default position.
        label->setPosition(at.x, at.y + buttonSprint->getBoundingBox().size.height / 2);
    }
    addChild(label, TagFreeFont, TagFreeFont);
}

void GameUiLayer::removeFreeFont() {
    FreeFont = false;
    removeChildByTag(TagFreeFont);
}

void GameUiLayer::flyDeductDiamond() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int diamonds = profile->getDiamondNum();
    // Holding exactly the price is enough. The sprint starts at once, while the notice about the
    // spent diamonds fades in beside it.
    if (diamonds >= kQuickSprintPrice) {
        if (imageSprintTS && getChildByTag(TagBottom)) {
            // A notice from an earlier sprint may still be running, and its closing call would
            // hide this one too soon.
            imageSprintTS->stopAllActions();
            imageSprintTS->setVisible(true);
            imageSprintTS->setOpacity(0);
            engine::WeakRef<GameUiLayer> self(this);
            imageSprintTS->runAction(engine::Sequence::create(
                engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                    if (GameUiLayer* hud = self.get()) hud->hideDiamondUI();
                })));
        }
        startQuickSprint();
        profile->setDiamondNum(diamonds - kQuickSprintPrice);
        return;
    }
    // One offer at a time: further presses do nothing while one is open.
    if (getChildByTag(TagPackage)) return;
    PackageLayer* offer = PackageLayer::createLayer(HTTPManager::getInstance()->online ? 17 : 7);
    if (!offer) {
        // Pausing for an offer that cannot show would hold the run for good.
        engine::log("GameUiLayer: the gift-pack offer could not be opened");
        return;
    }
    // The run is held only once an offer really exists.
    if (GameScene* scene = runScene()) scene->setGameScenePause(true);
    addChild(offer, TagPackage, TagPackage);
}

void GameUiLayer::hideDiamondUI() {
    if (!imageSprintTS) return;
    // May run as the last step of the notice's own sequence. The opacity is set back to 0 so that
    // the next notice can fade in from nothing.
    imageSprintTS->stopAllActions();
    imageSprintTS->setOpacity(0);
    imageSprintTS->setVisible(false);
}

void GameUiLayer::newGameFreeFly() {
    // The free sprint is used up when its dialog opens, not when the sprint starts, so the dialog
    // appears once per profile flag.
    GamedataUI::getInstance()->setIs_Free_Fly(false);
    if (GameScene* scene = runScene()) scene->setGameScenePause(true);

    const engine::Size screen = Global::getInstance()->getScreenSize();
    // The dimmer carries the button, the dialog and the figure, so removing the child with
    // TagFreeFly takes the whole dialog away.
    engine::ColorLayer* dimmer = engine::ColorLayer::create({0, 0, 0, 200}, screen.width, screen.height);
    addChild(dimmer, TagFreeFly, TagFreeFly);

    engine::ui::Button* button = engine::ui::Button::create("whitewhitelight(1).png", "whitewhitelight(1).png", "");
    if (button) {
        button->setName("Button_freeFly");
        // The button covers the entire screen, so a tap anywhere closes the dialog.
        button->setContentSize(screen);
        button->setPosition(screen.width / 2, screen.height / 2);
        engine::WeakRef<GameUiLayer> self(this);
        button->addTouchEventListener([self](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            if (GameUiLayer* hud = self.get()) {
                engine::RefPtr<GameUiLayer> keep(hud);
                hud->touchEventFreeFly(sender, type);
            }
        });
        dimmer->addChild(button);
    }

    engine::Sprite* dialog = engine::Sprite::create("dialog.png");
    // Without its picture the dialog shows no text, but the button is already in place and the
    // sprint can still be started.
    if (!dialog) return;
    dialog->setScale(0.7f);
    dialog->setPosition(dimmer->getContentSize().width / 2, dimmer->getContentSize().height * 7 / 10);
    dimmer->addChild(dialog);
    const engine::Size box = dialog->getContentSize();
    engine::TextLabel* first = engine::TextLabel::create("进入快捷冲刺,轻松突破难关！ ", "Arial", 30);
    first->setPosition(box.width / 2, box.height * 3 / 4);
    dialog->addChild(first);
    // The price is written into this text as 10 diamonds and not taken from kQuickSprintPrice, so
    // the two have to be changed together.
    engine::TextLabel* second = engine::TextLabel::create("每次花费10钻石。本次免费！", "Arial", 30);
    second->setPosition(box.width / 2, box.height / 2);
    dialog->addChild(second);
    if (engine::Armature* figure = engine::Armature::create("xiaozhidaiji")) {
        figure->getAnimation()->play("xiaoxiadaiji");
        figure->setAnchorPoint({0, 0});
        figure->setPosition(0, -270);
        figure->setScale(1.1f);
        dialog->addChild(figure);
    }
}

void GameUiLayer::touchEventFreeFly(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    button->stopAllActions();
    // A cancelled touch closes the dialog just as a release does.
    if (type == engine::ui::TouchEventType::Began || type == engine::ui::TouchEventType::Moved) return;
    // Closing takes 0.2 s. With the button dead in that time, a second tap cannot queue another
    // removal and a second sprint.
    button->setTouchEnabled(false);
    // On the dialog: the HUD's own actions stand still while the run is held.
    engine::Node* dimmer = getChildByTag(TagFreeFly);
    if (!dimmer) return;
    engine::WeakRef<GameUiLayer> self(this);
    dimmer->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([self] {
                                                   if (GameUiLayer* hud = self.get()) hud->removeNewGameFreeFly();
                                               })));
}

void GameUiLayer::removeNewGameFreeFly() {
    // The call comes from an action on the dimmer, which is removed below. The reference keeps the
    // HUD valid until the sprint has been started.
    engine::RefPtr<GameUiLayer> keep(this);
    if (GameScene* scene = runScene()) scene->setGameScenePause(false);
    removeChildByTag(TagFreeFly);
    startQuickSprint();
}

void GameUiLayer::buySuccess(bool bought) {
    GameScene* scene = runScene();
    // The run goes on whether or not something was bought. After a purchase the price is taken and
    // BuySuccessFlyDeductDiamond is set, but no sprint is started here.
    if (scene) scene->setGamePause(false);
    if (!bought) return;
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setDiamondNum(profile->getDiamondNum() - kQuickSprintPrice);
    BuySuccessFlyDeductDiamond = true;
}

// ---- Pause ----

void GameUiLayer::pauseNodes(bool pause) {
    // These nodes have actions or animations of their own and are paused one by one, next to the
    // layer itself. The free label is looked up only while FreeFont is set, and missing nodes are
    // skipped.
    engine::Node* nodes[] = {imageHuodedaoju, FreeFont ? getChildByTag(TagFreeFont) : nullptr, sprintArmature};
    for (engine::Node* node : nodes) {
        if (!node) continue;
        if (pause) {
            node->pause();
        } else {
            node->resume();
        }
    }
}

void GameUiLayer::setGamePause(bool pause) {
    if (!isTeachLv()) pauseNodes(pause);
    if (pause) {
        // The callbacks are removed, not merely paused, which is why the other branch has to
        // schedule update again.
        unscheduleAllCallbacks();
        engine::Layer::pause();
        hudPaused = true;
        // Pausing twice does not stack two dialogs. If the dialog cannot be made, the HUD is
        // paused all the same.
        if (!getChildByTag(TagPause)) {
            if (PauseLayer* dialog = PauseLayer::createLayer()) addChild(dialog, TagPause, TagPause);
        }
    } else {
        scheduleUpdate();
        engine::Layer::resume();
        hudPaused = false;
    }
}

// Holds or releases the HUD as setGamePause does, but without opening the pause dialog, and it
// does nothing at all in a teaching run.
void GameUiLayer::setPauseArmatrue(bool pause) {
    if (isTeachLv()) return;
    pauseNodes(pause);
    if (pause) {
        unscheduleAllCallbacks();
        engine::Layer::pause();
    } else {
        scheduleUpdate();
        engine::Layer::resume();
    }
    hudPaused = pause;
}

// ---- Bonus stage ----

void GameUiLayer::loadRewardLevel(engine::Ref*) {
    GameLayer* layer = playLayer();
    // Does nothing while the play layer is already in a bonus stage.
    if (!layer || layer->getRewardLevel()) return;
    // The sprint of 2 outlasts the fade, which takes 0.2 + 1.0 + 0.6 = 1.8 s, so the hero is still
    // sprinting when the picture returns.
    if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffSprint, -1, 2);
    if (engine::Node* startSprint = layer->getChildByTag(GameLayer::TagStartSprint)) startSprint->setVisible(false);
    engine::ColorLayer* fade = rewardFade(layer);
    fade->setColor({0, 0, 0});
    fade->setOpacity(0);
    engine::WeakRef<GameUiLayer> self(this);
    // inRewardLevel is called at full black, so the change of background and ground happens
    // unseen. The black then holds for 1 s before it clears.
    fade->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 255), engine::CallFunc::create([self] {
                                                 if (GameUiLayer* hud = self.get()) hud->inRewardLevel();
                                             }),
                                             engine::DelayTime::create(1.0f), engine::FadeTo::create(0.6f, 0)));
}

void GameUiLayer::inRewardLevel() {
    Global* global = Global::getInstance();
    // Starts emptying the bar. The callback uses a plain this pointer, which holds because the
    // destructor removes all callbacks.
    schedule([this](float dt) { setRewardLevelBar(dt); }, kBarDrainKey);
    if (global->gameScene) global->gameScene->replaceBackGround(0);
    // The ground and the coins both start counting their bonus sections from 0, so the two begin
    // the stage in step.
    if (global->gameGround) global->gameGround->setRewardLevelGroundCount(0);
    if (global->gameCoin) global->gameCoin->setRewardLevelGroundCount(0);
    if (GameLayer* layer = global->gameLayer) {
        layer->setRewardLevel(true);
        // A live boss hides for the stage.
        layer->bossRewardLevel(true);
    }
}

void GameUiLayer::setRewardLevelBar(float) {
    if (!percentLabel) {
        unschedule(kBarDrainKey);
        return;
    }
    // The label's text is the counter: each call reads it, takes off 4 and writes it back. From
    // 100 it reaches 0 after 25 calls; the next would give -4, so the callback ends there and the
    // display stays at 0.
    const int left = static_cast<int>(std::strtol(percentLabel->getString().c_str(), nullptr, 10)) - 4;
    if (left < 0) {
        unschedule(kBarDrainKey);
        return;
    }
    showNumber(percentLabel, left);
    if (progressBar) progressBar->setPercent(static_cast<float>(left));
}

void GameUiLayer::loadOutRewardLevel(engine::Ref*) {
    GameLayer* layer = playLayer();
    // The flag keeps a second call from restarting the fade while the first exit is under way.
    // outRewardLevel clears it, so the next stage can be left again.
    if (!layer || leavingRewardLevel) return;
    leavingRewardLevel = true;
    if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffSprint, -1, 2);
    engine::ColorLayer* fade = rewardFade(layer);
    // A stage that ends at once (no bonus map) ends during its own entry fade.
    fade->stopAllActions();
    fade->setColor({0, 0, 0});
    fade->setOpacity(0);
    engine::WeakRef<GameUiLayer> self(this);
    // The same timing as on entry: the stage is taken down at full black. If the stop above came
    // before the entry fade was black, inRewardLevel is never called, but outRewardLevel still is.
    fade->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 255), engine::CallFunc::create([self] {
                                                 if (GameUiLayer* hud = self.get()) hud->outRewardLevel();
                                             }),
                                             engine::DelayTime::create(1.0f), engine::FadeTo::create(0.6f, 0)));
}

void GameUiLayer::outRewardLevel() {
    leavingRewardLevel = false;
    // A stage cut short leaves no drain behind to fight the bar.
    unschedule(kBarDrainKey);
    // Hands the bar back: from the next frame update calls setBar again and the label shows
    // progress instead of the drained count.
    setUiRewardLevel(false);
    Global* global = Global::getInstance();
    if (GameLayer* layer = global->gameLayer) {
        // Undoes what inRewardLevel set in the play layer: the bonus flag is cleared, the stage's
        // map offset returns to 0 and a boss hidden for the stage is released.
        layer->setRewardLevel(false);
        layer->setMapOffsetXRewardLevel(0);
        layer->bossRewardLevel(false);
    }
    // Entry replaced the background with number 0, so the run's own one is restored from the id
    // kept in Global.
    if (global->gameScene) global->gameScene->replaceBackGround(global->getBackGroundId());
}
