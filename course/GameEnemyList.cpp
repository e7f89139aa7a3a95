/*
 * Walks two parallel lists, tile ids and gaps, with a course x cursor and adds monsters as the
 * scroll reaches them. While isMore holds after the first fill, the cursor stands at the place of
 * the entry enemyIndex names, so the two must move together. Each update lays at most one entry,
 * then triggers or blows up monsters, then removes at most one. During the frenzy a self-renewing
 * chain of timed actions adds columns instead. The enemies vector mirrors the layer's monster
 * children, so both must change together.
 */
#include "course/GameEnemyList.h"

#include "app/BasicLayer.h"
#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameEnemy.h"
#include "course/GameGround.h"
#include "course/tables/BraceList.h"
#include "course/tables/EnemyListLoad.h"
#include "course/tables/GroundData.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace {

constexpr int kMarker = 4;
constexpr int kSpring = 6;
// A hero state, not a monster type, though the value equals kSpring.
constexpr int kFlyState = 6;

int at(const std::vector<std::string>& list, size_t i) { return i < list.size() ? BraceList::toInt(list[i]) : 0; }

engine::Size screenSize() { return Global::getInstance()->getScreenSize(); }

float scrollPosition() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    return play ? play->getMapOffsetX() : 0.0f;
}

int groundHeight(int courseX) {
    GameGround* ground = Global::getInstance()->gameGround;
    return ground ? ground->getSpritemGroundHeight(courseX) : 0;
}

bool inFrenzy() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    return play && play->getCrazyBlasting();
}

} // namespace

