/*
 * Lays ground segments ahead of the scroll and moves the whole layer with it, so each segment
 * keeps a fixed course x inside the layer. The normal course and the bonus stage each have their
 * own lists, index and cursor, the cursor marking where the next segment goes. When the normal
 * lists run out another map is chosen, and laying its first segment makes the coin, obstacle, item
 * and monster layers start theirs. Update shifts the layer first, then lays, bridges and removes.
 * Other layers ask it for the ground's height and type.
 */
#include "course/GameGround.h"

#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameCoin.h"
#include "course/GameEnemyList.h"
#include "course/GameObstacle.h"
#include "course/GameProps.h"
#include "course/GroundSprite.h"
#include "course/tables/BraceList.h"
#include "course/tables/GroundData.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace {

constexpr int kLadderBuff = 4;
constexpr int kBridgeTile = 18;
constexpr int kFirstRewardMap = 62;
constexpr int kLastRewardMap = 73;
// How far past the right edge segments are laid: the first fill, then each frame.
constexpr int kFillMargin = 16;
constexpr int kStepMargin = 48;

// Null when no map has the id; the callers then keep the lists they have.
GroundBase* findGroundMap(int mapId) {
    for (GroundBase* record : GroundLoad::sharedDataRead()->getDataVector()) {
        if (record->mapId == mapId) return record;
    }
    return nullptr;
}

int at(const std::vector<std::string>& list, size_t i) { return i < list.size() ? BraceList::toInt(list[i]) : 0; }

} // namespace

// Borders of four groups of map ids: group k runs from addGround[k] + 1 to addGround[k + 1], so 1
// to 5, 6 to 10, 11 to 15 and 16 to 22.
const int GameGround::addGround[5] = {0, 5, 10, 15, 22};
// Static, so the count is not tied to the life of one ground layer.
int GameGround::addGroundCount = 0;
int GameGround::addGroundId = 0;

GameGround* GameGround::createGameGround() {
    auto* ground = new GameGround();
    if (!ground->initGameGround()) {
        ground->release();
        return nullptr;
    }
    ground->autorelease();
    return ground;
}

GameGround::GameGround() { Global::getInstance()->gameGround = this; }

GameGround::~GameGround() {
    stopAllActions();
    unscheduleAllCallbacks();
    groundTileIdVector.clear();
    groundTileLengthVector.clear();
    rewardTileIdVector.clear();
    rewardTileLengthVector.clear();
    segments.clear();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

// A map that is not found does not fail creation: the lists stay empty and the fill lays nothing.
bool GameGround::initGameGround() {
    if (!Layer::init()) return false;
    initGameGroundData();
    initScreenGameGround();
    return true;
}

void GameGround::getGroundVector(const std::string& text, std::vector<std::string>& out) {
    std::vector<std::string> parts = BraceList::parse(text);
    out.insert(out.end(), parts.begin(), parts.end());
}

// The old lists are cleared only once the new record is found, so a false return leaves them in
// use.
bool GameGround::initGameGroundData() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapData() : nullptr;
    GroundBase* record = data ? findGroundMap(data->mapId) : nullptr;
    if (!record) return false;
    groundTileIdVector.clear();
    getGroundVector(record->groundTileId, groundTileIdVector);
    groundTileLengthVector.clear();
    getGroundVector(record->groundTileLength, groundTileLengthVector);
    return true;
}

// Fills separate lists, so the normal course keeps its place during a bonus stage.
bool GameGround::initRewardLevelGroundData() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapRewardLevelData() : nullptr;
    GroundBase* record = data ? findGroundMap(data->mapId) : nullptr;
    if (!record) return false;
    rewardTileIdVector.clear();
    getGroundVector(record->groundTileId, rewardTileIdVector);
    rewardTileLengthVector.clear();
    getGroundVector(record->groundTileLength, rewardTileLengthVector);
    return true;
}

// A map whose lists differ in length is walked as far as both go.
size_t GameGround::listSize() const { return std::min(groundTileIdVector.size(), groundTileLengthVector.size()); }

size_t GameGround::rewardListSize() const {
    return std::min(rewardTileIdVector.size(), rewardTileLengthVector.size());
}

// The right screen edge as a course x, plus the margin: scroll 1000, width 960 and margin 48 give
// 2008.
float GameGround::edge(int margin) const {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const float offset = play ? play->getMapOffsetX() : 0.0f;
    return offset + Global::getInstance()->getScreenSize().width + static_cast<float>(margin);
}

void GameGround::addSegment(GroundSprite* segment) {
    addChild(segment, 0);
    segments.push_back(segment);
}

