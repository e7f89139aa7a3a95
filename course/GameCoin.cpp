/*
 * Lays coins just ahead of the scroll from two parallel lists, tile ids and gaps, and drops them
 * once they pass the left edge. Creation fills the first screen; after that update() lays further
 * coins when the right screen edge passes a cursor. The normal course and the bonus stage each
 * have their own lists, index and cursor, but share the coins vector and addCoin(), which picks
 * the cursor by the stage. Cursors are in course points and coins in screen points, so placeCoin()
 * subtracts the scroll. Between frames a cursor already includes the gap of the entry its index
 * names.
 */
#include "course/GameCoin.h"

#include "app/BasicLayer.h"
#include "app/Global.h"
#include "course/CoinSprite.h"
#include "course/CoursePlayLayer.h"
#include "course/GameGround.h"
#include "course/tables/BraceList.h"
#include "course/tables/CoinLoad.h"
#include "course/tables/GroundData.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace {

// The bonus-stage coins start with this bonus map; the ground lays 62 itself.
constexpr int kFirstRewardCoinMap = 63;
constexpr float kShowerInterval = 0.01f;
// Repeats come after the first call, so 1 + 35 = 36 coins are thrown.
constexpr unsigned kShowerRepeats = 35;
// Counted from the start of the shower: throwing takes about 0.36 s, the rest is left for the
// coins to fly.
constexpr float kShowerLength = 3.6f;

// List entries stay text and are converted at each use; an index past the end gives 0, so short
// lists need no check by the caller.
int at(const std::vector<std::string>& list, size_t i) { return i < list.size() ? BraceList::toInt(list[i]) : 0; }

float screenWidth() { return Global::getInstance()->getScreenSize().width; }

float scrollPosition() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    return play ? play->getMapOffsetX() : 0.0f;
}

// The first record with the id wins; null when there is none, and the callers then keep the lists
// they have.
const CoinBase* findCoinMap(int mapId) {
    for (CoinBase* record : CoinLoad::sharedDataRead()->getDataVector()) {
        if (record->mapId == mapId) return record;
    }
    return nullptr;
}

} // namespace

