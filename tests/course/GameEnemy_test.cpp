/*
 * Blows monsters up, pauses them and brings them into contact with a real hero, then reads the
 * outcome from the prop layer, the coin layer, the mission counts and the monster itself. The drop
 * cases first force the outcome through two shared settings, the drop weights in Global and the
 * chance in the total buff time, and only then call setOverBlow. The contact cases take another
 * path: they write small monster tables, load them through the two shared loaders, build the layer
 * and step frames until hero and monster meet. As the loaders are shared, their tables are cleared
 * before and after each contact case.
 */
#include "course/CoinSprite.h"
#include "course/GameCoin.h"
#include "tests/course/MobTestFixture.h"
#include "tests/hero/HeroTestFixture.h"

#include <gmock/gmock.h>

using mobtest::MobTest;

namespace {

// Every drop goes to the entry at index: weight 100 there, 0 elsewhere.
void dropOnly(int index) {
    Global* global = Global::getInstance();
    // The whole table is rewritten, so a weight left by an earlier call cannot compete with the
    // chosen entry.
    for (int i = 0; i < 12; ++i) global->dropWeight[i] = i == index ? 100 : 0;
}

void setDropChance(float chance) {
    // Reads the full struct, changes one field and writes it back, which leaves the other buff
    // times as they were.
    BuffTime buff = GamedataUI::getInstance()->gettotalbufftime();
    buff.dropChance = chance;
    GamedataUI::getInstance()->settotalbufftime(buff);
}

} // namespace

// A drop needs three things at once: a type that drops (2 or 5 here), a place far enough left, and
// a chance that lets it through. With the weights fixed on one entry, the only open question in
// each row is whether something drops.
TEST_F(MobTest, BlownUpMonstersDropByTypePlaceAndChance) {
    struct Case {
        int type;
        float x;
        float chance;
        bool drops;
    };
    // The dropping rows stand at 500. Each of the next five rows breaks one condition, for example
    // {2, 600, 100} only the place and {1, 500, 100} only the type; the last row drops nothing at
    // x 100 because its chance is 0.
    const Case cases[] = {{2, 500, 100, true},  {5, 500, 100, true},  {2, 600, 100, false}, {5, 650, 100, false},
                          {1, 500, 100, false}, {3, 500, 100, false}, {2, 500, 0, false},   {5, 100, 0, false}};
    play_->useMaps(-1, -1);
    GameProps* props = createProps();
    // Entry 10 of the default tables: item tile 4.
    dropOnly(10);
    for (const Case& c : cases) {
        setDropChance(c.chance);
        GameEnemy* enemy = GameEnemy::createGameEnemy(c.type);
        ASSERT_NE(enemy, nullptr);
        enemy->setPosition(c.x, 30);
        scene_->addChild(enemy);
        // Items of earlier rows stay in the layer, so a row is judged by the growth of the list,
        // not by its size.
        const size_t before = props->getProps().size();
        enemy->setOverBlow();
        // Must stop the run on a mismatch: back() below would be undefined on an empty list.
        ASSERT_EQ(props->getProps().size(), before + (c.drops ? 1 : 0)) << "type " << c.type << " at " << c.x;
        if (c.drops) {
            const PropsSprite* item = props->getProps().back();
            EXPECT_EQ(item->getPropsTileId(), 4);
            // At the monster's x plus twice the item's box width (30).
            EXPECT_EQ(item->getPosition(), engine::Vec2(c.x + 60, 30));
            EXPECT_TRUE(item->getFlyState());
        }
        // Takes this row's monster out of the scene, so that monsters do not pile up over the
        // eight rows.
        enemy->removeFromParent();
    }
}

