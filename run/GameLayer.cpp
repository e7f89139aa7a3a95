/*
 * Runs the play layer: it picks the level's course, builds the ground, items, hero, boss, pets and
 * monsters as children, and moves the course on by a fixed step in each update. The offset summed
 * there drives distance, score, speed-ups and the chest. Children and helpers find each other
 * through the pointers in Global, so many methods here only pass a call on to the scene, HUD or
 * hero, with a harmless default if it is absent. Clearing a level and collecting a beaten boss are
 * chains of animations, each started when animationEvent sees the previous one complete.
 */
#include "run/GameLayer.h"

#include "app/BasicLayer.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/GameCoin.h"
#include "course/GameEnemyList.h"
#include "course/GameGround.h"
#include "course/GameObstacle.h"
#include "course/GameProps.h"
#include "course/tables/BraceList.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/LevelLoad.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "hero/Boss.h"
#include "hero/Box.h"
#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/Pet.h"
#include "run/GameScene.h"
#include "run/RunHud.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Factors for one frame's step, used in place of the measured frame time. At a driving force of
// -480 the first gives 7 whole units a frame and the second 13.
constexpr float kNormalDelta = 0.016f;
constexpr float kBoostDelta = 0.0288f;
// Course units in a metre, so an offset of 4000 is 100 m. getMapDistance writes the same 40 out
// for itself, and the two have to stay equal.
constexpr int kMetre = 40;
constexpr int kSpeedUpStep = 1500;
constexpr int kLastSpeedUp = 5999;
// The action tag of the spring boost, so a second bounce restarts its 0.6 s.
constexpr int kBoostActionTag = 4101;
// The shake's two sequences: a new shake stops only these, never the boost's end.
constexpr int kShakeMoveTag = 4102;
constexpr int kShakeTurnTag = 4103;
constexpr float kShakeMoveStep = 1.0f / 15;
constexpr float kShakeTurnStep = 0.1f;
// Opacity of the black dimmer out of 255, about 61 percent.
constexpr uint8_t kCollectDimming = 155;
// The defeated boss's movement by kind.
constexpr const char* kBossFlights[] = {"daihema", "boss2fly", "boss3fly", "boss4fly"};
// Pets 6 to 9 are the four bosses, kind 0 to 3.
constexpr int kFirstBossPet = 6;
constexpr float kPetFlight = 420;

// Searches the level table from the front, so the first row with the id wins. The result points
// into the table and is not a copy; null means no such level.
const LevelBase* findLevelRow(int levelId) {
    for (LevelBase* row : LevelLoad::sharedDataRead()->getDataVector()) {
        if (row->levelId == levelId) return row;
    }
    return nullptr;
}

const GroundBase* findGroundMap(int mapId) {
    for (GroundBase* map : GroundLoad::sharedDataRead()->getDataVector()) {
        if (map->mapId == mapId) return map;
    }
    return nullptr;
}

// A random variant of a ground map; null for a map without any (the loader
// keeps none such, but the play layer never draws from an empty list).
GroundData* drawVariant(const GroundBase& map) {
    // The count is tested before the draw because an empty list would ask for a number between 0
    // and -1. With three variants the bounds are 0 and 2.
    const size_t count = map.groundDataVector.size();
    if (count == 0) return nullptr;
    return map.groundDataVector.at(static_cast<size_t>(getRandom(0, static_cast<int>(count) - 1)));
}

// Backgrounds 3 and 4 have their own music; any other number, 2 included, falls back to the first
// track.
const char* stageMusic(int background) {
    switch (background) {
    case 3: return "bg_changjing2.ogg";
    case 4: return "bg_changjing3.ogg";
    default: return "bg_changjing1.ogg";
    }
}

} // namespace

// Null only when the engine layer fails to initialise. A run whose course could not be found still
// yields a layer, with the reason in courseProblem.
GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Registers the layer before init runs, so global->gameLayer is already set while the children are
// being created. The results are cleared here too, and init then writes the level's target amount
// over the last of them.
GameLayer::GameLayer() {
    Global* global = Global::getInstance();
    global->gameLayer = this;
    // Every count of a level target starts from 0 in each run.
    for (float& count : global->missionCount) count = 0;
    global->setResultScore(0);
    global->setResultDistance(0);
    global->setMissionResultValue(0);
}

