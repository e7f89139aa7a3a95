/*
 * Feeds items into the run from four sources: the map lists, monster drops, boss drops and the
 * game-over shower, all joining through addItem. The map cursor propsX is a course x built by
 * adding up gaps, but this layer does not scroll, so addProps turns it into a screen x when the
 * item is made. While entries remain, propsX already includes the gap of the entry at propsIndex.
 * Per frame, update lays at most one entry, starts magnet pulls, then removes at most one item.
 */
#include "course/GameProps.h"

#include "app/BasicLayer.h"
#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameGround.h"
#include "course/PropsSprite.h"
#include "course/tables/BraceList.h"
#include "course/tables/GroundData.h"
#include "course/tables/PropsLoad.h"

#include <algorithm>

namespace {

constexpr int kFlyState = 6;
constexpr int kMagnetBuff = 2;
const char* const kShowerKey = "gameFailAddProps";

int at(const std::vector<std::string>& list, size_t i) { return i < list.size() ? BraceList::toInt(list[i]) : 0; }

engine::Size screenSize() { return Global::getInstance()->getScreenSize(); }

float scrollPosition() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    return play ? play->getMapOffsetX() : 0.0f;
}

} // namespace

GameProps* GameProps::createGameProps() {
    auto* layer = new GameProps();
    if (!layer->gamePropsInit()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Registering here means Global already points to the layer while gamePropsInit runs; the
// destructor takes it out again, also after a failed init.
GameProps::GameProps() { Global::getInstance()->gameProps = this; }

GameProps::~GameProps() {
    stopAllActions();
    unscheduleAllCallbacks();
    props.clear();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

bool GameProps::gamePropsInit() {
    if (!Layer::init()) return false;
    // The lists have to be loaded first, because initProps walks them from propsIndex.
    propsTileInit();
    initProps();
    updateProps();
    return true;
}

// A map whose lists differ in length is laid as far as both go.
size_t GameProps::listSize() const { return std::min(propsTileIdVector.size(), propsTileLengthVector.size()); }

void GameProps::propsTileInit() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    GroundData* data = play ? play->getMapData() : nullptr;
    if (!data) return;
    // -1 stands for a variant without items. The lists are emptied so that startLoop finds nothing
    // to lay.
    if (data->propsMapId == -1) {
        propsTileIdVector.clear();
        propsTileLengthVector.clear();
        return;
    }
    for (PropsBase* record : PropsLoad::sharedDataRead()->getDataVector()) {
        if (record->mapId == data->propsMapId) {
            propsTileIdVector = BraceList::parse(record->daojuTileId);
            propsTileLengthVector = BraceList::parse(record->daojuTileLength);
            return;
        }
    }
    // No such map: the lists stay as they are.
}

void GameProps::initProps() {
    const float edge = scrollPosition() + screenSize().width;
    const size_t n = listSize();
    for (size_t i = static_cast<size_t>(std::max(propsIndex, 0)); i < n; ++i) {
        const int gap = at(propsTileLengthVector, i);
        // Stops at the first entry on or beyond the right edge and keeps its position and index
        // for updateProps. On an 800-point screen at scroll 0, gaps 500 and 300 lay one item at
        // 500 and leave the second waiting at exactly 800.
        if (static_cast<float>(propsX + gap) >= edge) {
            propsX += gap;
            propsIndex = static_cast<int>(i);
            return;
        }
        propsX += gap;
        addProps(at(propsTileIdVector, i));
        // Reached when the whole list fits on the first screen; updateProps then stays idle until
        // startLoop sets isMore again.
        if (i + 1 == n) isMore = false;
    }
}

void GameProps::updateProps() {
    if (!isMore || propsIndex < 0 || static_cast<size_t>(propsIndex) >= listSize()) return;
    if (scrollPosition() + screenSize().width <= static_cast<float>(propsX)) return;
    addProps(at(propsTileIdVector, static_cast<size_t>(propsIndex)));
    if (static_cast<size_t>(propsIndex) + 1 >= listSize()) {
        isMore = false;
    } else {
        ++propsIndex;
        propsX += at(propsTileLengthVector, static_cast<size_t>(propsIndex));
    }
}

void GameProps::addProps(int tileId) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    // An entry whose turn comes in the bonus stage or the frenzy is lost.
    if (play && (play->getRewardLevel() || play->getCrazyBlasting())) return;
    PropsSprite* item = PropsSprite::createPropsSprite(tileId);
    if (!item) return;
    const engine::Size box = item->getBlockRect().size;
    const float cursor = static_cast<float>(propsX);
    GameGround* ground = Global::getInstance()->gameGround;
    const int surface = ground ? ground->getSpritemGroundHeight(static_cast<int>(cursor + box.width / 2)) : 0;
    // The ground is asked with a course x, the item is placed with a screen x. With the cursor at
    // 1200, scroll 410 and a box 60 wide, the height is read at 1230 and the item stands at 820.
    // The y is cut to a whole number.
    item->setPosition(cursor - scrollPosition() + box.width / 2,
                      static_cast<float>(static_cast<int>(static_cast<float>(item->getPropsTileHeight()) +
                                                          box.height / 2 + static_cast<float>(surface))));
    addItem(item);
}

void GameProps::addItem(PropsSprite* item) {
    addChild(item);
    props.push_back(item);
}

// No position is set here: the maker must have given the item a screen position. Null is ignored.
void GameProps::addDroppedProps(PropsSprite* item) {
    if (item) addItem(item);
}

void GameProps::startLoop(int offset) {
    propsTileInit();
    isMore = true;
    propsIndex = 0;
    propsX = static_cast<int>(scrollPosition() + screenSize().width + static_cast<float>(offset));
    // Adding the first gap restores the cursor rule for entry 0. With an empty list the cursor
    // stays at the offset and updateProps returns at its size check.
    if (!propsTileLengthVector.empty()) propsX += at(propsTileLengthVector, 0);
}

void GameProps::update(float /*dt*/) {
    updateProps();
    propsMagnet();
    propsScreenOutRemove();
}

bool GameProps::getMagnetActive() const {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return false;
    return play->getHeroState() == kFlyState || play->getHeroIsBuff(kMagnetBuff) || play->getIsGameMagnet();
}

void GameProps::propsMagnet() {
    if (!getMagnetActive()) return;
    const float limit = 0.8f * screenSize().width;
    for (PropsSprite* item : props) {
        // Items in the rightmost fifth of the screen are left alone: at a width of 800 the pull
        // begins below x 640. The magnet state test keeps magnetProps from being started again on
        // an item already being pulled.
        if (!item->getFlyState() && item->getPositionX() < limit && item->getPropsVisible() && !item->getMagnetState()) {
            item->magnetProps();
        }
    }
}

void GameProps::propsScreenOutRemove() {
    for (auto it = props.begin(); it != props.end(); ++it) {
        PropsSprite* item = *it;
        // Item positions are screen positions, so no scroll offset is subtracted: a box 60 wide
        // goes once its centre is below -30. Hidden items go wherever they are.
        if (item->getPositionX() < -item->getBlockRect().size.width / 2 || !item->isVisible()) {
            props.erase(it);
            removeChild(item, true);
            // The erase has invalidated the iterator; other items due for removal wait for later
            // frames.
            return;
        }
    }
}

void GameProps::boosAddProps(int tileId) {
    PropsSprite* item = PropsSprite::createPropsSprite(tileId);
    if (!item) return;
    const engine::Size screen = screenSize();
    // Picks the lower or the upper band with equal chance, then a percentage of the screen height
    // within it. At a height of 640, 36 percent gives 230 and 73 percent gives 467.
    const int percent = getRandom(0, 1) == 0 ? getRandom(36, 48) : getRandom(66, 73);
    const int height = static_cast<int>(screen.height * static_cast<float>(percent) / 100);
    item->setPosition(screen.width + item->getBlockRect().size.width / 2, static_cast<float>(height));
    addItem(item);
}

void GameProps::gameFail() {
    // The 2 counts repeats after the first run, which makes three runs, at 0.5, 1.0 and 1.5 s.
    schedule([this](float) { gameFailAddProps(); }, 0.5f, 2, 0, kShowerKey);
}

void GameProps::gameFailAddProps() {
    PropsSprite* item = PropsSprite::createPropsSprite(getRandom(0, 1) == 0 ? 4 : 5);
    if (!item) return;
    // Starts centred on the left edge; x 0 is not below minus half the width, so
    // propsScreenOutRemove does not take the new item at once.
    item->setPosition(0, screenSize().height / 2);
    item->failFlyProps();
    addItem(item);
}

void GameProps::setPause(bool pause) {
    if (pause) {
        // This clears every callback of the layer, the shower's timer as well as the update;
        // resuming schedules just the update.
        unscheduleAllCallbacks();
        Node::pause();
    } else {
        scheduleUpdate();
        Node::resume();
    }
    for (PropsSprite* item : props) item->setPause(pause);
}

CourseProps* GameProps::getPropsAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= props.size()) return nullptr;
    return props[static_cast<size_t>(index)];
}

CourseProps* GameProps::getTouchedProps(const engine::Rect& heroBox) const {
    const float offset = scrollPosition();
    const float half = screenSize().width / 2;
    for (PropsSprite* item : props) {
        if (!item->getPropsVisible() || item->getPositionX() - offset >= half) continue;
        // When several items meet heroBox, the one added earliest is returned.
        if (item->getArmatrueBlockBox().intersectsRect(heroBox)) return item;
    }
    return nullptr;
}
