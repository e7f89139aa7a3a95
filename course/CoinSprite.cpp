/*
 * Runs one coin on the course, from laying it to taking it. createCoinSprite looks up the tile
 * record and builds the armatures; then update moves the coin each frame, starts the pull towards
 * the hero, changes its look and tests it against the hero's box. A hit goes to takeCoin, which
 * adds the score, hides the coin and advances the group bonus kept in the GameCoin object that
 * coins share. The flags flyState, magnetState and attracted decide which code moves the coin and
 * whether it can be taken. Scoring and redressing read tile, so initCoinSprite must have succeeded
 * first.
 */
#include "course/CoinSprite.h"

#include "app/BasicLayer.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameCoin.h"
#include "course/tables/CoinTileLoad.h"
#include "engine/action/BezierBy.h"
#include "engine/action/CallFunc.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

#include <cmath>

namespace {

constexpr int kStateFly = 6;
constexpr int kBuffGiant = 0;
constexpr int kBuffMagnet = 2;
constexpr int kBuffGoldTouch = 3;
// Distance moved per callback of the pull, not scaled by the frame time.
constexpr float kMagnetStep = 35;
// Coins start being pulled or re-dressed once they are this far into the screen.
constexpr float kReach = 0.8f;
// The pick-up test looks only at coins left of the hero box's width plus this.
constexpr float kPickupBound = 250;
// Starting and stopping the pull must use the same key, or the callback would keep running.
const char* const kAttractKey = "coinAttract";

// The first record with the id wins; null when there is none. The record belongs to the loader's
// table and is not copied.
CoinTileBase* findTile(int tileId) {
    for (CoinTileBase* record : CoinTileLoad::sharedDataRead()->getDataVector()) {
        if (record->coinTileId == tileId) return record;
    }
    return nullptr;
}

engine::Size screen() { return Global::getInstance()->getScreenSize(); }

} // namespace

// A failed coin is released here. A good one goes to the autorelease pool, so the caller must add
// it to a node or retain it.
CoinSprite* CoinSprite::createCoinSprite(int tileId, int groupIndex, int groupPosition, int groupLast) {
    auto* coin = new CoinSprite();
    if (!coin->init() || !coin->initCoinSprite(tileId, groupIndex, groupPosition, groupLast)) {
        coin->release();
        return nullptr;
    }
    coin->autorelease();
    return coin;
}

// The scheduled pull and the end of the flight capture this, so they are stopped before the object
// goes.
CoinSprite::~CoinSprite() {
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllChildren();
}

bool CoinSprite::initCoinSprite(int tileId, int groupIndex, int groupPosition, int groupLast) {
    tile = findTile(tileId);
    if (!tile) {
        engine::log("CoinSprite: no coin tile %d", tileId);
        return false;
    }
    // Positions in a group count from 0. takeCoin reads -1 in any of these three values as not
    // belonging to a group.
    setCoinBonusSizeIndex(groupIndex);
    setCoinBonusID(groupPosition);
    setCoinBonusIDMax(groupLast);

    // The armature logs its own line when the file or the bone is unknown.
    coinArmature = engine::Armature::create(tile->coinFile);
    if (!coinArmature) return false;
    // The pick-up box comes from this bone, so an armature without it cannot make a coin.
    if (!coinArmature->getBone("block")) return false;
    coinArmature->getAnimation()->play(tile->coinTileIcon);
    // Measured once, relative to the coin. redress does not measure again, so a coin with a new
    // look keeps its first hit box.
    box = coinArmature->getBoneBoxInParent("block");
    addChild(coinArmature, TagCoin, TagCoin);

    // Without the wings or the burst the coin still lays, scrolls and is taken.
    if (engine::Armature* wings = engine::Armature::create("jinbichibang")) {
        wings->getAnimation()->play("chibangdonghua");
        wings->setVisible(false);
        addChild(wings, TagWings, TagWings);
    }
    if (engine::Armature* burst = engine::Armature::create("chupengdaoju")) {
        burst->setVisible(false);
        addChild(burst, TagBurst, TagBurst);
    }
    scheduleUpdate();
    return true;
}

// The cast is unchecked: the three tags must be used for armatures alone. Null when the child was
// not created.
engine::Armature* CoinSprite::armatureOf(int tag) const {
    return static_cast<engine::Armature*>(getChildByTag(tag));
}

engine::Rect CoinSprite::getArmatrueBlockBox() const {
    return {getPositionX() + box.origin.x, getPositionY() + box.origin.y, box.size.width, box.size.height};
}