GameLayer::~GameLayer() {
    Global* global = Global::getInstance();
    // First, so that nothing torn down below reaches a layer half gone.
    global->unregisterRunObject(this);
    // The run's pets go with it: a later run starts without them.
    global->pets.clear();
    levelMapIds.clear();
    mapData.reset();
    mapRewardLevelData.reset();
    unscheduleAllCallbacks();
    removeAllChildren();
}

// The order matters: the level row supplies the targets and background, then the ground map is
// drawn, and only with a course in hand are the children made. Course trouble is noted in
// courseProblem and still returns true; false is kept for a failed engine layer.
bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    Global* global = Global::getInstance();
    const bool match = global->getGameMode() == Match;

    const LevelBase* row = findLevelRow(global->getLevelId());
    if (row) {
        setLevelDistance(row->levelDistance);
        global->setTargetScore(row->levelTargetScore);
        global->setTargetDistance(row->levelDistance);
        global->setTargetType(static_cast<MissionType>(row->levelTargetType));
        global->setMissionResultValue(row->levelTargetAmount);
        // A match ignores the level's own background and draws one of 2 to 4. The number is stored
        // once because the music and the scene's background below both read it and have to agree.
        global->setBackGroundId(match ? getRandom(2, 4) : row->levelBack);
        if (!match && row->levelTargetType == MissionGrabChests) global->setBoxDis(row->BxDis);
    } else {
        courseProblem = "no level row for level " + std::to_string(global->getLevelId());
    }

    mapDrivingForce = -480;

    if (match) {
        // The test for an empty courseProblem keeps the first cause: a missing level row is not
        // overwritten by a missing map.
        if (!updateMapData(23) && courseProblem.empty()) courseProblem = "no ground map 23";
        initRewardLevelData(62);
    } else if (row) {
        getLeveData(row->levelGroundId);
        // The return value is not enough here, since an id without a ground map still returns
        // true. Testing mapData catches that case as well as an empty list of maps.
        updateMapData(0);
        if (courseProblem.empty() && !mapData) {
            courseProblem = "no first ground map for level " + std::to_string(global->getLevelId());
        }
    }

    GameSound::getInstance()->PlayBGMusic(stageMusic(global->getBackGroundId()), true);
    if (global->gameScene) global->gameScene->replaceBackGround(global->getBackGroundId());

    // A run without a course stops here: its scene takes it back to the menus.
    if (!courseProblem.empty()) return true;

    if (GameGround* ground = GameGround::createGameGround()) addChild(ground, TagGround, TagGround);
    if (GameObstacle* obstacle = GameObstacle::createGameObstacle()) addChild(obstacle, TagObstacle, TagObstacle);
    if (GameCoin* coin = GameCoin::createGameCoin()) addChild(coin, TagCoin, TagCoin);
    if (GameProps* props = GameProps::createGameProps()) addChild(props, TagProps, TagProps);

    bool pet8 = false;
    bool pet9 = false;
    for (int pet : global->petSlot) {
        if (pet == Pet7) setIsGameMagnet(true);
        if (pet == Pet4) setPetDeadGameFly(100);
        if (pet == Pet6) setIsGameHMB(true);
        pet8 = pet8 || pet == Pet8;
        pet9 = pet9 || pet == Pet9;
    }
    // The flags are gathered over all slots first, so neither slot order nor a pet held twice
    // changes the result: Pet8 alone gives 200, Pet9 alone 400, both together 600.
    setPetStartGameFly(pet8 && pet9 ? 600 : pet9 ? 400 : pet8 ? 200 : 0);

    if (Hero* hero = Hero::createHero(static_cast<int>(global->getHeroImageID()) + static_cast<int>(global->getHeroMountsID()))) {
        addChild(hero, TagHero, TagHero);
    }

    Boss* boss = nullptr;
    // Only level type 1 asks for a boss. A null from createBoss leads to the same branch as a
    // level without one, so isBossLevel is true only when a boss child was really added.
    if (row && row->levelType == 1) {
        boss = Boss::createBoss(row->bossId);
    }
    if (boss) {
        setIsBossLevel(true);
        addChild(boss, TagBoss, TagBoss);
    } else {
        // Also a boss row naming no boss kind: the level runs without one.
        removeChildByTag(TagBoss);
        setIsBossLevel(false);
        engine::ArmatureDataManager::instance().removeArmatureFileInfo("daihema.ExportJson");
    }
    // Bullets and pets come before the monsters, which are made last.
    if (GameBullet* bullets = GameBullet::createGameBullet()) addChild(bullets, TagBullet, TagBullet);
    // The pets of the pre-run slots.
    for (int slot = 0; slot < Pet::kSlotNum; ++slot) {
        // Empty slots hold -1 and are skipped, so an index in global->pets is not a slot number:
        // with slots -1 and 7 the pet sits at index 0. The pets share one child tag, which is why
        // loops over them use that list and not the tag.
        const int kind = global->petSlot[slot];
        if (kind == -1) continue;
        if (Pet* pet = Pet::createPet(kind, slot)) {
            global->pets.pushBack(pet);
            addChild(pet, TagPet, TagPet);
        }
    }
    if (GameEnemyList* enemies = GameEnemyList::createGameEnemyList()) addChild(enemies, TagEnemy, TagEnemy);
    return true;
}