// Positions are centres, so half the width is added to make the segment start at the cursor, and
// half the height is taken off to put its top at the tile height: 130 with a box 200 high gives y
// = 30.
void GameGround::addGameGround(int tileId) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const bool reward = play && play->getRewardLevel();
    const int cursor = reward ? rewardGroundX : groundX;
    // The first tile is laid twice. With the cursor at 0 and a width of 200 this copy covers -100
    // to 100 and the regular one below 0 to 200.
    if (isFirstGround) {
        // Covers the left edge of the screen at the start of the run.
        isFirstGround = false;
        if (GroundSprite* first = GroundSprite::createGroundSprite(tileId)) {
            const float h = first->getBlockRect().size.height;
            first->setPosition(static_cast<float>(cursor), first->getSpriteGroundTileHeight() - h / 2);
            addSegment(first);
        }
    }
    GroundSprite* segment = GroundSprite::createGroundSprite(tileId);
    if (!segment) return;
    const engine::Size size = segment->getBlockRect().size;
    segment->setPosition(cursor + size.width / 2, segment->getSpriteGroundTileHeight() - size.height / 2);
    addSegment(segment);
}

// Lengths are steps from one segment's start to the next, and the very first is skipped: from
// cursor 0, lengths 200, 300 and 400 put segments at 0, 300 and 700.
void GameGround::initScreenGameGround() {
    const size_t n = listSize();
    for (size_t i = static_cast<size_t>(std::max(groundIndex, 0)); i < n; ++i) {
        if (static_cast<float>(groundX) >= edge(kFillMargin)) {
            // Entry i is not laid yet, but the cursor already stands at its place, as
            // updateGameGround() expects.
            groundX += at(groundTileLengthVector, i);
            groundIndex = static_cast<int>(i);
            return;
        }
        if (isFirstScreen) {
            isFirstScreen = false;
        } else {
            groundX += at(groundTileLengthVector, i);
        }
        addGameGround(at(groundTileIdVector, i));
        groundIndex = static_cast<int>(i);
    }
    // The whole map fitted on the screen: go on as after its last segment,
    // so the per-frame step does not lay that segment a second time.
    if (n > 0 && static_cast<size_t>(groundIndex) == n - 1) {
        CoursePlayLayer* play = CoursePlayLayer::current();
        if (play) advanceGround(play);
    }
}

void GameGround::updateGameGround() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    if (groundIndex < 0 || static_cast<size_t>(groundIndex) >= listSize()) return;
    if (static_cast<float>(groundX) >= edge(kStepMargin)) return;
    // Inside a bonus stage the normal course goes on unseen.
    if (!play->getRewardLevel()) addGameGround(at(groundTileIdVector, static_cast<size_t>(groundIndex)));
    // Must run before advanceGround(), which may already load the next map, while the monster
    // layer reads the current one in startLoop(). A first length of 300 gives a start of 252.
    if (isLoop && groundIndex == 0) startObjectLoops(at(groundTileLengthVector, 0) - 48);
    advanceGround(play);
}

// Picks the entry to lay next, changing map after the last one. Match mode draws a map at random;
// other modes take them in order until updateMapData() returns false, which marks the map end.
void GameGround::advanceGround(CoursePlayLayer* play) {
    if (static_cast<size_t>(groundIndex) + 1 >= listSize()) {
        isLoop = true;
        groundIndex = 0;
        if (Global::getInstance()->getGameMode() == Match) {
            randomNoEndGround();
            initGameGroundData();
        } else {
            ++mapIndex;
            if (!play->updateMapData(mapIndex)) {
                play->setMapEnd(true);
                return;
            }
            initGameGroundData();
        }
    } else {
        ++groundIndex;
    }
    // Checked again because a newly loaded map may have an empty list.
    if (static_cast<size_t>(groundIndex) < listSize()) {
        groundX += at(groundTileLengthVector, static_cast<size_t>(groundIndex));
    }
}

// The group changes every two draws: 1 and 2 use ids 1 to 5, 3 and 4 use 6 to 10, 5 and 6 use 11
// to 15, 7 and 8 use 16 to 22. After that the last three groups repeat, so draw 9 is back at 6 to
// 10.
void GameGround::randomNoEndGround() {
    ++addGroundCount;
    int k = 0;
    if (addGroundCount > 2) {
        switch (addGroundCount % 6) {
        case 3:
        case 4: k = 1; break;
        case 5:
        case 0: k = 2; break;
        default: k = 3; break;
        }
    }
    addGroundId = getRandom1(addGround[k] + 1, addGroundId, addGround[k + 1]);
    if (CoursePlayLayer* play = CoursePlayLayer::current()) play->updateMapData(addGroundId);
}

