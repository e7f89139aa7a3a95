/*
 * Takes one run from its intro through play, pause and death to the way back to the menus. An
 * intro, cut short by a tap or ended by its own animation, leads to startGame, which loads the
 * course tables, builds the play layer and HUD, and releases the run once the start effects are
 * over. Two pause paths share gamePause: one acts at once, the other resumes through a countdown.
 * deathState goes from Alive to Dying, then back to Alive or on to Offered, and a Dying run
 * refuses to resume. Menus, HUD and death screens are made through replaceable hooks, and leaving
 * bars further changes once overScene has begun.
 */
#include "run/GameScene.h"

#include "hero/Pet.h"

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/GameCoin.h"
#include "course/GameProps.h"
#include "course/tables/CoinLoad.h"
#include "course/tables/CoinTileLoad.h"
#include "course/tables/EnemyListLoad.h"
#include "course/tables/EnemyLoad.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "course/tables/LevelLoad.h"
#include "course/tables/ObstacleLoad.h"
#include "course/tables/ObstacleTileLoad.h"
#include "course/tables/PropsLoad.h"
#include "course/tables/PropsTileLoad.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UiHelper.h"
#include "course/GameGround.h"
#include "hero/Hero.h"
#include "hero/Pet.h"
#include "hero/HeroBuff.h"
#include "run/BackgroundLayer.h"
#include "run/GameLayer.h"
#include "run/HeroTouchEventLayer.h"
#include "run/RunHud.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// The run's skeletal animations, registered in this order when the scene is
// built. "xiaozhi" and "daihema" come twice: their second sheets.
constexpr std::array<std::string_view, 64> kRunAnimations = {
    "c_manafei", "c_miaowazhongzi", "c_pangding", "c_pet_boss1", "c_pet_boss2", "c_pet_boss3", "c_pet_boss4",
    "c_pikaqiu", "c_yibu", "c_youyahuaxian", "c_texiao", "hemabi", "tanhuang", "baolilong", "lieque", "g_dishu",
    "g_eyu", "g_feixingjingshi", "g_tiejiabei", "g_xiong", "g_genggui", "g_xiangzi", "xiaozhi", "d_chaobisha",
    "d_chongci", "d_citie", "d_dianshichengjin", "d_futi", "d_hudun", "d_jinglingqiu", "d_leiguangdan", "d_bianda",
    "q_datoutie1", "q_datoutie2", "q_datoutie3", "q_jinbi", "q_jinbi_d", "q_kjinbi", "q_kjinbi_d", "q_ktongbi",
    "q_kyinbi", "q_tongbi", "q_xiaotouxiang1", "q_xiaotouxiang2", "q_xiaotouxiang3", "q_yinbi", "daihema",
    "daojishi", "jinbichibang", "yanwutexiao", "chongci", "zuojitexiao", "chupengdaoju", "gj_pet_bsgj",
    "gj_pet_ptgj", "c_texiao_dhm", "c_texiao_jisu", "baozou", "baozouyuncai", "pikaqiudaiji", "xiaozhidaiji",
    "Alive", "g_end", "baozouzhiyin",
};

// Shared with the menus: the scene leaves them loaded.
bool staysLoaded(std::string_view stem) {
    return stem == "pikaqiudaiji" || stem == "xiaozhidaiji" || stem == "Alive";
}

std::string animationFile(std::string_view stem) { return std::string(stem) + ".ExportJson"; }

// The countdown armature's own completion is not listened to; this delay alone decides when
// pauseActionEnd lets the run go.
constexpr float kCountdownSeconds = 3.5f;
constexpr double kSlowTimeScale = 0.2;
// The normal delta times the slow time scale: 0.016 * 0.2 = 0.0032. Change the three values
// together, or the course and the scheduled animations slow down by different factors.
constexpr float kSlowDelta = 0.0032f;
constexpr float kNormalDelta = 0.016f;
constexpr float kSlowSeconds = 0.2f;

// A function-local static, built on first use and shared by successive run scenes. A hook that was
// never set is an empty function, so callers test it before calling.
GameScene::RunScreens& runScreens() {
    static GameScene::RunScreens screens;
    return screens;
}

// Returns null when the armature cannot be made. Otherwise the movement is already playing, and
// the caller still has to place it, add it to a parent and set its callbacks.
engine::Armature* playArmature(const std::string& name, const std::string& movement) {
    engine::Armature* armature = engine::Armature::create(name);
    if (armature) armature->getAnimation()->play(movement);
    return armature;
}

// Searches the six pet slots; the end pointer doubles as the "not found" result. An emptied slot
// holds -1, which matches no pet asked for here.
bool hasPet(int pet) {
    const int* slots = Global::getInstance()->petSlot;
    return std::find(slots, slots + 6, pet) != slots + 6;
}

// The layer is registered in Global only while it lives, so this can be null, as it is when a
// first run is still in its intro. Callers test the result.
GameLayer* playLayer() { return Global::getInstance()->gameLayer; }

} // namespace

// Replaces the whole set at once: a hook left out of the new set becomes empty and does not keep
// its earlier function.
void GameScene::setRunScreens(RunScreens screens) { runScreens() = std::move(screens); }
const GameScene::RunScreens& GameScene::getRunScreens() { return runScreens(); }

// On a failed init the scene is deleted, and its destructor takes back the registration and the
// animation count the constructor made. On success the scene is autoreleased, so the caller must
// run or retain it.
GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Level and mode are set before create because init already reads the level id to empty the item
// slots.
GameScene* GameScene::createTutorial() {
    Global* global = Global::getInstance();
    global->setLevelId(0);
    global->setGameMode(Adventure);
    return create();
}

namespace {
// Run scenes alive: a run that replaces another directly registers its
// animations before the old one is destroyed.
int liveRunScenes = 0;
} // namespace

// The animations are registered here and not in startGame because init plays one of them straight
// away for the intro. The count goes up first, so a scene being replaced at that moment sees that
// it is not the last.
GameScene::GameScene() {
    ++liveRunScenes;
    Global::getInstance()->gameScene = this;
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
    // The engine takes one sheet per file, named after it: the second sheets of
    // "xiaozhi" and "daihema" come with the same registration.
    for (std::string_view stem : kRunAnimations) armatures.addArmatureFileInfo(animationFile(stem));
}