int GameLayer::getMapDrivingForce() const {
    if (mapEnd) return 0;
    return static_cast<int>(mapDrivingForce * gameLayerDelta + static_cast<float>(speedUpAdd));
}

// Once the map has ended the force can only become 0, so a late call cannot set the course moving
// again.
void GameLayer::setMapDrivingForce(float force) { mapDrivingForce = mapEnd ? 0 : force; }

// Raises the frame factor for 0.6 s, which turns a step of -7 into -13. The end is an action on
// this layer, so setPause holds the countdown along with the rest of the layer's actions.
void GameLayer::setMapAddDrivingForce() {
    gameLayerDelta = kBoostDelta;
    stopActionByTag(kBoostActionTag);
    engine::Action* boost = engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                     engine::CallFunc::create([this] { setMapMinusDrivingForce(); }));
    boost->setTag(kBoostActionTag);
    runAction(boost);
}

void GameLayer::setMapMinusDrivingForce() { gameLayerDelta = kNormalDelta; }

// Also refreshes the cached mapDistance that getGameScore reads. The fraction is dropped: an
// offset of 4039 is still 100 m.
int GameLayer::getMapDistance() {
    mapDistance = static_cast<int>(static_cast<float>(mapOffsetX) / 40.0f);
    return mapDistance;
}

// Distance by the second offset, which update leaves alone during a reward level and
// loadOutRewardLevel can set back to 0. It therefore measures the way run outside reward levels,
// not the whole run.
int GameLayer::getMapDistanceRewardLevel() {
    mapDistanceRewardLevel = mapOffsetXRewardLevel / kMetre;
    return mapDistanceRewardLevel;
}

int GameLayer::getGameScore() {
    // Uses mapDistance as last computed by getMapDistance, which update refreshes through
    // checkSpeedUp. For 100 m, 300 coin points and 500 enemy points the sum is 2000, and a score
    // bonus of 50 percent makes it 3000. Reading the score also stores it as the run's result.
    const BuffTime buff = GamedataUI::getInstance()->gettotalbufftime();
    const int points = 12 * mapDistance + coinScore + enemyScore;
    // Single precision, as the score always was: saved best scores compare with it.
    gameScore = static_cast<int>(static_cast<float>(points) * (buff.scorePercent / 100.0f + 1.0f));
    Global::getInstance()->setResultScore(gameScore);
    return gameScore;
}

// Moves the course one frame on. The step is read once so both offsets advance by the same amount,
// and subtracting a negative step makes them grow. The speed check comes last, so a speed-up first
// shows in the next frame's step.
void GameLayer::update(float) {
    if (mapEnd) return;
    const int step = getMapDrivingForce();
    mapOffsetX = static_cast<int>(static_cast<float>(mapOffsetX) - static_cast<float>(step));
    if (!rewardLevel) {
        mapOffsetXRewardLevel = static_cast<int>(static_cast<float>(mapOffsetXRewardLevel) - static_cast<float>(step));
    }
    GamedataUI::getInstance()->updateLife();
    addBox();
    checkSpeedUp();
}