// The same draw serves both layers: the entry decides whether the result becomes an item or a
// coin. The prop layer is created as well, to show that it stays empty when a coin entry is drawn.
TEST_F(MobTest, CoinEntriesOfTheDropTableFlyACoinToTheCoinLayer) {
    play_->useMaps(-1, -1);
    GameProps* props = createProps();
    GameCoin* coins = GameCoin::createGameCoin();
    ASSERT_NE(coins, nullptr);
    scene_->addChild(coins, 4, 4);
    // Entry 0 of the default tables: coin tile 0.
    dropOnly(0);
    setDropChance(100);
    GameEnemy* enemy = GameEnemy::createGameEnemy(5);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(400, 30);
    // This monster was not added to the scene, so the drop has to work from the position set on it
    // alone.
    enemy->setOverBlow();
    EXPECT_TRUE(props->getProps().empty());
    ASSERT_EQ(coins->getCoins().size(), 1u);
    const CoinSprite* coin = coins->getCoins()[0];
    EXPECT_EQ(coin->getCoinTileId(), 0);
    // The same offset rule as for items, twice the box width to the right, but measured with the
    // coin's own box.
    EXPECT_EQ(coin->getPosition(), engine::Vec2(400 + 2 * coin->getBlockRect().size.width, 30));
}

TEST_F(MobTest, DropWeightsThatDoNotReachTheDrawDropNothing) {
    play_->useMaps(-1, -1);
    GameProps* props = createProps();
    // With weights that sum to 0 no entry can be picked, even though the chance of 100 lets each
    // monster through to the draw.
    for (int& w : Global::getInstance()->dropWeight) w = 0;
    setDropChance(100);
    // Repeated because the pick is a draw: a single try could miss a drop that happens only now
    // and then.
    for (int i = 0; i < 20; ++i) {
        GameEnemy* enemy = GameEnemy::createGameEnemy(5);
        enemy->setPosition(300, 30);
        enemy->setOverBlow();
    }
    EXPECT_TRUE(props->getProps().empty());
}

TEST_F(MobTest, PausedMonsterHoldsItsMoveAndAnimations) {
    GameEnemy* enemy = GameEnemy::createGameEnemy(1);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(600, 10);
    scene_->addChild(enemy);
    enemy->playArmatureShow();
    frames(5);
    // The pause has to reach the armature as well as the move; otherwise the monster would stand
    // still but go on animating.
    enemy->setPause(true);
    EXPECT_TRUE(enemy->getEnemyArmature()->getAnimation()->isPaused());
    frames(30);
    // Five frames at 7 points took it from 600 to 565, and the 30 paused frames added nothing.
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 565);
    EXPECT_EQ(enemy->getEnemyArmature()->getAnimation()->getCurrentMovementID(), "chufa");
    enemy->setPause(false);
    // One frame after the resume gives 565 - 7 = 558, so the paused time is not made up in a jump.
    frames(1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 558);
}

TEST_F(MobTest, MonsterAsTheHeroSeesIt) {
    GameEnemy* enemy = GameEnemy::createGameEnemy(2);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(123, 45);
    // Read through the const base pointer, the view that the hero's contact code works with, to
    // check that the overrides answer for the real monster.
    const CourseEnemy* view = enemy;
    EXPECT_TRUE(view->getEnemyVisible());
    EXPECT_EQ(view->getEnemyType(), 2);
    EXPECT_EQ(view->getEnemyPosition(), engine::Vec2(123, 45));
    // The box is centred on the monster's x and stands on its y: 123 - 40 / 2 = 103, with the
    // bottom at 45.
    EXPECT_EQ(view->getArmatrueBlockBox(), engine::Rect(103, 45, 40, 60));
    EXPECT_EQ(enemy->getGroundHeight(), 10);
    EXPECT_EQ(enemy->getEnemyShowPointX(), 300);
    EXPECT_EQ(enemy->getEnemyArmature()->getTag(), GameEnemy::kArmatureTag);
    EXPECT_EQ(enemy->getEnemyArmature()->getLocalZOrder(), 1);
    EXPECT_FALSE(enemy->getSmoke()->isVisible());
}

// ---- The monster side of the hero's contacts, against the real hero.