GameScene::~GameScene() {
    // First, so that nothing torn down below reaches a scene half gone.
    Global::getInstance()->unregisterRunObject(this);
    // The last run scene unloads the run's animations; an earlier one leaves
    // them to the run that follows it.
    if (--liveRunScenes == 0) {
        engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
        // startGame registers this file for level 0 only, so it is not part of the common list and
        // is dropped separately.
        if (Global::getInstance()->getLevelId() == 0) armatures.removeArmatureFileInfo("d_jiaoxue.ExportJson");
        for (std::string_view stem : kRunAnimations) {
            if (staysLoaded(stem)) continue;
            armatures.removeArmatureFileInfo(animationFile(stem));
            if (stem == "chupengdaoju") armatures.removeArmatureFileInfo("win.ExportJson");
            if (stem == "c_texiao_jisu") armatures.removeArmatureFileInfo("mianfei.ExportJson");
        }
    }
    // Pending actions hold lambdas that capture this scene, so they are stopped before its members
    // go away.
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllChildren();
    // Slow motion must not outlive its run.
    engine::Director::instance().getScheduler().setTimeScale(1.0);
}

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    // The tutorial run carries no items, whichever screen started it.
    Global* global = Global::getInstance();
    if (global->getLevelId() == 0) {
        for (int& slot : global->propSlot) slot = -1;
    }
    const engine::Size screen = Global::getInstance()->getScreenSize();
    // The button is stretched over the whole screen, so a tap anywhere skips the intro. It is
    // required: without it init fails and create returns null.
    engine::ui::Button* skip = engine::ui::Button::create("whitewhitelight(1).png", "", "");
    if (!skip) return false;
    skip->setName("Button_skip");
    skip->setContentSize(screen);
    skip->setPosition(screen.width / 2, screen.height / 2);
    skip->addTouchEventListener([this](engine::ui::Widget* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });
    addChild(skip, TagSkipButton, TagSkipButton);
    // A missing intro armature does not fail init. Nothing then ends the intro by itself, and the
    // tap on the skip button is what starts the run.
    gamePlaqueAnimation();
    return true;
}

// A scene can be left while slow motion is on, and its destructor may come later than the next
// scene's first frames, so the global time scale is put back here as well.
void GameScene::onExit() {
    engine::Scene::onExit();
    engine::Director::instance().getScheduler().setTimeScale(1.0);
}

// ---- Intro ----

void GameScene::gamePlaqueAnimation() {
    // This movement is the intro's clock. Its frame event "bg_open" sends in the flyer through
    // onFrameEvent, and its completion starts the run through animationEvent.
    engine::Armature* plaque = playArmature("baozou", "chaping_bj");
    if (!plaque) return;
    plaque->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
    plaque->getAnimation()->setFrameEventCallback(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            onFrameEvent(bone, event, origin, current);
        });
    const engine::Size screen = Global::getInstance()->getScreenSize();
    plaque->setPosition(screen.width / 2, screen.height / 2);
    addChild(plaque, TagPlaque, TagPlaque);
}

// Starts the chain of entries. On a screen 960 wide the flyer goes from -100 by 640 + 110 = 750
// points to x = 650, and only then does its last action bring in the hero, mount and pet.
void GameScene::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    if (event != "bg_open") return;
    engine::Armature* flyer = playArmature("daihema", "boss4fly");
    if (!flyer) return;
    const engine::Size screen = Global::getInstance()->getScreenSize();
    flyer->setPosition(-100, screen.height * 38 / 100);
    flyer->setScale(0.7f);
    flyer->runAction(engine::Sequence::create(engine::MoveBy::create(0.8f, {screen.width * 2 / 3 + 110, 0}),
                                              engine::CallFunc::create([this] { gamePlaqueAddHeroAndPet(); })));
    addChild(flyer, TagPlaqueFlyer, TagPlaqueFlyer);
}

void GameScene::gamePlaqueAddHeroAndPet() {
    const engine::Size screen = Global::getInstance()->getScreenSize();
    // Builds a new sequence on each call, because an action instance belongs to one node and both
    // hero and mount need one. The reference to screen is good only inside this method, where both
    // calls are made.
    auto enter = [this, &screen] {
        return engine::Sequence::create(engine::MoveBy::create(0.3f, {screen.width / 3 + 50, 0}),
                                        engine::DelayTime::create(1.0f),
                                        engine::CallFunc::create([this] { gamePlaqueEnd(); }));
    };
    if (engine::Armature* hero = playArmature("xiaozhi", "zuoji2xiaozhifei")) {
        hero->setScale(0.65f);
        hero->setPosition(-100, screen.height * 34 / 100 + 10);
        hero->runAction(enter());
        addChild(hero, TagPlaqueHero, TagPlaqueHero);
    }
    if (engine::Armature* mount = playArmature("zuojitexiao", "zuoji2texiao")) {
        mount->setPosition(-100, screen.height * 34 / 100 + 50);
        mount->runAction(enter());
        addChild(mount, TagPlaqueMount, TagPlaqueMount);
    }
    if (engine::Armature* pet = playArmature("c_youyahuaxian", "youyahuaxian")) {
        pet->setScale(0.7f);
        pet->setPosition(-100, screen.height * 38 / 100 + 70);
        // The pet's entry has no closing call, so it does not trigger gamePlaqueEnd. The glide and
        // the endless bob run side by side; the bob goes 20 points up and 20 down, so it adds
        // nothing to where the glide ends.
        pet->runAction(engine::MoveBy::create(0.33f, {screen.width / 3, 0}));
        pet->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.2f, {0, 20}), engine::MoveBy::create(0.2f, {0, -20}))));
        addChild(pet, TagPlaquePet, TagPlaquePet);
    }
}