// The stored number is the next 1500 m stage to react to, and raising it at once makes each stage
// fire a single time. Stage 0 only counts up. At 1500, 3000 and 4500 m the step gains 1, 2 and 3
// units a frame; these replace one another and do not add up. From 6000 m on the last gain stays.
void GameLayer::checkSpeedUp() {
    const int distance = getMapDistance();
    if (getAddSpeedMapNum() != distance / kSpeedUpStep) return;
    setAddSpeedMapNum(getAddSpeedMapNum() + 1);
    if (distance < kSpeedUpStep || distance > kLastSpeedUp) return;
    showSpeedUpText();
    GameSound::getInstance()->PlayEffect("in_speedup.mp3");
    speedUpAdd = -(distance / kSpeedUpStep);
}

void GameLayer::showSpeedUpText() {
    // A text still in the tree is shown and played again, so a second one is never laid over it.
    if (auto* text = dynamic_cast<engine::Armature*>(getChildByTag(TagSpeedUpText))) {
        text->setVisible(true);
        text->getAnimation()->play("jiasuwenzi");
        return;
    }
    engine::Armature* text = engine::Armature::create("baozou");
    if (!text) return;
    text->getAnimation()->play("jiasuwenzi");
    text->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
    const engine::Size screen = Global::getInstance()->getScreenSize();
    text->setPosition(screen.width / 2, screen.height / 2);
    addChild(text, TagSpeedUpText, TagSpeedUpText);
}