GameCoin* GameCoin::createGameCoin() {
    auto* layer = new GameCoin();
    if (!layer->gameCoinInit()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameCoin::GameCoin() { Global::getInstance()->gameCoin = this; }

GameCoin::~GameCoin() {
    // The shower's timer and its closing action hold this, so both are stopped before the members
    // go.
    stopAllActions();
    unscheduleAllCallbacks();
    coinTileIdVector.clear();
    coinTileLengthVector.clear();
    coinBonusSizeVector.clear();
    rewardTileIdVector.clear();
    rewardTileLengthVector.clear();
    // These are bare pointers to children, so they are dropped before removeAllChildren() lets the
    // sprites go.
    coins.clear();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

// The lists must be loaded before initCoin(), which walks them to fill the first screen.
bool GameCoin::gameCoinInit() {
    if (!Layer::init()) return false;
    coinTileInit();
    initCoin();
    return true;
}

size_t GameCoin::listSize() const { return std::min(coinTileIdVector.size(), coinTileLengthVector.size()); }

size_t GameCoin::rewardListSize() const { return std::min(rewardTileIdVector.size(), rewardTileLengthVector.size()); }

// Appends to list 0 (tile ids), 1 (gaps) or 2 (group sizes) and ignores other numbers. Nothing is
// cleared here, so a caller loading a new map empties the lists first.
void GameCoin::getCoinVector(int which, const std::string& text) {
    std::vector<std::string>* lists[] = {&coinTileIdVector, &coinTileLengthVector, &coinBonusSizeVector};
    if (which < 0 || which > 2) return;
    for (std::string& element : BraceList::parse(text)) lists[which]->push_back(std::move(element));
}

void GameCoin::getRewardLevelCoinVector(int which, const std::string& text) {
    std::vector<std::string>* lists[] = {&rewardTileIdVector, &rewardTileLengthVector};
    if (which < 0 || which > 1) return;
    for (std::string& element : BraceList::parse(text)) lists[which]->push_back(std::move(element));
}

void GameCoin::coinTileInit() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapData() : nullptr;
    if (!data) return;
    // A map without coins: empty lists stop updateCoin(), and a group count below 1 makes
    // setCoinBonus() hand out -1.
    if (data->coinMapId == -1) {
        coinTileIdVector.clear();
        coinTileLengthVector.clear();
        coinBonusSizeVector.clear();
        groupCount = -1;
        return;
    }
    const CoinBase* record = findCoinMap(data->coinMapId);
    // No such map: the lists of the previous map stay.
    if (!record) return;
    groupCount = record->coinBonus;
    coinTileIdVector.clear();
    coinTileLengthVector.clear();
    coinBonusSizeVector.clear();
    getCoinVector(0, record->coinTileId);
    getCoinVector(1, record->coinTileLength);
    getCoinVector(2, record->coinBonusSize);
}

// Steps the group numbers to the next coin, so it must run once before each normal coin is added.
// With sizes 3 and 2, successive calls give index/position/last 0/0/2, 0/1/2, 0/2/2, 1/0/1, 1/1/1,
// then -1 for all three. The -1 state holds until startLoop() resets the index to 0.
void GameCoin::setCoinBonus() {
    // More groups than sizes: the groups the size list names.
    const int groups = std::min(groupCount, static_cast<int>(coinBonusSizeVector.size()));
    auto over = [this] {
        groupIndex = -1;
        groupPosition = -1;
        groupLast = -1;
    };
    if (groupCount < 1 || coinBonusSizeVector.empty() || groupIndex == -1 || groupIndex >= groups) {
        over();
        return;
    }
    if (groupPosition < at(coinBonusSizeVector, static_cast<size_t>(groupIndex)) - 1) {
        ++groupPosition;
    } else {
        groupPosition = 0;
        ++groupIndex;
        if (groupIndex >= groups) {
            over();
            return;
        }
    }
    groupLast = at(coinBonusSizeVector, static_cast<size_t>(groupIndex)) - 1;
}

// Turns the cursor, the coin's left edge in course points, into a centre on screen. For a 60 x 60
// box, cursor 1000, scroll 400, tile height 120 and ground 90: x = 1000 + 30 - 400 = 630, y = 120
// + 30 + 90 = 240. The ground is looked up at the course x, 1030, before the scroll is taken off.
void GameCoin::placeCoin(CoinSprite* coin, int cursor) {
    const engine::Size size = coin->getBlockRect().size;
    GameGround* ground = Global::getInstance()->gameGround;
    const float courseX = static_cast<float>(cursor) + size.width / 2;
    const int surface = ground ? ground->getSpritemGroundHeight(static_cast<int>(courseX)) : 0;
    coin->setPosition(courseX - scrollPosition(),
                      static_cast<float>(coin->getCoinTileHeight()) + size.height / 2 + static_cast<float>(surface));
    addChild(coin);
    coins.push_back(coin);
}

void GameCoin::addCoin(int tileId) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    // In the bonus stage every coin goes to the bonus cursor and belongs to no group.
    if (play && play->getRewardLevel()) {
        if (CoinSprite* coin = CoinSprite::createCoinSprite(tileId, -1, -1, -1)) placeCoin(coin, rewardCoinX);
        return;
    }
    // The entry is passed over: its group coin is lost for this pass.
    if (play && play->getCrazyBlasting()) return;
    if (CoinSprite* coin = CoinSprite::createCoinSprite(tileId, groupIndex, groupPosition, groupLast)) {
        placeCoin(coin, coinX);
    }
}

// Fills the screen up to the right edge and leaves the first entry beyond it to updateCoin(). With
// an edge of 1136 and gaps 500, 400, 300, coins are laid at 500 and 900; the cursor stops at 1200
// with index 2, and that coin comes once the scroll exceeds 64.
void GameCoin::initCoin() {
    const float edge = scrollPosition() + screenWidth();
    const size_t n = listSize();
    for (size_t i = static_cast<size_t>(std::max(coinIndex, 0)); i < n; ++i) {
        const int gap = at(coinTileLengthVector, i);
        if (static_cast<float>(coinX + gap) >= edge) {
            coinX += gap;
            coinIndex = static_cast<int>(i);
            return;
        }
        coinX += gap;
        setCoinBonus();
        addCoin(at(coinTileIdVector, i));
        if (i + 1 == n) {
            // The whole list fitted on the screen: an index past the end keeps updateCoin() idle
            // until startLoop().
            coinIndex = static_cast<int>(coinTileLengthVector.size());
            return;
        }
    }
}

// Lays at most one coin a frame, when the right edge has passed the cursor.
void GameCoin::updateCoin() {
    const size_t n = listSize();
    if (!isMore || coinIndex < 0 || static_cast<size_t>(coinIndex) >= n) return;
    if (static_cast<float>(coinX) >= scrollPosition() + screenWidth()) return;
    CoursePlayLayer* play = CoursePlayLayer::current();
    // In the bonus stage the entry is skipped but the cursor still advances, so the normal course
    // keeps up with the scroll. Calling addCoin() here would put the coin at the bonus cursor.
    if (!(play && play->getRewardLevel())) {
        setCoinBonus();
        addCoin(at(coinTileIdVector, static_cast<size_t>(coinIndex)));
    }
    if (static_cast<size_t>(coinIndex) + 1 >= n) {
        isMore = false;
    } else {
        ++coinIndex;
        coinX += at(coinTileLengthVector, static_cast<size_t>(coinIndex));
    }
}

// The group position starts at -1 because setCoinBonus() steps before the first coin. With scroll
// 5000, width 1136, offset 64 and a first gap of 100, the cursor starts at 6300.
void GameCoin::startLoop(int offset) {
    coinTileInit();
    isMore = true;
    coinIndex = 0;
    groupPosition = -1;
    groupIndex = 0;
    coinX = static_cast<int>(scrollPosition() + screenWidth() + static_cast<float>(offset));
    if (!coinTileLengthVector.empty()) coinX += at(coinTileLengthVector, 0);
}

// Without a bonus map or its coin record it returns early, leaving the lists and the index as they
// were.
void GameCoin::coinRewardLevelTileInit() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapRewardLevelData() : nullptr;
    if (!data) return;
    const CoinBase* record = findCoinMap(data->coinMapId);
    if (!record) return;
    RewardLevelGroundCount = 0;
    rewardTileIdVector.clear();
    rewardTileLengthVector.clear();
    getRewardLevelCoinVector(0, record->coinTileId);
    getRewardLevelCoinVector(1, record->coinTileLength);
}