// Staggers the exits: the flyer leaves at once, hero and mount after 0.5 s, the pet after 0.53 s,
// and the plaque starts to fade after 1 s. A figure that was never created is passed over. The run
// is not started here but by the completion of the plaque's movement.
void GameScene::gamePlaqueEnd() {
    // Both entry sequences end here on the same frame, so every figure gets
    // its exit twice; the moves add up, as the intro was drawn for.
    if (engine::Node* flyer = getChildByTag(TagPlaqueFlyer)) flyer->runAction(engine::MoveBy::create(0.5f, {500, 0}));
    if (engine::Node* hero = getChildByTag(TagPlaqueHero)) {
        hero->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, {1200, 0})));
        if (engine::Node* mount = getChildByTag(TagPlaqueMount)) {
            mount->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, {1200, 0})));
        }
    }
    if (engine::Node* pet = getChildByTag(TagPlaquePet)) {
        pet->runAction(engine::Sequence::create(engine::DelayTime::create(0.53f), engine::MoveBy::create(0.5f, {1200, 0})));
    }
    if (engine::Node* plaque = getChildByTag(TagPlaque)) {
        plaque->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(0.1f, 0)));
    }
}

// Works at any stage of the intro, since figures not yet added are just not found. Stopping the
// actions first also cancels the queued calls that would bring in or send off further figures.
void GameScene::removeIntro() {
    for (int tag : {TagPlaque, TagPlaqueFlyer, TagPlaqueHero, TagPlaqueMount, TagPlaquePet}) {
        if (engine::Node* child = getChildByTag(tag)) {
            child->stopAllActions();
            removeChild(child, true);
        }
    }
}

void GameScene::touchEvent(engine::ui::Widget*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // Looked up by tag and not taken from the sender: once startGame has removed the button, a
    // late touch finds nothing and stops here.
    auto* skip = dynamic_cast<engine::ui::Widget*>(getChildByTag(TagSkipButton));
    if (!skip) return;
    removeIntro();
    skip->setTouchEnabled(false);
    skip->stopAllActions();
    startGame();
}

// One handler for the intro plaque, the pets' start effects and the rescue effect, told apart by
// movement name. Names without a branch are ignored, so a new movement that must release the run
// needs a branch of its own.
void GameScene::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    if (movement == "pet_bianxin") {
        GameLayer* layer = playLayer();
        engine::Node* effect = layer ? layer->getChildByTag(TagRescueEffect) : nullptr;
        if (!effect) return;
        // The effect flies to the middle of the hero's "block" box: with a box 80 high, 40 points
        // above the hero's position. Without a hero the target is its own position, so the 0.5 s
        // still pass and petResistDeathAnimation still follows.
        engine::Vec2 to = effect->getPosition();
        if (Hero* hero = Global::getInstance()->hero) {
            to = {hero->getPositionX(), hero->getPositionY() + hero->getBlockCollision("block").size.height / 2};
        }
        effect->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to),
                                                   engine::CallFunc::create([this] { petResistDeathAnimation(); })));
        return;
    }
    if (movement == "chaping_bj") {
        removeIntro();
        startGame();
    } else if (movement == "dhm_bianjinbi") {
        // Pet 6's effect is over. If pet 8 or 9 is carried too, their sprint effect follows and
        // the run stays held under the same dimmer; otherwise the run is released now.
        const bool pet8 = hasPet(Pet8);
        const bool pet9 = hasPet(Pet9);
        if (!pet8 && !pet9) {
            setGameScenePause(false);
            removeChildByTag(TagPetEffect);
            removeChildByTag(TagPetDimmer);
            return;
        }
        // The finished effect goes first because the next one takes the same tag, by which it is
        // found and removed later.
        removeChildByTag(TagPetEffect);
        const char* sprint = pet8 && pet9 ? "2cw_chongci" : pet8 ? "mym_chongci" : "dkly_chongci";
        if (engine::Armature* effect = playArmature("c_texiao_jisu", sprint)) {
            const engine::Size screen = Global::getInstance()->getScreenSize();
            effect->setPosition(screen.width / 2, screen.height / 2);
            effect->getAnimation()->setMovementEventCallback(
                [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
            addChild(effect, TagPetEffect, TagPetEffect);
        }
    } else if (movement == "mym_chongci" || movement == "dkly_chongci" || movement == "2cw_chongci") {
        // Last stage of the start effects: the dimmer, kept through both stages, goes and the run
        // begins.
        removeChildByTag(TagPetEffect);
        removeChildByTag(TagPetDimmer);
        setGameScenePause(false);
    }
}

// ---- Start ----

void GameScene::startGame() {
    // Both a tap and the end of the plaque's movement lead here; the flag lets the first one
    // through and drops the other.
    if (gameStarted) return;
    gameStarted = true;
    removeChildByTag(TagSkipButton);
    // A run left from the pause dialog never reached its end, which resets
    // the revive count; without this the next run's revive would cost more.
    GamedataUI::getInstance()->setfuhuo(0);

    Global* global = Global::getInstance();
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
    if (global->getLevelId() == 0) {
        armatures.addArmatureFileInfo("d_jiaoxue.ExportJson");
        armatures.addArmatureFileInfo("baozouzhiyin.ExportJson");
        setTeachLv(true);
        teachLvIndex = 0;
    } else {
        setTeachLv(false);
    }
    // With the slots emptied before the play layer is made, the tutorial has no pet for a start
    // effect or a rescue to find.
    if (getTeachLv()) std::fill(global->petSlot, global->petSlot + 6, -1);

    // Each loader reads its file once per process; a failed one tries again next run.
    LevelLoad::sharedDataRead()->loadJson();
    GroundTileLoad::sharedDataRead()->loadJson();
    ObstacleLoad::sharedDataRead()->loadJson();
    ObstacleTileLoad::sharedDataRead()->loadJson();
    GroundLoad::sharedDataRead()->loadJson();
    CoinLoad::sharedDataRead()->loadJson();
    CoinTileLoad::sharedDataRead()->loadJson();
    PropsLoad::sharedDataRead()->loadJson();
    PropsTileLoad::sharedDataRead()->loadJson();
    EnemyListLoad::sharedDataRead()->loadJson();
    EnemyLoad::sharedDataRead()->loadJson();

    // The sound stays held until setGameScenePause(false) releases the run and the sound with it.
    GameSound::getInstance()->soundPause(true);

    GameLayer* layer = GameLayer::create();
    if (!layer) {
        abortRun("the play layer could not be created");
        return;
    }
    addChild(layer, TagGameLayer, TagGameLayer);
    // The layer was created but found no level row or no map. It is already a child and goes with
    // the scene; the HUD, the start card and the touch layer are not built.
    if (!layer->getCourseProblem().empty()) {
        abortRun(layer->getCourseProblem());
        return;
    }
    if (runScreens().createHud) {
        if (engine::Node* hud = runScreens().createHud()) addChild(hud, TagGameUi, TagGameUi);
    }

    if ((global->getGameMode() == Adventure && getTeachLv()) || global->getGameMode() == Match) {
        // A resume does nothing unless gamePause is set. Pausing first therefore makes the second
        // call do its full work: schedule the update, release the play layer, which starts out
        // paused, and let the sound go on.
        setGameScenePause(true);
        setGameScenePause(false);
    } else if (!getTeachLv()) {
        engine::Node* card = runScreens().createTargetCard ? runScreens().createTargetCard() : nullptr;
        if (card) {
            addChild(card, TagLevelTarget, TagLevelTarget);
        } else {
            // Without a card nothing would ever release the run.
            setGameScenePause(true);
            statrGamePetEffect();
        }
    }
    if (HeroTouchEventLayer* touchLayer = HeroTouchEventLayer::create()) addChild(touchLayer, TagTouchLayer, TagTouchLayer);
}

// Expects a held run, since its release works only on a paused one. Pet 6's effect goes first and
// animationEvent chains the rest: pets 6 and 9 give "dhm_bianjinbi", then "dkly_chongci", then the
// release, while pets 8 and 9 without 6 give just "2cw_chongci".
void GameScene::statrGamePetEffect() {
    const bool pet6 = hasPet(Pet6);
    const bool pet8 = hasPet(Pet8);
    const bool pet9 = hasPet(Pet9);
    if (!pet6 && !pet8 && !pet9) {
        setGameScenePause(false);
        return;
    }
    const engine::Size screen = Global::getInstance()->getScreenSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, screen.width, screen.height), TagPetDimmer, TagPetDimmer);
    const char* name = pet6 ? "c_texiao_dhm" : "c_texiao_jisu";
    const char* movement = pet6 ? "dhm_bianjinbi" : pet8 && pet9 ? "2cw_chongci" : pet8 ? "mym_chongci" : "dkly_chongci";
    engine::Armature* effect = playArmature(name, movement);
    // Without the armature no completion would ever arrive to release the run, so it is released
    // at once.
    if (!effect) {
        removeChildByTag(TagPetDimmer);
        setGameScenePause(false);
        return;
    }
    effect->setPosition(screen.width / 2, screen.height / 2);
    effect->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
    addChild(effect, TagPetEffect, TagPetEffect);
}