// Reacts only to a movement that has completed, and picks the next stage by its name. "win_guang"
// ends the clear; for a boss the chain is "jibaiboss", "screen", "souji". The names must match
// those passed to play elsewhere in this class, or the chain stops.
void GameLayer::animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    if (movement == "jiasuwenzi") {
        armature->setVisible(false);
        removeChildByTag(TagSpeedUpText);
    }
    if (movement == "win_guang") {
        if (GameScene* scene = Global::getInstance()->gameScene) scene->gameWin();
    }
    GameScene* scene = Global::getInstance()->gameScene;
    if (movement == "jibaiboss") {
        if (scene) scene->gameResumeSpeed();
        removeChildByTag(TagCollectDimmer);
        removeChildByTag(TagCollectDefeat);
        // The boss may already be gone from Global; the collect then goes ahead as kind 0. It is
        // hidden here because the collect draws its own picture of it on the scene.
        Boss* boss = Global::getInstance()->boss;
        if (boss) boss->setVisible(false);
        setCollectBoss(true);
        initCollectBoss(boss ? boss->getBossImageId() : 0);
        if (scene) scene->setGameScenePause(true);
    }
    if (movement == "screen" && scene) {
        if (engine::Armature* collect = engine::Armature::create("bosssouji")) {
            collect->getAnimation()->play("souji");
            const engine::Size size = Global::getInstance()->getScreenSize();
            collect->setPosition(size.width / 2, size.height / 2);
            // The frame events of "souji" time the swap from boss to pet in onFrameEvent, while
            // its completion comes back to animationEvent and closes the collect. Both callbacks
            // are needed.
            collect->getAnimation()->setFrameEventCallback(
                [this](engine::Bone* bone, const std::string& event, int origin, int current) {
                    onFrameEvent(bone, event, origin, current);
                });
            collect->getAnimation()->setMovementEventCallback(
                [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
            scene->addChild(collect, TagCollectAnimation, TagCollectAnimation);
        } else {
            // Without the collect animation nothing would ever end the collect.
            collectBossEnd();
        }
    }
    if (movement == "souji") collectBossEnd();
}

void GameLayer::addBox() {
    Global* global = Global::getInstance();
    if (boxAdded || global->getGameMode() != Adventure || global->getTargetType() != MissionGrabChests) return;
    // Waits until the distance left is no more than the chest distance. With a level of 1000 m and
    // a value of 200, nothing happens at 799 m, where 201 are left, and the chest comes at 800 m.
    if (global->getBoxDis() < levelDistance - getMapDistance()) return;
    // Set before the chest is created, so a failed creation is not tried again in every frame.
    boxAdded = true;
    global->setBoxDis(-1);
    Box* box = Box::createBox();
    if (!box) return;
    addChild(box, TagBox, TagBox);
    if (GameScene* scene = global->gameScene) {
        if (RunHud* hud = RunHud::of(scene->getChildByTag(GameScene::TagGameUi))) hud->setBoxImage();
    }
}

// Holds or restarts this layer first and then passes the same flag on to each part of the run.
// Every pointer is tested, as a run may be paused without some of them.
void GameLayer::setPause(bool pause) {
    engine::Director& director = engine::Director::instance();
    paused = pause;
    if (pause) {
        unscheduleAllCallbacks();
        director.getActionManager().pauseTarget(this);
    } else {
        // Only update is scheduled again. Any other callback scheduled on this layer is dropped by
        // the pause and would not return by itself.
        scheduleUpdate();
        director.getActionManager().resumeTarget(this);
    }
    // Then the course, the hero, the pets, the bullets, the live boss and the
    // chest; those not in this run are skipped.
    Global* global = Global::getInstance();
    if (global->gameObstacle) global->gameObstacle->setPause(pause);
    if (global->gameGround) global->gameGround->setPause(pause);
    if (global->gameCoin) global->gameCoin->setPause(pause);
    if (global->gameProps) global->gameProps->setPause(pause);
    if (global->gameEnemyList) global->gameEnemyList->setPause(pause);
    if (global->hero) global->hero->setHeroPause(pause);
    for (size_t i = 0; i < global->pets.size(); ++i) global->pets.at(i)->setPetPause(pause);
    if (global->gameBullet) global->gameBullet->setBulletPause(pause);
    if (Boss* boss = liveBoss()) boss->setBossPause(pause);
    if (auto* box = dynamic_cast<Box*>(getChildByTag(TagBox))) box->setBoxPause(pause);
}

// Appends to levelMapIds without clearing it, so a second call would lengthen the course. The ids
// stay text until updateMapData converts the one it needs.
void GameLayer::getLeveData(const std::string& text) {
    for (std::string& id : BraceList::parse(text)) levelMapIds.push_back(std::move(id));
}

// The number means different things by mode: in Adventure it is a position in levelMapIds, in
// Match a ground map id. Adventure past the last position ends the map, so with three ids the call
// with 3 does it. An unknown id or a map without variants leaves the earlier mapData in place, yet
// still returns true in Adventure and false in Match. Other modes only store the number.
bool GameLayer::updateMapData(int n) {
    mapIndex = n;
    const GameMode mode = Global::getInstance()->getGameMode();
    if (mode == Adventure) {
        if (n < 0 || static_cast<size_t>(n) >= levelMapIds.size()) {
            setMapEnd(true);
            return false;
        }
        if (const GroundBase* map = findGroundMap(BraceList::toInt(levelMapIds[static_cast<size_t>(n)]))) {
            if (GroundData* variant = drawVariant(*map)) mapData = variant;
        }
        return true;
    }
    if (mode == Match) {
        const GroundBase* map = findGroundMap(n);
        GroundData* variant = map ? drawVariant(*map) : nullptr;
        if (!variant) return false;
        mapData = variant;
        return true;
    }
    return true;
}

// Outside a match there is no reward map to load, which counts as success. A false result leaves
// mapRewardLevelData as it was, and init does not treat it as a course problem.
bool GameLayer::initRewardLevelData(int mapId) {
    if (Global::getInstance()->getGameMode() != Match) return true;
    const GroundBase* map = findGroundMap(mapId);
    GroundData* variant = map ? drawVariant(*map) : nullptr;
    if (!variant) return false;
    mapRewardLevelData = variant;
    return true;
}

void GameLayer::loadOutRewardLevel() {
    Global* global = Global::getInstance();
    RunHud* hud = global->gameScene ? RunHud::of(global->gameScene->getChildByTag(GameScene::TagGameUi)) : nullptr;
    if (hud) {
        hud->loadOutRewardLevel(nullptr);
    } else {
        // Without a HUD nobody would ever clear the stage.
        setRewardLevel(false);
        setMapOffsetXRewardLevel(0);
    }
}

bool GameLayer::getHeroIsBuff(int kind) const {
    Hero* hero = Global::getInstance()->hero;
    return hero && hero->getHeroIsBuff(kind);
}

bool GameLayer::getGamePause() const {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene && scene->getGamePause();
}

// Without a hero the state reads as running, so callers need no null test of their own.
int GameLayer::getHeroState() const {
    Hero* hero = Global::getInstance()->hero;
    return hero ? static_cast<int>(hero->getCurrentState()) : static_cast<int>(StateRun);
}

// An empty rectangle stands in for a missing hero.
engine::Rect GameLayer::getHeroBlockBox() const {
    Hero* hero = Global::getInstance()->hero;
    return hero ? hero->getBlockCollision("block") : engine::Rect();
}

void GameLayer::mapEndLightEffects() {
    engine::ArmatureDataManager::instance().addArmatureFileInfo("win.ExportJson");
    float groundY = 0;
    if (GameGround* ground = Global::getInstance()->gameGround) {
        // Looks the height up in course units, so the screen position is added to the offset: at
        // 8000 the ground is read at 8400, close to the 410 where the effects are placed. Without
        // a ground the effects stand at height 0.
        groundY = static_cast<float>(ground->getSpritemGroundHeight(mapOffsetX + 400));
    }
    if (engine::Armature* floor = engine::Armature::create("win")) {
        floor->getAnimation()->play("win_di");
        // The floor effect's frame events can start the screen shake through onFrameEvent. If the
        // floor is missing, only that is lost; the clear itself hangs on the light column.
        floor->getAnimation()->setFrameEventCallback(
            [this](engine::Bone* bone, const std::string& event, int origin, int current) {
                onFrameEvent(bone, event, origin, current);
            });
        floor->setPosition(410, groundY);
        addChild(floor, TagWinFloor, TagWinFloor);
    }
    // The light column's end is the clear: the run scene takes it from there.
    if (engine::Armature* light = engine::Armature::create("win")) {
        light->getAnimation()->play("win_guang");
        light->getAnimation()->setMovementEventCallback(
            [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
        light->setPosition(410, groundY);
        addChild(light, TagWinLight, TagWinLight);
    } else if (GameScene* scene = Global::getInstance()->gameScene) {
        engine::log("GameLayer: the clear effect win is missing; the clear goes on without it");
        scene->gameWin();
    }
    if (Hero* hero = Global::getInstance()->hero) {
        // The hero waits 0.2 s and then rises 800 units in 2.5 s, independently of the light
        // column's length.
        hero->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::MoveBy::create(2.5f, {0, 800})));
    }
    GameSound::getInstance()->PlayEffect("in_win.ogg");
}

// Reads another collision part than getHeroBlockBox, so the area for coins can differ from the one
// for blocks.
engine::Rect GameLayer::getHeroCoinBox() const {
    Hero* hero = Global::getInstance()->hero;
    return hero ? hero->getBlockCollision("block_DjQb") : engine::Rect();
}

void GameLayer::gameFailShowView() {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->gameFailShowView();
}

void GameLayer::heroGameFail() {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->gameFail();
}

// The boss counts only while the level has one, Global still points to it and it is not dead.
// setPause and bossRewardLevel go through here, so a beaten boss is touched by neither.
Boss* GameLayer::liveBoss() const {
    Boss* boss = Global::getInstance()->boss;
    return isBossLevel && boss && !boss->getDead() ? boss : nullptr;
}

void GameLayer::bossRewardLevel(bool hide) {
    if (Boss* boss = liveBoss()) boss->rewardLevel(hide);
}

namespace {

// Looked up afresh on each call and not stored, so no pointer to a replaced HUD can be left
// behind. The result may be null and the callers test for it.
RunHud* runHud() {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene ? RunHud::of(scene->getChildByTag(GameScene::TagGameUi)) : nullptr;
}

} // namespace

void GameLayer::uiPropsTips(int index) {
    if (RunHud* hud = runHud()) hud->uiPropsTips(index);
}

void GameLayer::teachPet(int pet) {
    if (RunHud* hud = runHud()) hud->teachPet(pet);
}

// False when there is no HUD, the same answer as a HUD that has it switched off.
bool GameLayer::getFreeFont() const {
    RunHud* hud = runHud();
    return hud && hud->getFreeFont();
}

void GameLayer::setFreeFont() {
    if (RunHud* hud = runHud()) hud->setFreeFont();
}

void GameLayer::teachSet1() {
    if (RunHud* hud = runHud()) hud->teachSet1();
}

void GameLayer::teachSet2() {
    if (RunHud* hud = runHud()) hud->teachSet2();
}

void GameLayer::teachSet4() {
    if (RunHud* hud = runHud()) hud->teachSet4();
}

void GameLayer::teachSet5() {
    if (RunHud* hud = runHud()) hud->teachSet5();
}

void GameLayer::teachSet6() {
    if (RunHud* hud = runHud()) hud->teachSet6();
}

bool GameLayer::getTeachLv() const {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene && scene->getTeachLv();
}

// Without a scene the index reads as 0, and setting it has no effect.
int GameLayer::getTeachLvIndex() const {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene ? scene->getTeachLvIndex() : 0;
}

void GameLayer::setTeachLvIndex(int index) {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->setTeachLvIndex(index);
}

void GameLayer::setGameScenePause(bool pause) {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->setGameScenePause(pause);
}

void GameLayer::setTeachSprite(bool show) {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->setTeachSprite(show);
}

void GameLayer::setTeachCrazyArrow(bool show) {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->setTeachCrazyArrow(show);
}

void GameLayer::gameReduceSpeed() {
    if (GameScene* scene = Global::getInstance()->gameScene) scene->gameReduceSpeed();
}

// ---- Boss collect ----

void GameLayer::collectBossDeadFont() {
    // Opens the boss collect: dims the screen and plays "jibaiboss", whose completion leads to
    // initCollectBoss. Both children are removed by tag first, so a repeated call does not stack a
    // second dimmer that would stay behind.
    const engine::Size screen = Global::getInstance()->getScreenSize();
    removeChildByTag(TagCollectDimmer);
    removeChildByTag(TagCollectDefeat);
    addChild(engine::ColorLayer::create({0, 0, 0, kCollectDimming}, screen.width, screen.height), TagCollectDimmer,
             TagCollectDimmer);
    engine::Armature* defeat = engine::Armature::create("bosssouji");
    if (!defeat) {
        // The collect cannot be shown: the run goes on at once.
        engine::log("GameLayer: the defeat animation bosssouji is missing; the run goes on");
        removeChildByTag(TagCollectDimmer);
        return;
    }
    defeat->getAnimation()->play("jibaiboss");
    defeat->setPosition(screen.width / 2, screen.height / 2);
    defeat->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
    addChild(defeat, TagCollectDefeat, TagCollectDefeat);
}

namespace {

// Null when the armature cannot be created, so callers test the result before placing it.
engine::Armature* playingArmature(const char* name, const char* movement) {
    engine::Armature* armature = engine::Armature::create(name);
    if (armature) armature->getAnimation()->play(movement);
    return armature;
}

} // namespace

// Puts the background, the boss and the opening on the scene, not on this layer, which is why
// later steps look them up there. Each tag is cleared before it is filled, so no picture from an
// earlier collect remains.
void GameLayer::initCollectBoss(int kind) {
    GameSound::getInstance()->PlayEffect("in_shoujiboss.ogg");
    GameScene* scene = Global::getInstance()->gameScene;
    if (!scene) return;
    const engine::Size screen = Global::getInstance()->getScreenSize();
    const engine::Vec2 centre(screen.width / 2, screen.height / 2);
    scene->removeChildByTag(TagCollectBackground);
    if (engine::Armature* back = playingArmature("bosssouji", "beijing")) {
        back->setPosition(centre);
        scene->addChild(back, TagCollectBackground, TagCollectBackground);
    }
    scene->removeChildByTag(TagCollectBoss);
    // Kinds 0 to 3 index the flight table. Any other kind is logged and gets no boss picture, but
    // the opening still plays and the chain goes on.
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kBossFlights));
    if (!known) engine::log("GameLayer: no collect picture for boss kind %d", kind);
    if (engine::Armature* boss = known ? playingArmature("daihema", kBossFlights[kind]) : nullptr) {
        boss->setPosition(screen.width * 4 / 5, screen.height / 2 - 10);
        scene->addChild(boss, TagCollectBoss, TagCollectBoss);
    }
    // Kept because the pet is chosen later, when a frame event calls CollectBossAddPet.
    collectKind = kind;
    scene->removeChildByTag(TagCollectOpening);
    if (engine::Armature* opening = playingArmature("bosssouji", "screen")) {
        opening->setPosition(centre);
        opening->getAnimation()->setMovementEventCallback(
            [this](engine::Armature* a, engine::MovementEventType t, const std::string& id) { animationEvent(a, t, id); });
        scene->addChild(opening, TagCollectOpening, TagCollectOpening);
    } else {
        collectBossEnd();
    }
}