void GameCoin::initRewardLevelCoin() {
    const float edge = scrollPosition() + screenWidth();
    const size_t n = rewardListSize();
    const size_t start = static_cast<size_t>(std::max(RewardLevelGroundCount, 0));
    for (size_t i = start; i < n; ++i) {
        const int gap = at(rewardTileLengthVector, i);
        // The gap is added before the edge test, so on stopping the cursor already stands at entry
        // i, as updateRewardLevelCoin() expects.
        rewardCoinX += gap;
        if (static_cast<float>(rewardCoinX) >= edge) {
            RewardLevelGroundCount = static_cast<int>(i);
            return;
        }
        addCoin(at(rewardTileIdVector, i));
    }
    // Guarded so that a call with nothing to lay does not move the index.
    if (start < n) RewardLevelGroundCount = static_cast<int>(n);
}

// With gaps 100, 0, 0, 50 the first three coins come in one frame; then the cursor moves on by 50
// and the loop ends.
void GameCoin::updateRewardLevelCoin() {
    for (;;) {
        const size_t n = rewardListSize();
        if (RewardLevelGroundCount < 0 || static_cast<size_t>(RewardLevelGroundCount) >= n) return;
        if (static_cast<float>(rewardCoinX) >= scrollPosition() + screenWidth()) return;
        addCoin(at(rewardTileIdVector, static_cast<size_t>(RewardLevelGroundCount)));
        if (static_cast<size_t>(RewardLevelGroundCount) + 1 == n) {
            // Reset here as well, because a failed load leaves the index alone; the old list then
            // plays again from its start.
            RewardLevelGroundCount = 0;
            coinRewardLevelTileInit();
            rewardCoinX = static_cast<int>(scrollPosition() + screenWidth() + static_cast<float>(rewardLoopOffset));
            if (!rewardTileLengthVector.empty()) rewardCoinX += at(rewardTileLengthVector, 0);
            return;
        }
        ++RewardLevelGroundCount;
        const int gap = at(rewardTileLengthVector, static_cast<size_t>(RewardLevelGroundCount));
        // Coins with a gap of 0 stand at the same cursor and come in the same frame.
        if (gap != 0) {
            rewardCoinX += gap;
            return;
        }
    }
}