// ---- Pause, slow motion, background ----

void GameScene::pauseRun() {
    // Drops the scene's per-frame update, which resumeRun schedules again, and with it any
    // one-shot callback still waiting. The next line holds the actions running now; those started
    // later, such as the countdown or the death timer, are meant to run on.
    unscheduleAllCallbacks();
    engine::Director::instance().getActionManager().pauseTarget(this);
    // Set before the play layer is told, so that an object asking for the run's pause during that
    // call already gets the new state.
    gamePause = true;
    if (GameLayer* layer = playLayer()) layer->setPause(true);
}

void GameScene::resumeRun() {
    scheduleUpdate();
    engine::Director::instance().getActionManager().resumeTarget(this);
    gamePause = false;
    if (GameLayer* layer = playLayer()) layer->setPause(false);
}

// The immediate pause, used for the start, the tutorial and deaths. Asking for the state already
// in force changes nothing. Unlike setGamePause it leaves the sound alone when pausing and resumes
// without a countdown. Code that ends a death must set deathState away from Dying before resuming
// here.
void GameScene::setGameScenePause(bool pause) {
    // A dying run waits for its decision, whatever else would resume it.
    if (!pause && deathState == DeathState::Dying) return;
    RunHud* hud = RunHud::of(getChildByTag(TagGameUi));
    if (pause && !gamePause) {
        pauseRun();
        if (hud) hud->setPauseArmatrue(true);
        pauseBackground(true);
    } else if (!pause && gamePause) {
        resumeRun();
        if (hud) hud->setPauseArmatrue(false);
        pauseBackground(false);
        GameSound::getInstance()->soundPause(false);
    }
}

// The player's pause: it silences the sound as well, and a resume only starts the countdown.
// gamePause stays set through those 3.5 s, and pauseActionEnd does the actual release.
void GameScene::setGamePause(bool pause) {
    RunHud* hud = RunHud::of(getChildByTag(TagGameUi));
    if (pause && !gamePause) {
        pauseRun();
        pauseBackground(true);
        if (hud) hud->setGamePause(true);
        GameSound::getInstance()->soundPause(true);
    } else if (!pause && gamePause) {
        if (deathState == DeathState::Dying) return;
        // One countdown at a time: a second resume while it runs changes nothing.
        if (getChildByTag(TagCountdown) || getChildByTag(TagCountdownDimmer)) return;
        const engine::Size screen = Global::getInstance()->getScreenSize();
        if (engine::Armature* countdown = playArmature("daojishi", "daojishi")) {
            countdown->setPosition(screen.width / 2, screen.height / 2);
            addChild(countdown, TagCountdown, TagCountdown);
        }
        addChild(engine::ColorLayer::create({0, 0, 0, 150}, screen.width, screen.height), TagCountdownDimmer,
                 TagCountdownDimmer);
        // Started after the pause, so it runs while the scene is held.
        runAction(engine::Sequence::create(engine::DelayTime::create(kCountdownSeconds),
                                           engine::CallFunc::create([this] { pauseActionEnd(); })));
    }
}