void GameLayer::CollectBossAddPet() {
    GameScene* scene = Global::getInstance()->gameScene;
    if (!scene) return;
    // Boss kind 2 becomes pet 8. The pet takes over the boss picture's position, or a fixed place
    // on the right when that picture is missing.
    const int pet = kFirstBossPet + collectKind;
    const std::string name = Pet::petArmatureName(pet);
    // The temporary movement name lives until the whole expression is done, so its c_str() stays
    // valid during the call. Keeping that pointer in a variable first would leave it dangling.
    engine::Armature* armature = name.empty() ? nullptr : playingArmature(name.c_str(), Pet::petMovementName(pet).c_str());
    if (!armature) {
        engine::log("GameLayer: no pet picture for the collected boss kind %d", collectKind);
        return;
    }
    const engine::Size screen = Global::getInstance()->getScreenSize();
    engine::Node* boss = scene->getChildByTag(TagCollectBoss);
    armature->setPosition(boss ? boss->getPosition() : engine::Vec2(screen.width * 4 / 5, screen.height / 2));
    scene->removeChildByTag(TagCollectPet);
    scene->addChild(armature, TagCollectPet, TagCollectPet);
}

void GameLayer::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    GameScene* scene = Global::getInstance()->gameScene;
    if (event == "scale" && scene) {
        if (engine::Node* boss = scene->getChildByTag(TagCollectBoss)) {
            // The action runs on a child of the scene and may outlast this layer. The weak
            // reference turns the callback into a no-op then, where a plain this would be used
            // after its end.
            engine::WeakRef<GameLayer> self(this);
            boss->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 0),
                                                     engine::CallFunc::create([self] {
                                                         if (GameLayer* layer = self.get()) layer->CollectBossAddPet();
                                                     })));
        }
    } else if (event == "move" && scene) {
        // The pet exists only after the 0.5 s shrink has finished; a "move" event before that
        // finds nothing and is dropped. Otherwise the pet flies 420 units left in 2 s.
        if (engine::Node* pet = scene->getChildByTag(TagCollectPet)) {
            GameSound::getInstance()->PlayEffect("in_getjlq.ogg");
            pet->runAction(engine::MoveBy::create(2.0f, {-kPetFlight, 0}));
        }
    } else if (event == "earthShockWin") {
        earthShockWin();
    }
}