// Looks at the armature, not the node. It also serves as the mark of a coin not yet taken, since
// setCoinBroken hides the armature.
bool CoinSprite::getCoinVisible() const { return coinArmature && coinArmature->isVisible(); }

// Tells whether the coin has wings at all, not whether it is flying now.
bool CoinSprite::isFlyCoinArmatrue() const { return getChildByTag(TagWings) != nullptr; }

bool CoinSprite::isCoinBrokenArmatrue() const { return getChildByTag(TagBurst) != nullptr; }

void CoinSprite::setCoinVisible(bool visible) {
    if (coinArmature) coinArmature->setVisible(visible);
}

void CoinSprite::setCoinFlyVisible(bool visible) {
    if (engine::Armature* wings = armatureOf(TagWings)) wings->setVisible(visible);
}

void CoinSprite::update(float /*dt*/) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    const float reach = kReach * screen().width;

    // An attracted coin is moved by coinAttract, so scrolling it here as well would add a second
    // movement.
    if (!attracted) {
        if (flyState) {
            // A flying coin drifts left by 240 per unit of the layer's delta: a delta of 0.05
            // moves it by -12.
            setPositionX(getPositionX() + play->getGameLayerDelta() * -240.0f);
        } else if (!play->getGamePause()) {
            setPositionX(getPositionX() + static_cast<float>(play->getMapDrivingForce()));
        }
    }
    const float x = getPositionX();
    // Shared condition for pulling and redressing: not flying, not taken and far enough in. On a
    // screen 800 wide that means x below 640.
    const bool free = !flyState && getCoinVisible() && x < reach;

    if (play->getHeroState() == kStateFly || play->getHeroIsBuff(kBuffMagnet) || play->getIsGameMagnet()) {
        // magnetState lets the pull start once, not again on each frame.
        if (free && !magnetState) magnetCoin();
    }

    // This mode comes before the gold touch: while it is on, the other look is not applied. Each
    // look has its own flag so that it is built once.
    if (play->getIsGameHMB()) {
        if (free && !IsHMBState) playHMBArmatrue();
    } else if (play->getHeroIsBuff(kBuffGoldTouch) || Global::getInstance()->getHeroImageID() == HeroImage2) {
        if (free && !midasTouchState) playMidasTouchArmatrue();
    }

    const engine::Rect hero = play->getHeroCoinBox();
    // No hero, no box: nothing takes the coin.
    if (hero.size.width <= 0 && hero.size.height <= 0) return;
    // A cheap test on x before the boxes are compared: with a hero box 60 wide, coins from 310 on
    // are passed over.
    if (getPositionX() < hero.size.width + kPickupBound) {
        if (getCoinVisible() && !flyState && hero.intersectsRect(getArmatrueBlockBox())) takeCoin();
    }
}

// A group's bonus can be earned in two ways: by taking its coins in order from position 0, or by
// taking as many coins of one group in a row as it has, in any order. The shared GameCoin object
// carries both tallies from coin to coin.
void CoinSprite::takeCoin() {
    GameCoin* layer = Global::getInstance()->gameCoin;
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (layer) {
        // Pays 200 with Mount1, else 100, and clears both tallies. Setting the no-count mark keeps
        // the second tally below from also paying for this coin.
        auto groupBonus = [&] {
            if (play) play->setCoinScore(play->getCoinScore() + (Global::getInstance()->getHeroMountsID() == Mount1 ? 200 : 100));
            layer->setIsCoinBonus(0);
            layer->setCoinBoundingBonusId(-1);
            layer->setIsOrderNoCount(1);
            layer->setCoinBonusCount(0);
            Global::getInstance()->missionCount[MissionGetBonus] += 1;
        };

        layer->setIsOrderNoCount(0);
        // Position 0 opens an ordered run. With a last position of 4, coins 0 to 4 each match the
        // stored position plus one, and coin 4 pays.
        if (layer->getIsCoinBonus() == 0 && CoinBonusID == 0) layer->setIsCoinBonus(1);
        if (layer->getIsCoinBonus() != 0) {
            if (layer->getCoinBoundingBonusId() + 1 == CoinBonusID) {
                if (CoinBonusID == CoinBonusIDMax && CoinBonusIDMax != -1) {
                    groupBonus();
                    // The group is paid: its count must not pay it again on a later pass.
                    layer->setCoinBonusSizeIndex1(-1);
                } else if (CoinBonusID != -1) {
                    layer->setCoinBoundingBonusId(CoinBonusID);
                }
            } else {
                // A coin out of turn ends the run, such as 2 straight after 0. The next run has to
                // begin at a position 0 again.
                layer->setIsCoinBonus(0);
                layer->setCoinBoundingBonusId(-1);
            }
        }
        addScore();
        setCoinBroken();
        if (layer->getSoundId() == 1) {
            GameSound::getInstance()->PlayEffect("in_getcoin01.ogg");
            layer->setAddSoundId();
        } else if (layer->getSoundId() == 2) {
            GameSound::getInstance()->PlayEffect("in_getcoin02.ogg");
            layer->setAddSoundId();
        }
        // The second tally is skipped when the ordered run has just paid.
        if (layer->getIsOrderNoCount() == 0 && CoinBonusID != -1) {
            if (layer->getCoinBonusSizeIndex1() == CoinBonusSizeIndex && CoinBonusSizeIndex != -1) {
                layer->setCoinBonusCount(layer->getCoinBonusCount() + 1);
                // The first coin of a group is not counted, as it only records the group below.
                // Five coins with last position 4 therefore reach a count of 4 at the fifth;
                // missing one leaves 3 and no bonus.
                if (layer->getCoinBonusCount() == CoinBonusIDMax && CoinBonusIDMax != -1) {
                    groupBonus();
                    layer->setCoinBonusSizeIndex1(-1);
                }
            } else {
                // A coin of another group starts the tally anew, so coins of two groups taken by
                // turns do not add up.
                layer->setCoinBonusCount(0);
                if (CoinBonusSizeIndex != -1) layer->setCoinBonusSizeIndex1(CoinBonusSizeIndex);
            }
        }
    } else {
        // Without the shared object the coin still scores, but there is no group bonus and no
        // sound.
        addScore();
        setCoinBroken();
    }
}