void GameScene::pauseActionEnd() {
    RunHud* hud = RunHud::of(getChildByTag(TagGameUi));
    // Checked again, because during the countdown another path may have released the run or a
    // death may have begun. The countdown pictures are taken away in either case.
    if (gamePause && deathState != DeathState::Dying) {
        resumeRun();
        pauseBackground(false);
        if (hud) hud->setGamePause(false);
        GameSound::getInstance()->soundPause(false);
    }
    removeChildByTag(TagCountdownDimmer);
    removeChildByTag(TagCountdown);
    // The sprint bought while the run stood still starts with the hero.
    if (hud && hud->getBuySuccessFlyDeductDiamond()) {
        // Cleared before the buff is given, so one purchase yields one sprint. Of addHeroBuff's
        // last two arguments the first is a length in metres and the second a time in seconds,
        // with -1 for the measure not used.
        hud->setBuySuccessFlyDeductDiamond(false);
        if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffSprint, -1, quickSprintSeconds());
    }
}

namespace {

constexpr int kFirstPetStep = 7;
constexpr int kLastTeachStep = 12;
constexpr uint8_t kTeachDimmerOpacity = 155;

// Where a widget of the HUD's layout sits inside that layout, which lies at
// the scene's origin; false without the layout or the widget.
bool layoutSpot(engine::Node* layout, const char* name, engine::Vec2& at, float& height) {
    // The widget's position is relative to its own parent, which may lie deeper in the layout, so
    // it goes through world space into the layout's space. On false both outputs are left
    // untouched, and the caller's starting values stand.
    engine::ui::Widget* w = layout ? engine::ui::UiHelper::findWidgetByName(layout, name) : nullptr;
    if (!w || !w->getParent()) return false;
    at = layout->convertToNodeSpace(w->getParent()->convertToWorldSpace(w->getPosition()));
    height = w->getBoundingBox().size.height;
    return true;
}

} // namespace

std::string GameScene::teachPictureFile(int step) {
    // Steps 3 and 4 share one picture, so later numbers lag by one: step 4 gives "jiaoxue03.jpg",
    // step 10 "jiaoxue09.jpg" and step 11 "jiaoxue10.jpg".
    const int number = step <= 3 ? step : step - 1;
    char name[32];
    std::snprintf(name, sizeof name, number < 10 ? "jiaoxue0%d.jpg" : "jiaoxue%d.jpg", number);
    return name;
}

const char* GameScene::teachPetMovement(int step) {
    // One movement for each step from 7 to 12, in order: step 7 takes index 0, "pd", and step 12
    // index 5, "yezi". Moving either bound means changing this table too. Other steps get null and
    // show the picture without a pet.
    static const char* const kMovements[] = {"pd", "miaowazhongzi", "yibu", "piakqiu", "mnf", "yezi"};
    if (step < kFirstPetStep || step > kLastTeachStep) return nullptr;
    return kMovements[step - kFirstPetStep];
}

void GameScene::setTeachSprite(bool show) {
    teachSprite = show;
    // Hiding clears the pieces of every step, whichever one was shown; tags that are not present
    // are simply not found.
    if (!show) {
        for (int tag : {TagTeachArrow, TagTeachSprite, TagTeachDimmer, TagTeachUpHint, TagTeachDownHint}) {
            removeChildByTag(tag, true);
        }
        return;
    }
    const int step = getTeachLvIndex();
    if (step < 1 || step > kLastTeachStep) {
        engine::log("GameScene: no tutorial step %d to show", step);
        return;
    }
    const engine::Size screen = Global::getInstance()->getScreenSize();
    engine::Node* layout = nullptr;
    if (engine::Node* hud = getChildByTag(TagGameUi)) layout = hud->getChildByTag(1);

    // Each piece is added only when its tag is free, so repeated calls do not stack copies. It
    // also means that a picture already up stays up when the step changes: hide it first to show
    // the next one.
    if (!getChildByTag(TagTeachSprite)) {
        if (engine::ui::ImageView* picture = engine::ui::ImageView::create(teachPictureFile(step))) {
            picture->setPosition(screen.width / 2, screen.height / 2);
            if (const char* movement = teachPetMovement(step)) {
                if (engine::Armature* pet = playArmature("pikaqiudaiji", movement)) {
                    pet->setScale(1.3f);
                    const engine::Size size = picture->getContentSize();
                    pet->setPosition(size.width / 3, size.height / 2);
                    picture->addChild(pet);
                }
            }
            addChild(picture, TagTeachSprite, TagTeachSprite);
        }
    }
    // The button hints sit where the HUD shows the buttons' pictures.
    const bool downStep = step == 1;
    // Step 1 points at the down button and steps 2 to 4 at the up button; from step 5 on there is
    // only the picture and the dimmer.
    const bool upStep = step >= 2 && step <= 4;
    const int hintTag = downStep ? TagTeachDownHint : TagTeachUpHint;
    const char* spotName = downStep ? "Image_down" : "Image_up";
    engine::Vec2 spot;
    float spotHeight = 0;
    const bool placed = (downStep || upStep) && layoutSpot(layout, spotName, spot, spotHeight);
    if ((downStep || upStep) && !getChildByTag(hintTag)) {
        if (engine::ui::ImageView* hint = engine::ui::ImageView::create(downStep ? "button_down.png" : "button_up.png")) {
            if (placed) {
                hint->setPosition(spot);
                hint->setScale(0.5f);
            }
            addChild(hint, hintTag, hintTag);
        }
    }
    if (!getChildByTag(TagTeachDimmer)) {
        engine::ColorLayer* dimmer = engine::ColorLayer::create({0, 0, 0, 0}, screen.width, screen.height);
        dimmer->runAction(engine::FadeTo::create(0.1f, kTeachDimmerOpacity));
        addChild(dimmer, TagTeachDimmer, TagTeachDimmer);
    }
    if (getChildByTag(TagTeachArrow) || !(downStep || upStep)) return;
    if (engine::ui::ImageView* arrow = engine::ui::ImageView::create("jiantou.png")) {
        // The arrow hovers above the button: for a spot at y = 60 and a height of 90 it starts at
        // 170 for the down button and at 180 for the up button, then bobs 20 points.
        if (placed) arrow->setPosition(spot.x, spot.y + spotHeight + (downStep ? 20 : 30));
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.2f, {0, 20}), engine::MoveBy::create(0.2f, {0, -20}))));
        addChild(arrow, TagTeachArrow, TagTeachArrow);
    }
}

