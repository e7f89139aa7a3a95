/*
 * Checks how a decor picture gets its file name from variant and layer, what a new decor reports
 * about itself, and that a missing picture yields null instead of a half-built sprite.
 */
#include "run/DecorSprite.h"

#include "engine/core/Log.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

class DecorSpriteTest : public RunTest {};

// Layer 1 is a .jpg and the layers tried above it are .png; variant 12 shows that both digits are
// used.
TEST_F(DecorSpriteTest, PicturesAreNamedByVariantAndLayerInTwoDigits) {
    const struct {
        int variant;
        int layer;
        const char* file;
    } cases[] = {
        {2, 3, "b0203.png"}, {1, 1, "b0101.jpg"}, {4, 1, "b0401.jpg"}, {1, 4, "b0104.png"}, {12, 2, "b1202.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecorSprite::pictureFile(c.variant, c.layer), c.file);
}

TEST_F(DecorSpriteTest, ADecorKeepsItsTypesAndStandsOnItsLowerLeftCorner) {
    // The last two arguments choose the picture, here b0203.png; the first two are just stored as
    // decor and background type.
    engine::RefPtr<DecorSprite> decor(DecorSprite::createDecorSprite(1, 2, 2, 3));
    ASSERT_NE(decor.get(), nullptr);
    EXPECT_EQ(decor->getDecorType(), 1);
    EXPECT_EQ(decor->getBackgroundType(), 2);
    EXPECT_EQ(decor->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(decor->getContentSize(), engine::Size(1024, 180));
    decor->setBackgroundType(1);
    decor->setDecorType(3);
    EXPECT_EQ(decor->getBackgroundType(), 1);
    EXPECT_EQ(decor->getDecorType(), 3);
}

TEST_F(DecorSpriteTest, AMissingPictureGivesNullAndOneLogLine) {
    engine::LogCapture log;
    EXPECT_EQ(DecorSprite::createDecorSprite(1, 2, 7, 2), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("b0702.png"), std::string::npos);
}

} // namespace
