/*
 * Checks how a Sprite takes its size and texture from an image, from a named sheet frame or from a
 * texture object, and how it switches between them later. The texture and frame caches are shared
 * state, so the tests also count references to show who holds a texture and when it can be purged.
 * Failed loads must return null or false with a log line and leave an existing sprite as it was.
 * The file also holds the body of the fixture's png() and the image writer's implementation, which
 * may be compiled into only one source file of the program.
 */
#include "engine/render/Sprite.h"

#include "engine/core/RefPtr.h"
#include "tests/engine/render/RenderFixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Writes a w x h image of four bytes per pixel, all with the value 128; the last argument, w * 4,
// is the length of a row in bytes. A failed ASSERT here leaves only this helper and not the
// calling test.
void RenderTest::png(const std::string& rel, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 128);
    ASSERT_TRUE(stbi_write_png((dir_ / rel).string().c_str(), w, h, 4, px.data(), w * 4));
}

namespace {

class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        png("box.png", 100, 50);
        png("wide.png", 300, 20);
        png("sheet.png", 128, 64);
        // One rotated frame of 40 x 30, cut from a source image of 44 x 34, so the trimmed and the
        // untrimmed size can be told apart.
        put("sheet.plist",
            "<plist><dict><key>frames</key><dict>"
            "<key>coin</key><dict><key>frame</key><string>{{2,2},{40,30}}</string>"
            "<key>offset</key><string>{1,0}</string><key>rotated</key><true/>"
            "<key>sourceSize</key><string>{44,34}</string></dict>"
            "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>"
            "</dict></plist>");
    }
};

TEST_F(SpriteTest, ContentSizeComesFromTheImage) {
    Sprite* s = Sprite::create("box.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getClassName(), "Sprite");
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(400, 240);
    // The anchor is the centre: 400 - 100 / 2 = 350 and 240 - 50 / 2 = 215.
    EXPECT_EQ(s->getBoundingBox(), Rect(350, 215, 100, 50));
    // Held by the sprite, so a purge keeps it.
    EXPECT_EQ(s->getTexture()->referenceCount(), 2);
    engine::Director::instance().purgeCachedData();
    EXPECT_EQ(engine::TextureCache::instance().getTextureForKey("box.png"), s->getTexture());
}

TEST_F(SpriteTest, MissingImageOrFrameGivesNullAndOneLine) {
    engine::LogCapture cap;
    EXPECT_EQ(Sprite::create("none.png"), nullptr);
    // take() also empties the capture, so each failure is counted on its own.
    EXPECT_EQ(cap.take().size(), 1u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("coin"), nullptr);  // sheet not loaded
    auto lines = cap.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("coin"), std::string::npos);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(cap.take().size(), 1u);
}

TEST_F(SpriteTest, FrameSpriteMeasuresTheUntrimmedSize) {
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("coin");
    ASSERT_NE(s, nullptr);
    // The size comes from sourceSize, 44 x 34, while the texture rect keeps the trimmed 40 x 30.
    // Rotation in the sheet does not swap width and height in either.
    EXPECT_EQ(s->getContentSize(), Size(44, 34));
    EXPECT_EQ(s->getTextureRect(), Rect(2, 2, 40, 30));
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getSpriteFrame(), engine::SpriteFrameCache::instance().getSpriteFrameByName("coin"));
    EXPECT_EQ(s->getTexture()->getPath(), "sheet.png");
    // The sprite keeps its frame when the sheet is dropped.
    engine::SpriteFrameCache::instance().removeAll();
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(2, 2, 40, 30));
}

TEST_F(SpriteTest, EmptySpriteTakesItsTextureLater) {
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    ASSERT_TRUE(s->setTexture("wide.png"));
    EXPECT_EQ(s->getContentSize(), Size(300, 20));
    engine::LogCapture cap;
    // A failed load reports false and keeps the texture the sprite already had.
    EXPECT_FALSE(s->setTexture("none.png"));
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(s->getTexture()->getPath(), "wide.png");

    // Choosing a part of the texture also changes the content size to the size of that part.
    s->setTextureRect(Rect(10, 0, 30, 20));
    EXPECT_EQ(s->getContentSize(), Size(30, 20));

    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(s->setSpriteFrame("coin"));
    EXPECT_EQ(s->getContentSize(), Size(44, 34));
    // An unknown frame name changes nothing, so the size of the coin frame remains.
    EXPECT_FALSE(s->setSpriteFrame("nope"));
    EXPECT_EQ(s->getContentSize(), Size(44, 34));

    // A whole texture again drops the frame.
    s->setTexture(engine::TextureCache::instance().addImage("box.png"));
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    EXPECT_FALSE(s->isTextureRectRotated());
}

TEST_F(SpriteTest, SpriteRetainsItsTextureUntilItDies) {
    engine::Texture* tex = engine::TextureCache::instance().addImage("box.png");
    {
        // The references keep both sprites alive when the frame drains the pool; without them they
        // would be destroyed there.
        engine::RefPtr<Sprite> a(Sprite::createWithTexture(tex));
        engine::RefPtr<Sprite> b(Sprite::createWithTexture(tex));
        frame();  // drains the pool
        // Three holders: the cache and the two sprites.
        EXPECT_EQ(tex->referenceCount(), 3);
        b->setTexture(engine::TextureCache::instance().addImage("wide.png"));
        // Giving b another texture releases this one, which leaves the cache and a.
        EXPECT_EQ(tex->referenceCount(), 2);
    }
    // Both sprites died at the end of the block, so only the cache still holds the texture.
    EXPECT_EQ(tex->referenceCount(), 1);
    engine::TextureCache::instance().removeUnusedTextures();
    // wide.png lost its sprite as well, so the purge removes both images and the cache is empty.
    EXPECT_EQ(engine::TextureCache::instance().size(), 0u);
}

// The two flips are independent of each other, and neither alters the content size.
TEST_F(SpriteTest, Flips) {
    Sprite* s = Sprite::create("box.png");
    EXPECT_FALSE(s->isFlippedX());
    EXPECT_FALSE(s->isFlippedY());
    s->setFlippedX(true);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FALSE(s->isFlippedY());
    s->setFlippedY(true);
    EXPECT_TRUE(s->isFlippedY());
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
}

} // namespace