int GameScene::quickSprintSeconds() {
    const BuffTime buff = GamedataUI::getInstance()->gettotalbufftime();
    // Half the total sprint time plus 4 seconds, with any fraction dropped: a sprint time of 6
    // gives 7, and 5 gives 6.
    return static_cast<int>(buff.sprintTime / 2 + 4);
}

void GameScene::setTeachCrazyArrow(bool show) {
    auto* guide = dynamic_cast<engine::Armature*>(getChildByTag(TagCrazyGuide));
    if (!show) {
        if (guide) removeChildByTag(TagCrazyGuide);
        return;
    }
    // A guide already on screen is replayed from the start, so a repeated call does not add a
    // second one.
    if (guide) {
        guide->getAnimation()->play("baozouzhiyin");
        return;
    }
    guide = engine::Armature::create("baozouzhiyin");
    if (!guide) return;
    guide->getAnimation()->play("baozouzhiyin");
    const engine::Size screen = Global::getInstance()->getScreenSize();
    guide->setPosition(screen.width / 2, screen.height / 2);
    addChild(guide, TagCrazyGuide, TagCrazyGuide);
}

void GameScene::gameReduceSpeed() {
    // The time scale slows what the scheduler drives. The play layer moves by fixed steps and
    // ignores the frame time, so its own delta has to be lowered separately; gameResumeSpeed must
    // undo both.
    engine::Director::instance().getScheduler().setTimeScale(kSlowTimeScale);
    if (GameLayer* layer = playLayer()) layer->setGameLayerDelta(kSlowDelta);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlowSeconds),
                                       engine::CallFunc::create([this] { gameResumeSpeed(); })));
}

// Writes the fixed normal values and not saved ones, so calling it at normal speed changes
// nothing. When two slowdowns overlap, the first to end restores full speed for both.
void GameScene::gameResumeSpeed() {
    engine::Director::instance().getScheduler().setTimeScale(1.0);
    if (GameLayer* layer = playLayer()) layer->setGameLayerDelta(kNormalDelta);
}

void GameScene::pauseBackground(bool pause) {
    if (auto* background = dynamic_cast<BackgroundLayer*>(getChildByTag(TagBackground))) {
        background->setBackgroundPause(pause);
    }
}

void GameScene::replaceBackGround(int variant) {
    // The old background goes first because the new one takes its tag. If the new one cannot be
    // made, the scene runs on without a background.
    removeChildByTag(TagBackground, true);
    BackgroundLayer* background = BackgroundLayer::createBackGroundLayer(variant);
    if (!background) return;
    addChild(background, TagBackground, TagBackground);
    // A bonus stage's fade runs through a pause; its new background must not
    // scroll behind the pause dialog.
    if (gamePause) background->setBackgroundPause(true);
}

// ---- End ----

namespace {

GameScene::DeathObjects& deathObjectsOf() {
    static GameScene::DeathObjects objects;
    return objects;
}

} // namespace

void GameScene::setDeathObjects(DeathObjects objects) { deathObjectsOf() = std::move(objects); }
const GameScene::DeathObjects& GameScene::getDeathObjects() { return deathObjectsOf(); }

bool GameScene::carriesUltimateSprint() {
    // A chosen item's slot holds its own index, an empty one -1, so the choice and the stock are
    // both tested. The tutorial, whose slots init empties, never carries one.
    return Global::getInstance()->propSlot[SlotUltimateSprint] == SlotUltimateSprint &&
           GamedataUI::getInstance()->getPropNum(PropUltimateSprint) >= 1;
}

bool GameScene::carriesLifeRelay() {
    return Global::getInstance()->propSlot[SlotLifeRelay] == SlotLifeRelay &&
           GamedataUI::getInstance()->getPropNum(PropLifeRelay) >= 1;
}

namespace {

bool hero3ReviveAvailable(const GameScene& scene) {
    // Once per run scene: gameFailShowView sets the counter to 1 when it grants this revive.
    return Global::getInstance()->getHeroImageID() == HeroImage3 && scene.getIsReliveHero3() == 0;
}

// Pet 5 running with the hero gives its life once; a test may set its own.
engine::Node* rescuePet() {
    // Asked twice per death: gameFail uses the answer to choose the rescue, and gameFailShowView
    // asks again to carry it out. The pet therefore has to stay registered until dropRescuePet.
    const GameScene::DeathObjects& objects = GameScene::getDeathObjects();
    if (objects.findRescuePet) return objects.findRescuePet();
    for (Pet* pet : Global::getInstance()->pets) {
        if (pet && pet->getPetImageId() == Pet5) return pet;
    }
    return nullptr;
}

void dropRescuePet(engine::Node* node) {
    const GameScene::DeathObjects& objects = GameScene::getDeathObjects();
    if (objects.dropRescuePet) {
        objects.dropRescuePet(node);
        return;
    }
    auto* pet = dynamic_cast<Pet*>(node);
    if (!pet) return;
    Global* global = Global::getInstance();
    const int slot = pet->getPewId();
    // Emptying the slot, along with leaving the list of pets, is what limits the rescue to one.
    // The pet loses its parent and its place in the list here, so the caller must hold its own
    // reference, as gameFailShowView does.
    if (slot >= 0 && slot < 6) global->petSlot[slot] = -1;
    pet->removeFromParent();
    global->pets.eraseObject(pet);
}

} // namespace