void GameCoin::update(float /*dt*/) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (play && play->getRewardLevel()) {
        GroundData* reward = play->getMapRewardLevelData();
        // Index 0 on the first coin map means the stage's coins are not laid yet. The cursor
        // starts at the left screen edge so that the visible part is filled at once.
        if (RewardLevelGroundCount == 0 && reward && reward->mapId == kFirstRewardCoinMap) {
            rewardCoinX = static_cast<int>(scrollPosition());
            coinRewardLevelTileInit();
            initRewardLevelCoin();
        }
        updateRewardLevelCoin();
    }
    updateCoin();
    checkScreenOutCoin();
}

// With a box width of 40 and coins at x = -80, -10, 50, 300, the first is removed, the walk ends
// at 50, and the other three move down one place.
void GameCoin::checkScreenOutCoin() {
    // Coins come in course order, so only the left edge is walked; the kept
    // ones close up in one pass.
    size_t kept = 0;
    size_t i = 0;
    for (; i < coins.size(); ++i) {
        CoinSprite* coin = coins[i];
        // Read before removeChild(), which may destroy the coin, because the stop test below still
        // needs it.
        const float x = coin->getPositionX();
        if (!coin->isVisible() || x < -coin->getBlockRect().size.width) {
            removeChild(coin, true);
        } else {
            coins[kept++] = coin;
        }
        if (x > 0) {
            ++i;
            break;
        }
    }
    if (kept == i) return;
    for (; i < coins.size(); ++i) coins[kept++] = coins[i];
    coins.resize(kept);
}

void GameCoin::setPause(bool pause) {
    if (pause) {
        unscheduleUpdate();
        Node::pause();
    } else {
        scheduleUpdate();
        Node::resume();
    }
    // Coins get their own call, since each decides whether to obey.
    for (CoinSprite* coin : coins) coin->setPause(pause);
}

void GameCoin::gameFail() {
    // Started after the scene's pause, so the pause does not hold them.
    schedule([this](float dt) { gameFailAddCoin(dt); }, kShowerInterval, kShowerRepeats, 0, "gameFailAddCoin");
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowerLength),
                                       engine::CallFunc::create([this] { gameFailShowView(); })));
}

void GameCoin::gameFailAddCoin(float /*dt*/) {
    CoinSprite* coin = CoinSprite::createCoinSprite(getRandom(2, 7), -1, -1, -1);
    if (!coin) return;
    // The shower starts at the left edge, halfway up; the place is set before the flight begins.
    coin->setPosition(0, Global::getInstance()->getScreenSize().height / 2);
    coin->failFlyCoin();
    addChild(coin);
    coins.push_back(coin);
}

void GameCoin::gameFailShowView() {
    if (CoursePlayLayer* play = CoursePlayLayer::current()) play->gameFailShowView();
}

void GameCoin::setAddSoundId() {
    ++SoundId;
    if (SoundId > 2) SoundId = 1;
}

// The caller has already placed the coin; once in the vector it is paused and cleared away like
// the laid ones.
void GameCoin::addFlyCoin(CoinSprite* coin) {
    if (!coin) return;
    addChild(coin);
    coins.push_back(coin);
}