// Draws from a to c, leaving out b when it lies strictly between them. One bit picks the side
// first, so for 1, 3, 5 the result is 1 or 2, or else 4 or 5. Both sides are equally likely
// whatever their size: for 1, 2, 5 the value 1 comes up half the time.
int GameGround::getRandom1(int a, int b, int c) {
    // Without this, c = a - 1 would make the last modulus zero.
    if (c < a) return a;
    if (a < b && b < c) {
        const bool below = (engine::Random::arc4random() & 1u) == 0;
        const uint32_t r = engine::Random::arc4random();
        if (below) return a + static_cast<int>(r % static_cast<uint32_t>(b - a));
        return b + 1 + static_cast<int>(r % static_cast<uint32_t>(c - b));
    }
    const uint32_t r = engine::Random::arc4random();
    return a + static_cast<int>(r % static_cast<uint32_t>(c - a + 1));
}

// Unlike the normal fill, the first length counts too: from 5000, lengths 300 and 400 put segments
// at 5300 and 5700.
void GameGround::initScreenRewardLevelGround() {
    const size_t n = rewardListSize();
    size_t i = static_cast<size_t>(std::max(rewardGroundCount, 0));
    for (; i < n; ++i) {
        if (static_cast<float>(rewardGroundX) >= edge(kFillMargin)) {
            rewardGroundX += at(rewardTileLengthVector, i);
            rewardGroundCount = static_cast<int>(i);
            return;
        }
        rewardGroundX += at(rewardTileLengthVector, i);
        addGameGround(at(rewardTileIdVector, i));
    }
    // The whole bonus map fitted: go on as after its last segment, so the
    // bonus step does not lay the map a second time.
    if (n > 0 && i == n) {
        rewardGroundCount = static_cast<int>(n - 1);
        if (CoursePlayLayer* play = CoursePlayLayer::current()) advanceRewardGround(play);
    }
}

void GameGround::updateRewardLevelGround() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    // Also ends the laying after endRewardLevel(), which sets the count to the list size.
    if (rewardGroundCount < 0 || static_cast<size_t>(rewardGroundCount) >= rewardListSize()) return;
    if (static_cast<float>(rewardGroundX) >= edge(kStepMargin)) return;
    addGameGround(at(rewardTileIdVector, static_cast<size_t>(rewardGroundCount)));
    // The first segment of each bonus map after 62 (those of 62 come from the
    // first fill) tells the coin layer where its restarted bonus list begins.
    if (rewardGroundCount == 0) {
        if (GameCoin* coin = Global::getInstance()->gameCoin) {
            coin->startRewardLevelLoop(at(rewardTileLengthVector, 0) - 48);
        }
    }
    advanceRewardGround(play);
}

void GameGround::advanceRewardGround(CoursePlayLayer* play) {
    if (static_cast<size_t>(rewardGroundCount) + 1 >= rewardListSize()) {
        GroundData* data = play->getMapRewardLevelData();
        if (!data || data->mapId == kLastRewardMap) {
            endRewardLevel(play);
            return;
        }
        // A missing next map ends the stage instead of laying this one for ever.
        if (!play->initRewardLevelData(data->mapId + 1)) {
            endRewardLevel(play);
            return;
        }
        // Count 0 does not restart the first fill in update(), because the map is no longer 62.
        rewardGroundCount = 0;
        initRewardLevelGroundData();
        // The cursor stays: the next map's first segment stands on this one's last.
        return;
    }
    ++rewardGroundCount;
    rewardGroundX += at(rewardTileLengthVector, static_cast<size_t>(rewardGroundCount));
}

void GameGround::endRewardLevel(CoursePlayLayer* play) {
    play->loadOutRewardLevel();
    // Must not be 0 once map 62 is back, or update() would run the first fill again while the
    // stage is still on.
    rewardGroundCount = static_cast<int>(rewardListSize());
    play->initRewardLevelData(kFirstRewardMap);
}

void GameGround::startObjectLoops(int start) {
    // Coins first, then sky obstacles, items and monsters.
    if (GameCoin* coin = Global::getInstance()->gameCoin) coin->startLoop(start);
    if (GameObstacle* obstacle = Global::getInstance()->gameObstacle) obstacle->startLoop(start);
    if (GameProps* props = Global::getInstance()->gameProps) props->startLoop(start);
    if (GameEnemyList* enemies = Global::getInstance()->gameEnemyList) enemies->startLoop(start);
}

