/*
 * Steps Blink frame by frame and checks on which frames the node is hidden, and that its starting
 * visibility comes back however the blink ends: run out, stopped midway, or followed by more
 * actions in a sequence.
 */
#include "engine/action/Blink.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class BlinkTest : public actiontest::ActionTest {};

TEST_F(BlinkTest, HidesForTheFirstHalfOfEachBlinkThenRestores) {
    node_->runAction(Blink::create(1, 3));  // blinks of 20 frames: 10 hidden, 10 shown
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Samples frames 3, 8, 13 and 18 of each 20, clear of the switches, so one blink reads
        // --vv.
        if (i % 5 == 2) seen += node_->isVisible() ? 'v' : '-';
    }
    EXPECT_EQ(seen, "--vv--vv--vv");
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(BlinkTest, StoppingRestoresTheVisibilityItStartedWith) {
    struct Case {
        bool visible;
        int frames;
    };
    // 5 frames fall in the hidden half and 15 in the shown half; {false, 15} stops while a node
    // that began hidden is being shown.
    const Case cases[] = {{true, 5}, {true, 15}, {false, 5}, {false, 15}};
    for (const Case& c : cases) {
        node_->setVisible(c.visible);
        Action* blink = node_->runAction(Blink::create(1, 3));
        frames(c.frames);
        node_->stopAction(blink);
        EXPECT_EQ(node_->isVisible(), c.visible) << c.visible << " after " << c.frames;
        // And when it runs to its end.
        node_->runAction(Blink::create(0.5f, 2));
        frames(30);
        EXPECT_EQ(node_->isVisible(), c.visible) << c.visible;
    }
}

TEST_F(BlinkTest, RestoresInsideASequenceBeforeWhatFollows) {
    node_->runAction(Sequence::create(Blink::create(0.5f, 2), DelayTime::create(0.1f), Hide::create()));
    frames(30);
    EXPECT_TRUE(node_->isVisible());
    frames(6);
    EXPECT_FALSE(node_->isVisible());
}

} // namespace