void CoinSprite::addScore() {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    // redress replaces tile, so a redressed coin scores by its new record.
    int amount = tile->coinTileScore;
    // Doubling needs both this hero and the giant buff.
    if (Global::getInstance()->getHeroImageID() == HeroImage3 && play->getHeroIsBuff(kBuffGiant)) amount *= 2;
    play->setCoinScore(play->getCoinScore() + amount);
}

// Hides the armatures but not the node itself, so the burst and the rising number, its children,
// can still be drawn.
void CoinSprite::setCoinBroken() {
    setCoinVisible(false);
    if (isFlyCoinArmatrue()) setCoinFlyVisible(false);
    const int type = tile->coinTileType;
    if (type >= 12 && type <= 14) addScoreNum();
    // Clearing the flags hands the node back to the normal scroll, which carries the burst along
    // with the map, and keeps setPause from starting the pull again.
    magnetState = false;
    flyState = false;
    attracted = false;
    unschedule(kAttractKey);
    if (engine::Armature* burst = armatureOf(TagBurst)) {
        burst->getAnimation()->play("chupengdaoju");
        burst->setVisible(true);
    }
    if (type > 3) Global::getInstance()->missionCount[MissionCollectCoins] += 1;
}

// The number starts transparent at the box's height above the coin, fades in, rises by 100 and
// fades out, 1.6 seconds in all.
void CoinSprite::addScoreNum() {
    engine::Sprite* number = engine::Sprite::create("addScoreNum.png");
    if (!number) return;
    number->setPosition(0, box.size.height);
    number->setOpacity(0);
    addChild(number);
    number->runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 255),
                                               engine::MoveBy::create(1.0f, engine::Vec2(0, 100)),
                                               engine::FadeTo::create(0.3f, 0)));
}

void CoinSprite::magnetCoin() {
    // Ends the bobbing left from a flight, which would otherwise work against the pull.
    stopAllActions();
    magnetState = true;
    schedule([this](float dt) { coinAttract(dt); }, kAttractKey);
}

void CoinSprite::coinAttract(float /*dt*/) {
    CoursePlayLayer* play = CoursePlayLayer::current();
    if (!play) return;
    const engine::Rect hero = play->getHeroBlockBox();
    const double tx = hero.midX();
    const double ty = hero.midY();
    if (!isVisible()) unschedule(kAttractKey);
    // From here on update no longer scrolls the coin.
    attracted = true;
    const double dx = tx - static_cast<double>(getPositionX());
    const double dy = ty - static_cast<double>(getPositionY());
    const double d = std::sqrt(dx * dx + dy * dy);
    // At the target there is no direction, and the division below would be by zero.
    if (d == 0) return;
    // Moves a fixed length along the line to the hero's middle: with dx -300 and dy 400 the
    // distance is 500 and the step is -21 and 28.
    setPosition(static_cast<float>(getPositionX() + kMagnetStep * dx / d),
                static_cast<float>(getPositionY() + kMagnetStep * dy / d));
}