void GameLayer::earthShockWin() {
    // Only an earlier shake is cut short: a spring boost still ends on time.
    stopActionByTag(kShakeMoveTag);
    stopActionByTag(kShakeTurnTag);
    // Two sequences run side by side: four moves of 1/15 s, about 0.27 s in all, and four turns of
    // 0.1 s. The targets are absolute, so a shake that cuts off another one does not add to its
    // displacement, and the last turn brings the angle back to 0.
    engine::Action* moves = engine::Sequence::create(
        engine::MoveTo::create(kShakeMoveStep, {0, -60}), engine::MoveTo::create(kShakeMoveStep, {0, 40}),
        engine::MoveTo::create(kShakeMoveStep, {0, -20}), engine::MoveTo::create(kShakeMoveStep, {0, 10}),
        // The course is drawn where it belongs again once the shake is over.
        engine::CallFunc::create([this] { setPosition(0, 0); }));
    moves->setTag(kShakeMoveTag);
    engine::Action* turns = engine::Sequence::create(
        engine::RotateTo::create(kShakeTurnStep, 10), engine::RotateTo::create(kShakeTurnStep, -5),
        engine::RotateTo::create(kShakeTurnStep, 3), engine::RotateTo::create(kShakeTurnStep, 0));
    turns->setTag(kShakeTurnTag);
    runAction(moves);
    runAction(turns);
}

void GameLayer::collectBossEnd() {
    Global* global = Global::getInstance();
    GameScene* scene = global->gameScene;
    // A run that died meanwhile waits for its own decision or screen.
    if (scene && scene->getDeathState() == GameScene::DeathState::Alive) scene->setGameScenePause(false);
    setCollectBoss(false);
    if (scene) {
        // Clears the scene's children by a run of consecutive tags. A new collect picture on the
        // scene needs a tag inside this range, or it stays on screen after the collect.
        for (int tag = TagCollectBackground; tag <= TagCollectAnimation; ++tag) {
            if (scene->getChildByTag(tag)) scene->removeChildByTag(tag);
        }
    }
    for (size_t i = 0; i < global->pets.size(); ++i) {
        Pet* pet = global->pets.at(i);
        // Only pets in the middle of a slay attack are stopped; the others are left as they are.
        // The bullets on screen are removed after that.
        if (pet->getAttackSlay()) pet->stopSlayBullet();
    }
    if (global->gameBullet) global->gameBullet->removeScreenAlBullet();
}