GameEnemyList* GameEnemyList::createGameEnemyList() {
    auto* layer = new GameEnemyList();
    if (!layer->gameEnemyListInit()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Registered before initialisation, so the destructor also has to unregister after a failed one.
GameEnemyList::GameEnemyList() { Global::getInstance()->gameEnemyList = this; }

GameEnemyList::~GameEnemyList() {
    stopAllActions();
    unscheduleAllCallbacks();
    enemyTileIdVector.clear();
    enemyTileLengthVector.clear();
    // Emptied before the children go, so no raw pointer outlives its monster.
    enemies.clear();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

bool GameEnemyList::gameEnemyListInit() {
    if (!Layer::init()) return false;
    enemyListInit();
    screenInit();
    return true;
}

// A map whose lists differ in length is laid as far as both go.
size_t GameEnemyList::listSize() const { return std::min(enemyTileIdVector.size(), enemyTileLengthVector.size()); }

// Appends, so the caller must clear the list first.
void GameEnemyList::getVector(int which, const std::string& text) {
    std::vector<std::string>& list = which == 0 ? enemyTileIdVector : enemyTileLengthVector;
    for (std::string& element : BraceList::parse(text)) list.push_back(std::move(element));
}

void GameEnemyList::enemyListInit() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapData() : nullptr;
    if (!data) return;
    // With -1 both lists become empty, listSize() is 0 and nothing is laid.
    if (data->monsterMapId == -1) {
        enemyTileIdVector.clear();
        enemyTileLengthVector.clear();
        return;
    }
    for (EnemyListBase* record : EnemyListLoad::sharedDataRead()->getDataVector()) {
        if (record->mapId == data->monsterMapId) {
            enemyTileIdVector.clear();
            enemyTileLengthVector.clear();
            getVector(0, record->monsterTileId);
            getVector(1, record->monsterTileLength);
            return;
        }
    }
    // No such map: the lists of the previous map are laid again.
}

// A gap is the distance from the previous entry. At scroll 0 and width 960, gaps 300, 400 and 500
// lay entries at 300 and 700; the third would stand at 1200, so the cursor waits there with
// enemyIndex 2.
void GameEnemyList::screenInit() {
    const float edge = scrollPosition() + screenSize().width;
    const size_t n = listSize();
    for (size_t i = static_cast<size_t>(std::max(enemyIndex, 0)); i < n; ++i) {
        const int gap = at(enemyTileLengthVector, i);
        if (static_cast<float>(enemyX + gap) >= edge) {
            enemyX += gap;
            enemyIndex = static_cast<int>(i);
            return;
        }
        enemyX += gap;
        addUnit(at(enemyTileIdVector, i));
        // When the last entry fits too, enemyIndex keeps its old value, and only isMore stops
        // updateAddUnit() from laying entries again.
        if (i + 1 == n) isMore = false;
    }
}

void GameEnemyList::updateAddUnit() {
    if (!isMore || enemyIndex < 0 || static_cast<size_t>(enemyIndex) >= listSize()) return;
    if (static_cast<float>(enemyX) >= scrollPosition() + screenSize().width) return;
    // The cursor moves on even when this adds nothing, so a lost entry does not shift those behind
    // it.
    addUnit(at(enemyTileIdVector, static_cast<size_t>(enemyIndex)));
    if (static_cast<size_t>(enemyIndex) + 1 >= listSize()) {
        isMore = false;
    } else {
        ++enemyIndex;
        enemyX += at(enemyTileLengthVector, static_cast<size_t>(enemyIndex));
    }
}

// The walk restarts at entry 0, whatever was left of the old lists. Scroll 1000, width 960, offset
// 252 and a first gap of 200 put the cursor at 2412.
void GameEnemyList::startLoop(int offset) {
    enemyListInit();
    isMore = true;
    enemyIndex = 0;
    enemyX = static_cast<int>(scrollPosition() + screenSize().width + static_cast<float>(offset));
    if (!enemyTileLengthVector.empty()) enemyX += at(enemyTileLengthVector, 0);
}

void GameEnemyList::addUnit(int tileId) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    // An entry whose turn comes in the bonus stage or the frenzy is lost.
    if (play && (play->getRewardLevel() || play->getCrazyBlasting())) return;
    GameEnemy* enemy = GameEnemy::createGameEnemy(tileId);
    if (!enemy) return;
    const float scroll = scrollPosition();
    const float cursor = static_cast<float>(enemyX);
    if (enemy->getEnemyType() == kMarker) {
        // The marker stands half a screen left of the cursor: laid as the cursor nears the right
        // edge of a 960 wide screen, it appears near 480 and does not scroll from there.
        enemy->setPosition(cursor - scroll - screenSize().width / 2,
                           static_cast<float>(enemy->getGroundHeight() + groundHeight(enemyX)));
    } else {
        // Half the width brings the left side of a centred box to the cursor, and the ground is
        // read under the monster's middle: cursor 2000 and width 80 use course x 2040.
        const float w = enemy->getBlockRect().size.width;
        enemy->setPosition(cursor - scroll + w / 2,
                           static_cast<float>(enemy->getGroundHeight() + groundHeight(static_cast<int>(cursor + w / 2))));
    }
    addEnemy(enemy, 0, tileId);
}

void GameEnemyList::addEnemy(GameEnemy* enemy, int z, int tag) {
    addChild(enemy, z, tag);
    enemies.push_back(enemy);
}

void GameEnemyList::update(float /*dt*/) {
    updateAddUnit();
    checkAllGameEnemyList();
    enemyScreenOutRemove();
}

void GameEnemyList::checkAllGameEnemyList() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const float width = screenSize().width;
    const bool flying = play && play->getHeroState() == kFlyState && !play->getCrazyBlasting();
    // By index: a blow-up may drop an item, never a monster, but stay safe.
    for (size_t i = 0; i < enemies.size(); ++i) {
        GameEnemy* enemy = enemies[i];
        const int showX = enemy->getEnemyShowPointX();
        // A show point of -1 turns this trigger off; 200 on a 960 wide screen fires it once x is
        // below 760.
        if (enemy->getEnemyVisible() && showX != -1 && enemy->getPositionX() < width - static_cast<float>(showX) &&
            !enemy->getArmatureShowState()) {
            enemy->playArmatureShow();
        }
        const int type = enemy->getEnemyType();
        if (flying && type != kMarker && type != kSpring && enemy->getEnemyVisible() && enemy->getPositionX() < width) {
            enemy->setOverBlow();
        }
    }
}

