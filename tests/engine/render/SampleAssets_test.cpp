// The bundled sample data loads and measures what docs/images.md says.
#include "engine/render/AtlasLabel.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

using engine::Size;

namespace {

// Does not build on RenderTest, because it reads the real assets of the source tree instead of
// files written to a temporary folder.
class SampleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // GAME_SOURCE_DIR must be defined by the build as a string literal. It makes the path
        // independent of the folder the tests are started from.
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    }
    // Empties the caches and restores the default root, so that later tests in the same process do
    // not find the sample images.
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setAssetRoot("assets");
    }
};

// Where a file name carries a size it is the size of the image, except for the digits: 26x23 there
// is one glyph cell, and ten cells make the image 260 wide.
TEST_F(SampleAssetsTest, ImagesHaveTheirNamedSizes) {
    struct Case {
        const char* file;
        Size size;
    } cases[] = {
        {"sample/box_100x50.png", {100, 50}},     {"sample/button_200x80.png", {200, 80}},
        {"sample/icon_64x64.png", {64, 64}},      {"sample/spark_16x16.png", {16, 16}},
        {"sample/digits_26x23.png", {260, 23}},   {"sample/sheet.png", {128, 64}},
        {"sample/bg_800x480.jpg", {800, 480}},    {"sample/panel_400x300.jpg", {400, 300}},
    };
    for (const auto& c : cases) {
        engine::Sprite* s = engine::Sprite::create(c.file);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
    }
}

TEST_F(SampleAssetsTest, SheetGlyphsAndParticlesLoad) {
    // Opened before the first load and checked at the very end, so a log line from any of the
    // loads in between fails the test.
    engine::LogCapture cap;
    // The sheet has to be loaded first, because the sprites below are found by frame name in this
    // cache.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sample/sheet.plist"));
    struct Case {
        const char* frame;
        Size size;
    } frames[] = {{"coin.png", {32, 32}}, {"star.png", {32, 32}}, {"arrow.png", {48, 24}}, {"hero_run_01.png", {44, 64}}};
    for (const auto& f : frames) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(f.frame);
        ASSERT_NE(s, nullptr) << f.frame;
        EXPECT_EQ(s->getContentSize(), f.size) << f.frame;
    }
    engine::AtlasLabel* l = engine::AtlasLabel::create("2048", "sample/digits_26x23.png", 26, 23, '0');
    ASSERT_NE(l, nullptr);
    // Four digits of 26 pixels give 4 x 26 = 104.
    EXPECT_EQ(l->getContentSize(), Size(104, 23));
    engine::ParticleSystem* p = engine::ParticleSystem::create("sample/spark.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    ASSERT_NE(p->getTexture(), nullptr);
    // A width of 16 shows that the emitter found the real spark image and not merely some texture.
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 16);
    EXPECT_TRUE(cap.lines().empty());
}

} // namespace