namespace {

// Monster tiles on the ground (height 0), with the bundled armatures:
// 0 plain, 1 plain, 2 stomped.
const char* const kContactTiles =
    "[{\"monsterTileId\": 0, \"monsterEnter\": \"Animation1\", \"monsterEnterPosition\": -1, \"monsterDisappear\": 0,"
    " \"monsterChufa\": \"chufa\", \"monsterDaiji\": \"daiji\", \"monsterTileFile\": \"g_dishu\", \"monsterTileType\": 0,"
    " \"monsterTileHeight\": 0},"
    " {\"monsterTileId\": 1, \"monsterEnter\": \"Animation1\", \"monsterEnterPosition\": -1, \"monsterDisappear\": 0,"
    " \"monsterChufa\": \"chufa\", \"monsterDaiji\": \"daiji\", \"monsterTileFile\": \"g_eyu\", \"monsterTileType\": 1,"
    " \"monsterTileHeight\": 0},"
    " {\"monsterTileId\": 2, \"monsterEnter\": \"Animation1\", \"monsterEnterPosition\": -1, \"monsterDisappear\": 0,"
    " \"monsterChufa\": \"chufa\", \"monsterDaiji\": \"daiji\", \"monsterTileFile\": \"g_tiejiabei\", \"monsterTileType\": 2,"
    " \"monsterTileHeight\": 0}]";

// Puts the real hero and a real monster layer on one course. The loaders are shared objects that
// outlive a test, so both ends of the fixture clear them; rows left behind would otherwise be
// found by the next test.
class EnemyHeroTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        loadArmatures({"g_dishu", "g_eyu", "g_tiejiabei", "yanwutexiao"});
        EnemyLoad::sharedDataRead()->clearJson();
        EnemyListLoad::sharedDataRead()->clearJson();
    }
    void TearDown() override {
        EnemyLoad::sharedDataRead()->clearJson();
        EnemyListLoad::sharedDataRead()->clearJson();
        HeroTestFixture::TearDown();
    }

    // Monster map 1 (the ground variant's): one monster of the tile whose
    // left edge stands at screen x left now; the layer laid and resumed.
    GameEnemyList* layMonster(int tile, float left) {
        // The table holds gaps in course coordinates, so the scroll is added to the screen x. For
        // a single entry the gap is its start: scroll 70 and left 250.5 give 320, the fraction
        // being cut.
        const int gap = static_cast<int>(play_.offset + left);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before loadJson reads it.
        std::ofstream(dir_ / "monster_MonsterMapTile.json", std::ios::binary)
            << "[{\"mapId\": 1, \"monsterTileId\": \"{" << tile << "}\", \"monsterTileLength\": \"{" << gap << "}\"}]";
        std::ofstream(dir_ / "monsterTile_Monster.json", std::ios::binary) << kContactTiles;
        EXPECT_TRUE(EnemyLoad::sharedDataRead()->loadJson());
        EXPECT_TRUE(EnemyListLoad::sharedDataRead()->loadJson());
        GameEnemyList* layer = GameEnemyList::createGameEnemyList();
        EXPECT_NE(layer, nullptr);
        // ASSERT macros need a function returning void; here the failure is recorded and null
        // handed back for the caller to assert on.
        if (!layer) return nullptr;
        scene_->addChild(layer, 6, 6);
        layer->setPause(false);
        // The monster is already laid at this point without a frame having run. Callers take
        // getEnemies()[0] straight away and depend on it.
        EXPECT_EQ(layer->getEnemies().size(), 1u);
        return layer;
    }
};

} // namespace

TEST_F(EnemyHeroTest, RunningHeroDiesAtAPlainMonsterAndAShieldBlowsItUp) {
    for (bool shield : {false, true}) {
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        if (shield) hero->addHeroBuff(BuffShield, -1, -1);
        // Taken afresh in each pass, so the check below measures only the kill of this contact.
        const float kills = Global::getInstance()->missionCount[MissionKillMonsters];
        // At 7 points a frame the scroll alone covers the 20 points in three frames, so ten frames
        // are enough for the contact.
        GameEnemyList* layer = layMonster(shield ? 1 : 0, hero->getBlockCollision("block").maxX() + 20);
        ASSERT_NE(layer, nullptr);
        GameEnemy* monster = layer->getEnemies()[0];
        // On the ground: the monster's feet on the surface.
        EXPECT_FLOAT_EQ(monster->getPositionY(), kGroundTop);
        frames(10);
        if (shield) {
            EXPECT_EQ(play_.fails, 0);
            EXPECT_FALSE(monster->getEnemyVisible());
            // The shield is spent by the contact, which still counts as a kill.
            EXPECT_FALSE(hero->getHeroIsBuff(BuffShield));
            EXPECT_FLOAT_EQ(Global::getInstance()->missionCount[MissionKillMonsters], kills + 1);
        } else {
            // Every frame of the contact calls the death (the run scene pauses the run at the first).
            EXPECT_GE(play_.fails, 1);
            EXPECT_TRUE(monster->getEnemyVisible());
        }
        layer->removeFromParent();
        hero->removeFromParent();
        // The next pass expects 0 fails, so the deaths counted without the shield have to be wiped
        // along with the old hero and layer.
        play_.reset();
    }
}