void CoinSprite::redress(int newTileId) {
    // An unknown id keeps the present record, and the coin is rebuilt from that.
    if (CoinTileBase* next = findTile(newTileId)) tile = next;
    if (coinArmature) coinArmature->stopAllActions();
    engine::Armature* dressed = engine::Armature::create(tile->coinFile);
    // An unknown armature (logged by the engine) leaves the coin as it was.
    if (!dressed) return;
    // Read before the removal, because it asks the old armature, which may be freed with it.
    const bool shown = getCoinVisible();
    removeChildByTag(TagCoin);
    dressed->getAnimation()->play(tile->coinTileIcon);
    dressed->setVisible(shown);
    coinArmature = dressed;
    addChild(dressed, TagCoin, TagCoin);
}

void CoinSprite::playMidasTouchArmatrue() {
    redress(tile->coinTileEffect);
    // Set whatever redress managed, so update does not try again each frame.
    midasTouchState = true;
}

void CoinSprite::playHMBArmatrue() {
    redress(tile->HMBEffect);
    IsHMBState = true;
}

// Sends a winged coin into the screen. A coin whose wings could not be created stays where it is.
void CoinSprite::flyCoin() {
    if (!isFlyCoinArmatrue()) return;
    setCoinFlyVisible(true);
    const engine::Size s = screen();
    const float h = static_cast<float>(getRandom(static_cast<int>(s.height * 4 / 10), static_cast<int>(s.height * 6 / 10)));
    engine::BezierConfig curve;
    curve.controlPoint1 = {s.width - 350, 5};
    curve.controlPoint2 = {s.width - 300, 5};
    // The curve is relative to the start, hence the subtraction. On a height of 480 the target
    // lies between 192 and 288; a coin at 100 with target 240 climbs 140.
    curve.endPosition = {s.width - 250, h - getPositionY()};
    runAction(engine::Sequence::create(engine::BezierBy::create(0.5f, curve),
                                       engine::CallFunc::create([this] { startFluctuate(); })));
    // Until startFluctuate clears it after the half second, the coin cannot be taken, pulled or
    // redressed.
    flyState = true;
}

void CoinSprite::startFluctuate() {
    coinFluctuate(0);
    flyState = false;
}

// Up and down by the same 80, so repeating it does not shift the coin's height over time.
void CoinSprite::coinFluctuate(float /*dt*/) {
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 80)),
                                                                     engine::MoveBy::create(0.5f, engine::Vec2(0, -80)))));
}

void CoinSprite::failFlyCoin() {
    if (!isFlyCoinArmatrue()) return;
    // From now on setPause returns at once, so this last flight is neither paused nor resumed by
    // it.
    gameOver = true;
    setCoinFlyVisible(true);
    const engine::Size s = screen();
    engine::BezierConfig curve;
    curve.controlPoint1 = {100, 0};
    curve.controlPoint2 = {150, 0};
    // An offset from the present place, not a screen position: 160 to 600 across and -40 to 160 in
    // height on a screen of 800 by 480.
    curve.endPosition = {static_cast<float>(getRandom(static_cast<int>(s.width / 5), static_cast<int>(s.width * 3 / 4))),
                         static_cast<float>(getRandom(static_cast<int>(-s.height / 3 + s.height / 4),
                                                      static_cast<int>(s.height / 3)))};
    // Between 0.5 and 1 second, so that several coins do not land together.
    const float seconds = static_cast<float>(getRandom(50, 100)) / 100.0f;
    runAction(engine::BezierBy::create(seconds, curve));
}

void CoinSprite::setPause(bool pause) {
    if (gameOver) return;
    engine::Armature* burst = armatureOf(TagBurst);
    engine::Armature* wings = armatureOf(TagWings);
    if (pause) {
        if (burst) burst->getAnimation()->pause();
        if (coinArmature) coinArmature->getAnimation()->pause();
        if (wings) wings->getAnimation()->pause();
        // This also drops the pull; magnetState stays set as the reminder to schedule it again on
        // resuming.
        unscheduleAllCallbacks();
        unscheduleUpdate();
        Node::pause();
    } else {
        // A coin taken before the pause has magnetState cleared, so its pull does not come back.
        if (magnetState) schedule([this](float dt) { coinAttract(dt); }, kAttractKey);
        if (burst) burst->getAnimation()->resume();
        if (coinArmature) coinArmature->getAnimation()->resume();
        if (wings) wings->getAnimation()->resume();
        scheduleUpdate();
        Node::resume();
    }
}
