/*
 * Scrolls a map's obstacles into the run: two parallel lists give the tile ids and the gaps before
 * them, and obstacleX adds those gaps up into a course x. Creation loads the lists and fills the
 * first screen; from then on update moves the layer, lays at most one entry and drops at most one
 * obstacle per frame. While entries remain, obstacleX already includes the gap of the entry at
 * obstacleIndex, a rule that initObstacle, updateObstacle and startLoop all keep.
 */
#include "course/GameObstacle.h"

#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameGround.h"
#include "course/ObstacleSprite.h"
#include "course/tables/BraceList.h"
#include "course/tables/GroundData.h"
#include "course/tables/ObstacleLoad.h"

#include <algorithm>

namespace {

// An index past the end reads as 0.
int at(const std::vector<std::string>& list, size_t i) { return i < list.size() ? BraceList::toInt(list[i]) : 0; }

float screenWidth() { return Global::getInstance()->getScreenSize().width; }

float scrollPosition() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    return play ? play->getMapOffsetX() : 0.0f;
}

} // namespace

GameObstacle* GameObstacle::createGameObstacle() {
    auto* layer = new GameObstacle();
    if (!layer->initGameObstacle()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameObstacle::GameObstacle() { Global::getInstance()->gameObstacle = this; }

GameObstacle::~GameObstacle() {
    stopAllActions();
    unscheduleAllCallbacks();
    // The vector holds plain pointers to children, so it is emptied before the children are let
    // go.
    obstacles.clear();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

bool GameObstacle::initGameObstacle() {
    if (!Layer::init()) return false;
    obstacleTileInit();
    initObstacle();
    return true;
}

// A map whose lists differ in length is laid as far as both go.
size_t GameObstacle::listSize() const {
    return std::min(obstacleTileIdVector.size(), obstacleTileLengthVector.size());
}

void GameObstacle::obstacleTileInit() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapData() : nullptr;
    if (!data) return;
    // -1 stands for a variant without obstacles; without the clearing, startLoop would lay the
    // former map's entries again.
    if (data->obstacleMapId == -1) {
        obstacleTileIdVector.clear();
        obstacleTileLengthVector.clear();
        return;
    }
    for (ObstacleBase* record : ObstacleLoad::sharedDataRead()->getDataVector()) {
        if (record->mapId == data->obstacleMapId) {
            obstacleTileIdVector = BraceList::parse(record->obstacleTileId);
            obstacleTileLengthVector = BraceList::parse(record->obstacleTileLength);
            return;
        }
    }
    // No such map: the lists stay as they are.
}

void GameObstacle::initObstacle() {
    const float edge = scrollPosition() + screenWidth();
    const size_t n = listSize();
    for (size_t i = static_cast<size_t>(std::max(obstacleIndex, 0)); i < n; ++i) {
        const int gap = at(obstacleTileLengthVector, i);
        // The first entry at or past the right edge is left for updateObstacle, with its gap
        // already added. With gaps 300, 400, 500 and an 800-point screen at scroll 0, entries are
        // laid at 300 and 700, and index 2 waits at 1200.
        if (static_cast<float>(obstacleX + gap) >= edge) {
            obstacleX += gap;
            obstacleIndex = static_cast<int>(i);
            return;
        }
        obstacleX += gap;
        addObstacle(static_cast<int>(i));
        if (i + 1 == n) isMore = false;
    }
}

void GameObstacle::updateObstacle() {
    if (!isMore || obstacleIndex < 0 || static_cast<size_t>(obstacleIndex) >= listSize()) return;
    // An entry exactly on the edge still waits, matching the test in initObstacle. In the example
    // there, 1200 is laid once the scroll position passes 400.
    if (scrollPosition() + screenWidth() <= static_cast<float>(obstacleX)) return;
    addObstacle(obstacleIndex);
    if (static_cast<size_t>(obstacleIndex) + 1 >= listSize()) {
        isMore = false;
    } else {
        ++obstacleIndex;
        obstacleX += at(obstacleTileLengthVector, static_cast<size_t>(obstacleIndex));
    }
}

void GameObstacle::addObstacle(int index) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    // An entry whose turn comes in the bonus stage or the frenzy is lost.
    if (play && (play->getRewardLevel() || play->getCrazyBlasting())) return;
    const int tileId = at(obstacleTileIdVector, static_cast<size_t>(index));
    ObstacleSprite* obstacle = ObstacleSprite::createObstacleSprite(tileId);
    if (!obstacle) return;
    const engine::Size size = obstacle->getBlockRect().size;
    // obstacleX is the block's left side but the position is its centre: at 1200 with a width of
    // 80 the obstacle stands at 1240, and the ground height is taken there too.
    const float x = static_cast<float>(obstacleX) + size.width / 2;
    GameGround* ground = Global::getInstance()->gameGround;
    const int surface = ground ? ground->getSpritemGroundHeight(static_cast<int>(x)) : 0;
    obstacle->setPosition(x, static_cast<float>(obstacle->getObstacleTileHeight()) + size.height / 2 +
                                 static_cast<float>(surface));
    addChild(obstacle, 0, tileId);
    obstacles.push_back(obstacle);
}

void GameObstacle::update(float /*dt*/) {
    if (CoursePlayLayer* play = CoursePlayLayer::current()) {
        setPositionX(getPositionX() + static_cast<float>(play->getMapDrivingForce()));
    }
    updateObstacle();
    removeSprite();
}

void GameObstacle::setPause(bool pause) {
    for (ObstacleSprite* obstacle : obstacles) obstacle->setPause(pause);
    if (pause) {
        unscheduleAllCallbacks();
        Node::pause();
    } else {
        scheduleUpdate();
        Node::resume();
    }
}

void GameObstacle::startLoop(int offset) {
    obstacleTileInit();
    isMore = true;
    obstacleIndex = 0;
    // Counted from the current right edge, so unlaid entries of the former map are dropped. Scroll
    // 5000, width 800, offset 100 and a first gap of 300 give 6200.
    obstacleX = static_cast<int>(scrollPosition() + screenWidth() + static_cast<float>(offset));
    if (!obstacleTileLengthVector.empty()) obstacleX += at(obstacleTileLengthVector, 0);
}

void GameObstacle::removeScreenAllObstacle() {
    for (ObstacleSprite* obstacle : obstacles) {
        // Skipping hidden obstacles keeps one from being blown up twice; those hit here stay in
        // the list until removeSprite takes them.
        if (!obstacle->getObstacleVisible()) continue;
        obstacle->setObstacleVisible();
        obstacle->setObstacleBlow();
    }
}

// Indexes shift down when removeSprite erases an earlier obstacle, so don't keep one across
// frames.
CourseObstacle* GameObstacle::getObstacleAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= obstacles.size()) return nullptr;
    return obstacles[static_cast<size_t>(index)];
}

void GameObstacle::removeSprite() {
    const float offset = scrollPosition();
    for (auto it = obstacles.begin(); it != obstacles.end(); ++it) {
        ObstacleSprite* obstacle = *it;
        if (obstacle->getPositionX() - offset < -obstacle->getSpriteBlockBox().size.width / 2) {
            // Erasing invalidates the iterator, hence the return; further obstacles that are out
            // wait for the next frames.
            obstacles.erase(it);
            removeChild(obstacle, true);
            return;
        }
    }
}
