/*
 * Checks where a ColorLayer gets its size, colour and opacity: first from the arguments of
 * create(), then from later setters. Without a size it covers the director's visible area, and
 * with one it keeps the given size.
 */
#include "engine/render/ColorLayer.h"

#include "tests/engine/render/RenderFixture.h"

using engine::Color4B;
using engine::ColorLayer;
using engine::Director;
using engine::Size;

namespace {

class ColorLayerTest : public RenderTest {};

TEST_F(ColorLayerTest, FillsTheVisibleAreaByDefault) {
    Director::instance().setFrameSize({1600, 1200});  // visible 800 x 600
    ColorLayer* l = ColorLayer::create(Color4B{0, 0, 0, 150});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getClassName(), "ColorLayer");
    EXPECT_EQ(l->getContentSize(), Size(800, 600));
    EXPECT_EQ(l->getOpacity(), 150);
    EXPECT_EQ(l->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(l->getColor4B(), (Color4B{0, 0, 0, 150}));
    // Placed like a layer: the position is its lower-left corner.
    EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
    l->setPosition(10, 20);
    // Since the anchor is ignored, the box begins at the position itself and is not shifted by
    // half of 800 x 600.
    EXPECT_EQ(l->getBoundingBox(), engine::Rect(10, 20, 800, 600));
}

TEST_F(ColorLayerTest, GivenSizeAndColourChanges) {
    ColorLayer* l = ColorLayer::create(Color4B{255, 0, 0, 255}, 120, 40);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(120, 40));
    l->setColor({1, 2, 3});
    l->setOpacity(7);
    EXPECT_EQ(l->getColor4B(), (Color4B{1, 2, 3, 7}));
    engine::LogCapture cap;
    // A negative width is refused with null and one log line. The capture starts after the valid
    // calls, so it counts this failure alone.
    EXPECT_EQ(ColorLayer::create(Color4B{}, -1, 40), nullptr);
    EXPECT_EQ(cap.lines().size(), 1u);
}

} // namespace
