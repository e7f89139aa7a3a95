/*
 * Checks a single obstacle without a layer: its box and picture for several background sets, the
 * record it keeps from its tile, the failed creations and what is left after it is smashed. The
 * fixture loads tables and smoke before a test body runs. The background id in Global has to be
 * set before the sprite is created, since the picture is chosen then.
 */
#include "tests/course/ObstacleTestFixture.h"

#include <gmock/gmock.h>

using obstacletest::ObstacleTest;

namespace {

// Width and height are the halved ones, as the box reports them.
struct BackgroundCase {
    int background;
    float width;
    float height;
};

} // namespace

// Every tile shows the background set's picture, at half its size.
class ObstaclePictureTest : public ObstacleTest, public ::testing::WithParamInterface<BackgroundCase> {};

// With set 2 the picture is 120x60, so the box is (-30, -15, 60, 30) around the sprite and (470,
// 185, 60, 30) once it stands at (500, 200). The tiles name different icons in the table, yet
// share that box.
TEST_P(ObstaclePictureTest, BoxComesFromTheBackgroundSetsPicture) {
    const BackgroundCase c = GetParam();
    Global::getInstance()->setBackGroundId(c.background);
    for (int tile = 0; tile < 3; ++tile) {
        engine::RefPtr<ObstacleSprite> o(ObstacleSprite::createObstacleSprite(tile));
        ASSERT_TRUE(o);
        EXPECT_EQ(o->getBlockRect(), engine::Rect(-c.width / 2, -c.height / 2, c.width, c.height)) << tile;
        o->setPosition(500, 200);
        EXPECT_EQ(o->getSpriteBlockBox(), engine::Rect(500 - c.width / 2, 200 - c.height / 2, c.width, c.height));
        EXPECT_TRUE(o->getObstacleVisible());
        EXPECT_FALSE(o->getSmoke()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ObstaclePictureTest,
                         ::testing::Values(BackgroundCase{2, 60, 30}, BackgroundCase{3, 80, 40},
                                           BackgroundCase{4, 100, 50}));

TEST_F(ObstacleTest, TileKeepsItsRecord) {
    engine::RefPtr<ObstacleSprite> o(ObstacleSprite::createObstacleSprite(1));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->getObstacleTileId(), 1);
    EXPECT_EQ(o->getObstacleTileHeight(), 150);
    // The picture, then the smoke over it.
    ASSERT_EQ(o->getChildrenCount(), 2u);
    EXPECT_EQ(o->getChildren()[1], static_cast<engine::Node*>(o->getSmoke()));
}

TEST_F(ObstacleTest, MissingTileOrPictureMakesNoObstacle) {
    // Capturing starts before the first call so that both messages are caught.
    engine::LogCapture log;
    EXPECT_EQ(ObstacleSprite::createObstacleSprite(9), nullptr);
    // Background set 1 would show SkyOb00.png, which is not there.
    Global::getInstance()->setBackGroundId(1);
    EXPECT_EQ(ObstacleSprite::createObstacleSprite(0), nullptr);
    EXPECT_TRUE(log.contains("ObstacleSprite: no sky-obstacle tile 9"));
    EXPECT_TRUE(log.contains("ObstacleSprite: no picture SkyOb00.png for tile 0"));
}

TEST_F(ObstacleTest, DestroyedObstacleReportsTheEmptyBoxForGood) {
    engine::RefPtr<ObstacleSprite> o(ObstacleSprite::createObstacleSprite(0));
    ASSERT_TRUE(o);
    o->setPosition(300, 120);
    // Goes through the base class, so the overrides are what is checked.
    CourseObstacle* seen = o.get();
    // What the hero does when it smashes one.
    seen->setObstacleVisible(false);
    seen->setObstacleBlow();
    EXPECT_FALSE(seen->getObstacleVisible());
    EXPECT_EQ(seen->getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
    EXPECT_TRUE(o->getSmoke()->isVisible());
    EXPECT_EQ(o->getSmoke()->getAnimation()->getCurrentMovementID(), "zhangaibaopo");
    // Nothing makes it whole again.
    seen->setObstacleVisible(true);
    EXPECT_FALSE(seen->getObstacleVisible());
    EXPECT_EQ(seen->getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
}