// Erasing invalidates the iterator, so the loop ends after one removal and further ones wait for
// the next call.
void GameEnemyList::enemyScreenOutRemove() {
    for (auto it = enemies.begin(); it != enemies.end(); ++it) {
        GameEnemy* enemy = *it;
        bool gone = false;
        if (enemy->getEnemyType() == kMarker && enemy->getWarningDistance() > enemy->getWarningDistanceMax()) {
            enemy->setEnemyVisible(false);
            gone = true;
        }
        // isVisible() asks the node, not the armature, so a blown-up monster stays with its smoke
        // until it has scrolled off. With a width of 80 that is x below -40.
        gone = gone || !enemy->isVisible() || enemy->getPositionX() < -enemy->getBlockRect().size.width / 2;
        if (gone) {
            // Erased first, because removeChild() may destroy the monster.
            enemies.erase(it);
            removeChild(enemy, true);
            return;
        }
    }
}

void GameEnemyList::removeScreenAllEnemy() {
    for (size_t i = 0; i < enemies.size(); ++i) {
        GameEnemy* enemy = enemies[i];
        if (enemy->getEnemyVisible() && enemy->getEnemyType() != kSpring) enemy->setOverBlow();
    }
}

void GameEnemyList::vanishScreenEnemy() {
    for (size_t i = 0; i < enemies.size(); ++i) {
        GameEnemy* enemy = enemies[i];
        const int type = enemy->getEnemyType();
        if (enemy->getEnemyVisible() && type != 5 && type != kSpring) enemy->setOverBlow();
    }
}

// An index is good only until the next removal, which shifts later monsters down.
CourseEnemy* GameEnemyList::getEnemyAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= enemies.size()) return nullptr;
    return enemies[static_cast<size_t>(index)];
}

// Pausing drops the scheduled callbacks, so resuming has to schedule the update again.
void GameEnemyList::setPause(bool pause) {
    if (pause) {
        unscheduleAllCallbacks();
        Node::pause();
    } else {
        scheduleUpdate();
        Node::resume();
    }
    for (GameEnemy* enemy : enemies) enemy->setPause(pause);
}

void GameEnemyList::crazyBlastingRefreshEnemy() { crazyBlastingAddEnemy(); }

// One wave is a single column, or three half a second apart. Its sequence calls this method again
// one second after the last column, so waves go on until inFrenzy() turns false.
void GameEnemyList::crazyBlastingAddEnemy() {
    if (!inFrenzy()) return;
    const bool three = getRandom(0, 1) == 1;
    const int n = getRandom(0, 1) == 1 ? 9 : 7;
    // n is captured by value, because the columns run after this method has returned.
    auto column = [this, n] { return engine::CallFunc::create([this, n] { crazyBlastingEnemy1(n); }); };
    auto again = engine::CallFunc::create([this] { crazyBlastingAddEnemy(); });
    if (three) {
        runAction(engine::Sequence::create(column(), engine::DelayTime::create(0.5f), column(),
                                           engine::DelayTime::create(0.5f), column(), engine::DelayTime::create(1.0f),
                                           again));
    } else {
        runAction(engine::Sequence::create(column(), engine::DelayTime::create(1.0f), again));
    }
}

void GameEnemyList::crazyBlastingEnemy1(int n) {
    if (!inFrenzy()) {
        // The frenzy is over: its waves end here.
        stopAllActions();
        return;
    }
    const int tile = getRandom(0, 1) == 1 ? 29 : 3;
    const engine::Size screen = screenSize();
    const int m = n / 2;
    const float middle = screen.height / 2 + 180;
    for (int i = 0; i < n; ++i) {
        GameEnemy* enemy = GameEnemy::createGameEnemy(tile);
        if (!enemy) continue;
        const engine::Size box = enemy->getBlockRect().size;
        const int step = static_cast<int>(box.height + 30);
        float y = middle;
        // The column is centred on entry m: with n = 7 and a box height of 70 the step is 100, so
        // entries 0 to 2 stand 100, 200 and 300 above the middle and entries 4 to 6 the same
        // distances below.
        if (i < m) {
            y = middle + static_cast<float>((i + 1) * step);
        } else if (i > m) {
            y = middle - static_cast<float>((i - m) * step);
        }
        enemy->setPosition(screen.width + box.width / 2, y);
        // Added directly, since addUnit() refuses monsters during the frenzy.
        addChild(enemy);
        enemies.push_back(enemy);
    }
}