// Picks the way a death plays out, in fixed order: the free revive of HeroImage3, nothing at all
// once the map has ended, the rescue by pet 5, then the ordinary death. All but the second set
// Dying and, through startShowers, reach gameFailShowView, which tests the same conditions in the
// same order; keep the two in step.
void GameScene::gameFail() {
    // One death at a time: a second call before a revive (a bullet and a
    // fall on the same frame) would start a second decision.
    if (deathState != DeathState::Alive || leaving) return;
    Global* global = Global::getInstance();
    GameLayer* layer = playLayer();
    Hero* hero = global->hero;
    if (global->gameGround) global->gameGround->earthShock(false);
    if (hero) {
        hero->setIsCanStand(true);
        hero->setHeroCrouch(false);
    }
    GamedataUI* profile = GamedataUI::getInstance();
    // Posted at the moment of death, before any revive is decided, and only when the result beats
    // the stored match score.
    if (global->getGameMode() == Match && profile->getMatchScore() < global->getResultScore() &&
        runScreens().postMatchScore) {
        runScreens().postMatchScore();
    }
    GameSound::getInstance()->PlayEffect("in_roledie.ogg");

    if (hero3ReviveAvailable(*this)) {
        deathState = DeathState::Dying;
        setGameScenePause(true);
        if (layer) layer->setMapDrivingForce(0);
        startShowers();
        return;
    }
    // Past the end of the course a death no longer counts. deathState stays Alive, which lets
    // gameWin resume the run and finish it.
    if (layer && layer->getMapEnd()) return;
    if (engine::Node* pet = rescuePet()) {
        deathState = DeathState::Dying;
        startRescue(pet);
        return;
    }
    deathState = DeathState::Dying;
    if (hero && hero->getHeroIsBuff(BuffMagnet)) {
        if (HeroBuff* magnet = hero->getHeroBuff(BuffMagnet)) magnet->heroBuffOver();
    }
    if (layer) layer->setMapDrivingForce(0);
    profile->setreturnformfailorwin(false);
    setGameScenePause(true);
    startShowers();
}

// The timer makes sure a decision comes even when there is neither a coin nor a props object to
// shower.
void GameScene::startShowers() {
    // The course's own showers unless a test set its own.
    const DeathObjects& objects = getDeathObjects();
    if (objects.coinShower) {
        objects.coinShower();
    } else if (GameCoin* coin = Global::getInstance()->gameCoin) {
        coin->gameFail();
    }
    if (objects.propsShower) {
        objects.propsShower();
    } else if (GameProps* props = Global::getInstance()->gameProps) {
        props->gameFail();
    }
    // Started after the pause, so it runs while the run is held.
    runAction(engine::Sequence::create(engine::DelayTime::create(kDeathDecisionSeconds),
                                       engine::CallFunc::create([this] { gameFailShowView(); })));
}

void GameScene::startRescue(engine::Node* pet) {
    GameLayer* layer = playLayer();
    // Paused first: what the rescue starts below then runs through the pause.
    setGameScenePause(true);
    const engine::Size screen = Global::getInstance()->getScreenSize();
    // Without a play layer there is nothing to fly across, so the rescue goes straight to its
    // second half, whose timer still brings the decision.
    if (!layer) {
        startPetRelive();
        return;
    }
    layer->setMapDrivingForce(0);
    auto* flight = dynamic_cast<engine::Armature*>(layer->getChildByTag(TagRescueFlight));
    if (flight) {
        flight->getAnimation()->play("youyahuaxian");
    } else if ((flight = playArmature("c_youyahuaxian", "youyahuaxian"))) {
        layer->addChild(flight, TagRescueFlight, TagRescueFlight);
    }
    // The flight armature takes the pet's place: it starts from the pet's position and reaches the
    // screen centre in 0.8 s, where startPetRelive takes over.
    pet->setVisible(false);
    engine::Node* dimmer = layer->getChildByTag(TagRescueDimmer);
    // A dimmer from an earlier rescue is still there, faded to 0, and is used again; only a
    // missing one is created.
    if (!dimmer) {
        dimmer = engine::ColorLayer::create({0, 0, 0, 0}, screen.width, screen.height);
        layer->addChild(dimmer, TagRescueDimmer, TagRescueDimmer);
    }
    dimmer->runAction(engine::FadeTo::create(0.5f, 155));
    GameSound::getInstance()->PlayEffect("in_tisi.mp3");
    if (flight) {
        flight->setPosition(pet->getPosition());
        flight->runAction(engine::Sequence::create(engine::MoveTo::create(0.8f, {screen.width / 2, screen.height / 2}),
                                                   engine::CallFunc::create([this] { startPetRelive(); })));
    } else {
        // Without its animation the rescue keeps its timing.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                           engine::CallFunc::create([this] { startPetRelive(); })));
    }
}

// The effect and the showers start together. The effect is decoration: it is the showers' timer or
// call that releases the run, however far the effect has come.
void GameScene::startPetRelive() {
    const engine::Size screen = Global::getInstance()->getScreenSize();
    petResistDeath({screen.width / 2, screen.height / 2 + 20});
    startShowers();
}

void GameScene::petResistDeath(engine::Vec2 position) {
    GameLayer* layer = playLayer();
    if (!layer) return;
    layer->removeChildByTag(TagRescueFlight, true);
    auto* effect = dynamic_cast<engine::Armature*>(layer->getChildByTag(TagRescueEffect));
    // gameFailShowView hides the effect instead of removing it, so a later rescue shows the same
    // one again.
    if (effect) {
        effect->setVisible(true);
    } else {
        effect = engine::Armature::create("c_texiao");
        if (!effect) return;
        layer->addChild(effect, TagRescueEffect, TagRescueEffect);
    }
    effect->setPosition(position);
    effect->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
    // Its completion comes back through animationEvent, which flies the effect to the hero and
    // then calls petResistDeathAnimation.
    effect->getAnimation()->play("pet_bianxin");
}

void GameScene::petResistDeathAnimation() {
    GameLayer* layer = playLayer();
    if (!layer) return;
    if (auto* effect = dynamic_cast<engine::Armature*>(layer->getChildByTag(TagRescueEffect))) {
        // animationEvent has no branch for this movement, so its end triggers nothing more.
        effect->getAnimation()->play("fuhuojuese");
    }
    if (engine::Node* dimmer = layer->getChildByTag(TagRescueDimmer)) dimmer->runAction(engine::FadeTo::create(0.3f, 0));
}