void GameGround::update(float /*dt*/) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    // A step of -8 shifts all segments 8 points left on the screen while their course x stays the
    // same.
    setPositionX(getPositionX() + static_cast<float>(play->getMapDrivingForce()));
    if (play->getRewardLevel()) {
        GroundData* reward = play->getMapRewardLevelData();
        if (!reward) {
            // No bonus map to lay: the stage ends at once.
            play->loadOutRewardLevel();
        } else {
            if (rewardGroundCount == 0 && reward->mapId == kFirstRewardMap) {
                // The bonus cursor starts at the left screen edge, given as a course x.
                rewardGroundX = static_cast<int>(play->getMapOffsetX());
                initRewardLevelGroundData();
                initScreenRewardLevelGround();
            }
            updateRewardLevelGround();
        }
    }
    updateGameGround();
    // Comes after the laying, so a type 2 segment added this frame is bridged at once.
    checkLadder();
    removeSprite();
}

void GameGround::setPause(bool pause) {
    if (pause) {
        Node::pause();
        unscheduleUpdate();
    } else {
        scheduleUpdate();
        Node::resume();
    }
}

// The earliest laid segment covering x wins, both ends included, its right end moved by its x
// offset. Where no segment lies the result is 0.
int GameGround::getSpritemGroundHeight(int courseX) const {
    const float x = static_cast<float>(courseX);
    for (const GroundSprite* segment : segments) {
        const engine::Rect box = segment->getSpriteGroundBlockBox();
        if (box.minX() <= x && x <= box.maxX() + static_cast<float>(segment->getSpriteGroundOffSetX())) {
            return segment->getSpriteGroundTileHeight() + segment->getSpriteGroundOffSetY();
        }
    }
    return 0;
}

// Where segments overlap, type 1 or 3 wins at once; otherwise the last one found counts. Types 2
// and 1 at one place give 1, 2 alone gives 2, and no segment gives -1.
int GameGround::getGroundType(int screenX) const {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const float offset = play ? play->getMapOffsetX() : 0.0f;
    const float x = static_cast<float>(static_cast<int>(static_cast<float>(screenX) + offset));
    int remembered = -1;
    for (const GroundSprite* segment : segments) {
        const engine::Rect box = segment->getSpriteGroundBlockBox();
        if (box.minX() <= x && x <= box.maxX() + static_cast<float>(segment->getSpriteGroundOffSetX())) {
            const int type = segment->getSpriteGroundType();
            if (type == 1 || type == 3) return type;
            remembered = type;
        }
    }
    return remembered;
}

void GameGround::checkLadder() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play || !play->getHeroIsBuff(kLadderBuff)) return;
    // Bridges added below are not walked again this frame.
    const size_t count = segments.size();
    // By index, since addSegment() can move the vector's storage during the loop.
    for (size_t i = 0; i < count; ++i) {
        GroundSprite* pit = segments[i];
        if (pit->getSpriteGroundType() != 2 || pit->getLadderState()) continue;
        // Set before the bridge is created, so each pit is tried once even if that fails.
        pit->setLadderState(true);
        GroundSprite* bridge = GroundSprite::createGroundSprite(kBridgeTile);
        if (!bridge) continue;
        // A bridge is never bridged itself, whatever its tile's type.
        bridge->setLadderState(true);
        const float pitH = pit->getBlockRect().size.height;
        const float bridgeH = bridge->getBlockRect().size.height;
        // Lines up the tops, then raises the bridge by its tile height: pit y 30, heights 200 and
        // 40 and tile height 10 give 30 + 100 - 20 + 10 = 120.
        bridge->setPosition(pit->getPositionX(), pit->getPositionY() + pitH / 2 - bridgeH / 2 +
                                                     static_cast<float>(bridge->getSpriteGroundTileHeight()));
        addSegment(bridge);
    }
}

void GameGround::removeSprite() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    const float offset = play ? play->getMapOffsetX() : 0.0f;
    for (auto it = segments.begin(); it != segments.end(); ++it) {
        GroundSprite* segment = *it;
        // Measured from the centre, so half a width is left to spare: at scroll 1000 a segment 200
        // wide goes once x is below 800, its right side then at 900.
        if (segment->getPositionX() - offset < -segment->getBlockRect().size.width) {
            segments.erase(it);
            removeChild(segment);
            return;
        }
    }
}

// The return to y 0 undoes a shake stopped midway, which would otherwise leave the layer up to 10
// points low. Only y moves, so the scrolling in update() is not disturbed.
void GameGround::earthShock(bool on) {
    stopAllActions();
    setPositionY(0);
    if (!on) return;
    auto* down = engine::MoveBy::create(0.2f, {0, -10});
    auto* up = engine::MoveBy::create(0.2f, {0, 10});
    // Down and up cancel out, so the repeated 0.4 second cycle does not drift.
    runAction(engine::RepeatForever::create(engine::Sequence::create(down, up)));
}