TEST_F(EnemyHeroTest, FallingHeroStompsTheMonsterThatMayBeStompedAndBounces) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    // Right under the hero, whose feet come down onto its 56-high box.
    const engine::Rect box = hero->getBlockCollision("block");
    GameEnemyList* layer = layMonster(2, box.minX());
    ASSERT_NE(layer, nullptr);
    GameEnemy* monster = layer->getEnemies()[0];
    // With the monster's box reaching kGroundTop + 56, a hero at + 50 is only 6 points below its
    // top, and the first falling frame already makes the contact. The state is set after the
    // height, so the fall starts from there.
    hero->setPositionY(kGroundTop + 50);
    hero->updateState(StateFall);
    frames(1);
    EXPECT_FALSE(monster->getEnemyVisible());
    EXPECT_TRUE(monster->getSmoke()->isVisible());
    EXPECT_FLOAT_EQ(Global::getInstance()->missionCount[MissionKillMonsters], 1);
    // The bounce shows as a jump state right after the stomp, in the same frame.
    EXPECT_EQ(hero->getCurrentState(), StateJump);
    EXPECT_EQ(play_.fails, 0);
}

TEST_F(EnemyHeroTest, BundledMonstersAndItemsAllComeWithTheirBoxes) {
    loadArmatures({"g_xiong", "g_feixingjingshi", "g_genggui", "tanhuang", "g_xiangzi", "d_bianda", "d_chongci",
                   "d_citie", "d_dianshichengjin", "d_futi", "d_hudun", "d_leiguangdan", "d_chaobisha",
                   "d_jinglingqiu", "jinbichibang", "chupengdaoju"});
    // No table was written first, so these are the bundled ones, unlike in the contact cases
    // above.
    ASSERT_TRUE(EnemyLoad::sharedDataRead()->loadJson());
    // The fixture does not look after the item table, so this test clears it here and again at its
    // end.
    PropsTileLoad::sharedDataRead()->clearJson();
    ASSERT_TRUE(PropsTileLoad::sharedDataRead()->loadJson());
    // Opened after the loading, so it collects only what creating the sprites logs; the list must
    // still be empty at the end.
    engine::LogCapture log;
    for (int tile : {0, 1, 2, 3, 4, 5, 6, 7, 29}) {
        GameEnemy* monster = GameEnemy::createGameEnemy(tile);
        ASSERT_NE(monster, nullptr) << tile;
        // Tile id and type are separate values: tile 29 has type 3, while the other tiles listed
        // have a type equal to their id.
        EXPECT_EQ(monster->getEnemyType(), tile == 29 ? 3 : tile);
        if (tile != 4) {
            EXPECT_GT(monster->getBlockRect().size.width, 0) << tile;
        }
        ASSERT_NE(monster->getSmoke(), nullptr);
    }
    for (int tile = 0; tile <= 23; ++tile) {
        PropsSprite* item = PropsSprite::createPropsSprite(tile);
        ASSERT_NE(item, nullptr) << tile;
        EXPECT_EQ(item->getPropsType(), tile);
        EXPECT_EQ(item->getBlockRect(), engine::Rect(-20, -20, 40, 40)) << tile;
        EXPECT_NE(item->getWings(), nullptr);
        EXPECT_NE(item->getBurst(), nullptr);
    }
    EXPECT_TRUE(log.lines().empty());
    PropsTileLoad::sharedDataRead()->clearJson();
}