void GameScene::gameFailShowView() {
    // The timer and a shower's own call may both arrive: one decision per death.
    if (deathState != DeathState::Dying || leaving) return;
    if (hero3ReviveAvailable(*this)) {
        // Counted before the revive, so the next death in this run finds it used up.
        setIsReliveHero3(1);
        reliveContinueGame();
        return;
    }
    if (engine::Node* pet = rescuePet()) {
        // Dropping the pet takes it from its parent and from the list of pets, which could
        // otherwise destroy it while it is still being handled.
        engine::RefPtr<engine::Node> keep(pet);
        dropRescuePet(pet);
        if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffSprint, -1, 1);
        if (GameLayer* layer = playLayer()) {
            if (engine::Node* effect = layer->getChildByTag(TagRescueEffect)) effect->setVisible(false);
        }
        // Must come before the resume, which is refused while the state is still Dying.
        deathState = DeathState::Alive;
        setGameScenePause(false);
        return;
    }
    // Offered differs from both other states on purpose: a further gameFail is refused because the
    // run is not Alive, and a late timer or shower call because it is no longer Dying. The run
    // stays paused until one of the revive methods or overScene is called.
    deathState = DeathState::Offered;
    if (carriesUltimateSprint() || carriesLifeRelay()) {
        addDeathScreen(runScreens().createReviveOffer, TagAfterDeath);
        return;
    }
    const bool match = Global::getInstance()->getGameMode() == Match;
    addDeathScreen(match ? runScreens().createTally : runScreens().createFailScreen, TagFailView);
}

void GameScene::addDeathScreen(const std::function<engine::Node*()>& create, int tag) {
    engine::Node* screen = create ? create() : nullptr;
    if (!screen) {
        // Nothing could revive or end the run from here: end it.
        engine::log("GameScene: the death screen could not be shown; the run ends");
        overScene();
        return;
    }
    // Both kinds of death screen share one z-order; the tag tells the revive offer from the final
    // screen.
    addChild(screen, TagFailView, tag);
}

void GameScene::reliveContinueGame() {
    if (leaving) return;
    // Puts the hero back at (200, 100) with a one-second sprint. It serves both the free revive,
    // coming from Dying, and an accepted offer, coming from Offered; in either case the run is
    // still paused, so the resume below takes effect.
    if (Hero* hero = Global::getInstance()->hero) {
        hero->addHeroBuff(BuffSprint, -1, 1);
        hero->setPosition(200, 100);
        hero->setDeadFly(false);
    }
    deathState = DeathState::Alive;
    setGameScenePause(false);
}

void GameScene::relayLifeGame() {
    if (leaving) return;
    Global* global = Global::getInstance();
    if (GameLayer* layer = playLayer()) {
        // The old hero goes before the new one is made, since both use the same tag. The new id
        // adds the current mount's id to HeroImage3, so the mount is kept. As the hero is now
        // HeroImage3, a later death can also use the free revive if it has not been spent.
        layer->removeChildByTag(GameLayer::TagHero, true);
        global->setHeroImageID(HeroImage3);
        if (Hero* hero = Hero::createHero(static_cast<int>(HeroImage3) + static_cast<int>(global->getHeroMountsID()))) {
            hero->setDeadFly(false);
            layer->addChild(hero, GameLayer::TagHero, GameLayer::TagHero);
            hero->addHeroBuff(BuffSprint, -1, 1);
        }
    }
    deathState = DeathState::Alive;
    setGameScenePause(false);
}

void GameScene::deadFlyGame() {
    if (leaving) return;
    if (Hero* hero = Global::getInstance()->hero) {
        // This sprint is measured in metres, so the time argument is -1. The pets' bonus comes on
        // top of 80: a bonus of 50 gives 130 metres, and without a play layer it is the plain 80.
        const int metres = playLayer() ? playLayer()->getPetDeadGameFly() + 80 : 80;
        hero->addHeroBuff(BuffSprint, metres, -1);
        hero->setPosition(200, 100);
        hero->setDeadFly(true);
    }
    deathState = DeathState::Alive;
    setGameScenePause(false);
}

// The first call wins; the flag keeps a repeat from queuing a second ending during the one-second
// wait. A death screen that ends the run in that second is covered too, because overScene lets
// only one call through.
void GameScene::gameWin() {
    if (winning || leaving) return;
    winning = true;
    // A run that died meanwhile stays stopped behind its own screens.
    if (deathState == DeathState::Alive) setGameScenePause(false);
    if (GameLayer* layer = playLayer()) layer->setMapDrivingForce(0);
    GamedataUI::getInstance()->setreturnformfailorwin(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { overScene(); })));
}

void GameScene::overScene() {
    // Twice would count the run twice and replace the scene twice.
    if (leaving) return;
    // From here on gameFail, gameFailShowView, gameWin and the revive methods return at once, so
    // nothing can restart the run while the fade to the menus is under way.
    leaving = true;
    GameSound::getInstance()->soundStop();
    Global* global = Global::getInstance();
    // Read while the play layer still exists; getMapDistance works the metres out afresh, so the
    // result holds the final position.
    if (GameLayer* layer = playLayer()) global->setResultDistance(layer->getMapDistance());
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setfuhuo(0);
    // Three ways out: a match adds to the count of ended runs and goes to the menus, the tutorial
    // sets its finish flags and goes to the hub, and any other level goes to the menus.
    if (global->getGameMode() == Match) {
        profile->endedRunCount += 1;
        if (runScreens().returnToMenus) runScreens().returnToMenus(kLeaveFadeSeconds);
    } else if (global->getLevelId() == 0) {
        profile->showTeachFinish = true;
        profile->firstTitleOfLaunch = false;
        if (runScreens().returnToHub) runScreens().returnToHub();
    } else if (runScreens().returnToMenus) {
        runScreens().returnToMenus(kLeaveFadeSeconds);
    }
}


void GameScene::abortRun(const std::string& why) {
    // The return is queued for the next frame, so a second problem reported before then must not
    // queue it again.
    if (aborting) return;
    aborting = true;
    engine::log("GameScene: %s; back to the menus without results", why.c_str());
    // As when the player leaves from the pause dialog: no results, the hub opens on the level map.
    GamedataUI* profile = GamedataUI::getInstance();
    profile->quitFromPause = true;
    profile->setreturnformfailorwin(false);
    // Next frame: this may run inside the scene's own callbacks.
    scheduleOnce(
        [](float) {
            if (runScreens().returnToMenus) runScreens().returnToMenus(0);
        },
        0, "abortRun");
}
