/*
 * Builds one monster from the table record of its tile id and runs it until its layer removes it.
 * Creation finds the record and armature and measures the hit box once; the other methods use both
 * unchecked, so an object whose initialisation failed must not be handed out. Each frame the
 * monster shifts itself by the play layer's scroll step, according to its type. A blow-up hides
 * only the armature, so the node lives on to show the smoke.
 */
#include "course/GameEnemy.h"

#include "app/BasicLayer.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/CoinSprite.h"
#include "course/CoursePlayLayer.h"
#include "course/GameCoin.h"
#include "course/GameProps.h"
#include "course/PropsSprite.h"
#include "course/tables/EnemyLoad.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"

namespace {

constexpr int kMarker = 4;
constexpr int kSpring = 6;
constexpr int kStopper = 7;

float screenWidth() { return Global::getInstance()->getScreenSize().width; }

bool hasBone(const engine::Armature* armature, const std::string& name) {
    for (const engine::Bone* bone : armature->getBones()) {
        if (bone->getName() == name) return true;
    }
    return false;
}

} // namespace

// The object comes back autoreleased, so the caller must add it to a parent or retain it to keep
// it.
GameEnemy* GameEnemy::createGameEnemy(int tileId) {
    auto* enemy = new GameEnemy();
    if (!enemy->init() || !enemy->initGameEnemy(tileId)) {
        enemy->release();
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

GameEnemy::~GameEnemy() {
    stopAllActions();
    unscheduleAllCallbacks();
}

bool GameEnemy::initGameEnemy(int tileId) {
    for (EnemyBase* record : EnemyLoad::sharedDataRead()->getDataVector()) {
        if (record->monsterTileId == tileId) {
            tile = record;
            break;
        }
    }
    if (!tile) {
        engine::log("GameEnemy: no monster tile %d", tileId);
        return false;
    }
    if (!engine::ArmatureDataManager::instance().getArmatureData(tile->monsterTileFile)) {
        engine::log("GameEnemy: no armature %s for monster tile %d", tile->monsterTileFile.c_str(), tileId);
        return false;
    }
    enemyArmature = engine::Armature::create(tile->monsterTileFile);
    if (!enemyArmature) return false;
    const bool marker = tile->monsterTileType == kMarker;
    // The marker has no hit box, so it needs no bone.
    if (!marker && !hasBone(enemyArmature, "block")) {
        engine::log("GameEnemy: armature %s has no bone block (monster tile %d)", tile->monsterTileFile.c_str(),
                    tileId);
        enemyArmature = nullptr;
        return false;
    }
    enemyArmature->getAnimation()->play(tile->monsterEnter);
    addChild(enemyArmature, kArmatureTag, kArmatureTag);

    // A run without the smoke still has its monsters; they just vanish.
    smoke = engine::Armature::create("yanwutexiao");
    if (smoke) {
        smoke->setVisible(false);
        addChild(smoke);
    }

    // Taken once, before the node is placed, so bone movement during an animation does not change
    // the hit box.
    blockRect = marker ? engine::Rect(-1, -1, 0, 0) : enemyArmature->getBoneBoxInParent("block");
    scheduleUpdate();
    return true;
}

engine::Rect GameEnemy::getArmatrueBlockBox() const {
    if (tile->monsterTileType == kMarker) return {-1, -1, 0, 0};
    return {blockRect.origin + getPosition(), blockRect.size};
}

bool GameEnemy::getEnemyVisible() const { return enemyArmature->isVisible(); }

void GameEnemy::setEnemyVisible(bool visible) { enemyArmature->setVisible(visible); }

void GameEnemy::update(float /*dt*/) { enemyMove(); }

// The signed step is added to x: with -8 the default types move 8 points left, type 3 and a freely
// moving type 7 move 16. The marker stays put and counts its distance up by 8 instead, until the
// layer finds it above the record's limit.
void GameEnemy::enemyMove() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    const int s = play->getMapDrivingForce();
    switch (tile->monsterTileType) {
    case 3:
        setPositionX(getPositionX() + static_cast<float>(2 * s));
        break;
    case kStopper:
        // Type 7 holds its screen position while its trigger animation plays; the frenzy overrides
        // that hold.
        if (play->getCrazyBlasting() || !IsMoveStop) setPositionX(getPositionX() + static_cast<float>(2 * s));
        break;
    case kMarker:
        warningDistance -= s;
        break;
    default:
        setPositionX(getPositionX() + static_cast<float>(s));
        break;
    }
}

void GameEnemy::playArmatureShow() {
    armatureShowState = true;
    enemyArmature->getAnimation()->play(tile->monsterChufa);
    const int type = tile->monsterTileType;
    // The spring gets no callback here, so the end of its trigger animation does not bring on the
    // idle one.
    if (type == kSpring) return;
    if (type == kStopper) IsMoveStop = true;
    enemyArmature->getAnimation()->setMovementEventCallback(
        [this](engine::Armature*, engine::MovementEventType eventType, const std::string&) {
            enemyAnimationEvent(eventType);
        });
}

void GameEnemy::enemyAnimationEvent(engine::MovementEventType type) {
    if (type != engine::MovementEventType::Complete) return;
    if (tile->monsterTileType == kStopper) IsMoveStop = false;
    enemyArmature->getAnimation()->play(tile->monsterDaiji);
}

// Precondition: the armature still shows. Every call scores and counts again, so callers test
// getEnemyVisible() first, which is false from here on.
void GameEnemy::setOverBlow() {
    setEnemyVisible(false);
    const int type = tile->monsterTileType;
    // On a screen 960 wide a monster at 800 drops nothing, while one at 700 may.
    if ((type == 2 || type == 5) && getPositionX() < screenWidth() - 200) flyItem();
    if (type == 0 || type == 1 || type == 2 || type == 3 || type == kStopper) {
        if (CoursePlayLayer* play = CoursePlayLayer::current()) {
            const bool doubled =
                Global::getInstance()->getHeroImageID() == HeroImage3 && play->getHeroIsBuff(0 /* giant */);
            play->setEnemyScore(play->getEnemyScore() + (doubled ? 200 : 100));
        }
    }
    if (smoke) {
        smoke->setVisible(true);
        smoke->getAnimation()->play("guaiwubaopo");
    }
    Global::getInstance()->missionCount[MissionKillMonsters] += 1;
}

void GameEnemy::flyItem() {
    // The fraction is cut off, so a chance of 12.9 works as 12.
    const int chance = static_cast<int>(GamedataUI::getInstance()->gettotalbufftime().dropChance);
    if (getRandom(1, 100) > chance) return;
    const int p = getRandom(1, 100);
    Global* global = Global::getInstance();
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        // Weights are summed until they reach the roll: with 50, 30, 20 and p = 65 the sums 50 and
        // 80 pick entry 1. If all twelve sum to less than p, nothing drops.
        sum += global->dropWeight[i];
        if (p > sum) continue;
        if (global->dropIsProp[i] != 0) {
            GameProps* props = global->gameProps;
            PropsSprite* item = props ? PropsSprite::createPropsSprite(global->dropTileId[i]) : nullptr;
            if (!item) return;
            item->setPosition(getPositionX() + 2 * item->getBlockRect().size.width, getPositionY());
            item->flyProps();
            props->addDroppedProps(item);
        } else {
            dropCoin(global->dropTileId[i]);
        }
        return;
    }
}

void GameEnemy::dropCoin(int tileId) {
    GameCoin* coins = Global::getInstance()->gameCoin;
    // Without a coin layer no coin is made, as nothing would take it over.
    CoinSprite* coin = coins ? CoinSprite::createCoinSprite(tileId, -1, -1, -1) : nullptr;
    if (!coin) return;
    coin->setPosition(getPositionX() + 2 * coin->getBlockRect().size.width, getPositionY());
    coin->flyCoin();
    coins->addFlyCoin(coin);
}

// The armatures are paused separately from the node; the smoke may be null.
void GameEnemy::setPause(bool pause) {
    if (pause) {
        if (smoke) smoke->pause();
        enemyArmature->pause();
        Node::pause();
    } else {
        if (smoke) smoke->resume();
        enemyArmature->resume();
        Node::resume();
    }
}
