#include "hero/Box.h"

#include "engine/armature/Armature.h"
#include "tests/hero/HeroTestFixture.h"

namespace {

constexpr float kChestWidth = 80;
constexpr float kChestHeight = 60;

class BoxTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        for (float& c : Global::getInstance()->missionCount) c = 0;
    }

    // A chest on the scene, resumed as the play layer's first frame finds it.
    Box* makeBox() {
        Box* box = Box::createBox();
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        scene_->addChild(box, 9, 9);
        return box;
    }
    Box* chest() const { return dynamic_cast<Box*>(scene_->getChildByTag(9)); }
    static engine::Armature* grabEffect(Box* box) {
        return dynamic_cast<engine::Armature*>(box->getChildByTag(Box::kGrabEffectTag));
    }
    // Frames until the test holds, at most limit; the frames it took.
    template <class Pred>
    int framesUntil(Pred done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    static float grabbed() { return Global::getInstance()->missionCount[MissionGrabChests]; }
};

} // namespace

TEST_F(BoxTest, TheChestStartsAboveTheRightOfTheScreenFallingWithItsEffectHidden) {
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), engine::Vec2(580, 530));
    EXPECT_EQ(box->getBoxState(), Box::BoxStateFall);
    EXPECT_EQ(box->getVelocity(), engine::Vec2(0, 0));
    EXPECT_TRUE(box->getApproaching());
    EXPECT_FALSE(box->getRetreating());
    EXPECT_EQ(box->getRetreatsDone(), -1);
    EXPECT_EQ(box->getRetreatsAllowed(), 1);
    EXPECT_FALSE(box->getGrabbed());
    const engine::Rect hit = box->getBlockCollision();
    EXPECT_EQ(hit, engine::Rect(580, 530, kChestWidth, kChestHeight));
    ASSERT_NE(box->getBoxArmature(), nullptr);
    EXPECT_EQ(box->getBoxArmature()->getArmatureName(), "baoxiang");
    EXPECT_EQ(box->getBoxArmature()->getAnimation()->getCurrentMovementID(), "baoxiang");
    engine::Armature* effect = grabEffect(box);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getArmatureName(), "bossAttack");
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "zhuaBX");
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(effect->getPositionY(), kChestHeight / 2);
    EXPECT_EQ(effect->getLocalZOrder(), 1);
}

TEST_F(BoxTest, TheChestsAnimationFilesGoWithTheLastChest) {
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    scene_->removeChild(box);
    frame();
    EXPECT_EQ(engine::Armature::create("baoxiang"), nullptr);
    EXPECT_EQ(engine::Armature::create("bossAttack"), nullptr);
}

// The fall onto the ground and the drift toward the hero, walking and flying:
// gravity -6000 or -6500, 0.35 or 0.65625 points a frame.
TEST_F(BoxTest, FallsOntoTheGroundWhileDriftingAtTheHerosPace) {
    struct Case {
        int heroState;
        float gravity;
        float drift;
    };
    const Case cases[] = {{StateRun, -6000, 0.35f}, {StateFly, -6500, 0.65625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroState);
        play_.reset();
        scene_->removeAllChildren();
        layGround();
        play_.heroState = c.heroState;
        // Far behind: the chest never comes within 50 points of it.
        play_.heroBox = {-1000, 0, 1, 1};
        Box* box = makeBox();
        ASSERT_NE(box, nullptr);
        frame();
        EXPECT_FLOAT_EQ(box->getGravity(), c.gravity);
        EXPECT_NEAR(box->getPositionY(), 530 + c.gravity / 7200, 1e-3);
        EXPECT_NEAR(box->getVelocity().y, c.gravity / 60, 1e-3);
        EXPECT_NEAR(box->getPositionX(), 580 - c.drift, 1e-4);
        const int n = framesUntil([box] { return box->getBoxState() == Box::BoxStateRun; }, 120);
        EXPECT_EQ(box->getBoxState(), Box::BoxStateRun);
        EXPECT_FLOAT_EQ(box->getPositionY(), kGroundTop + 1);
        EXPECT_EQ(box->getVelocity().y, 0);
        EXPECT_NEAR(box->getPositionX(), 580 - c.drift * static_cast<float>(n + 1), 1e-2);
        frames(30);
        EXPECT_FLOAT_EQ(box->getPositionY(), kGroundTop + 1);
        EXPECT_EQ(box->getBoxState(), Box::BoxStateRun);
    }
}

// The whole approach with the hero at its home column (box 220 to 280) out
// of reach above: backs away when its box comes within 50 points (x below
// 330, frame 715), reaches 580 again on frame 798, backs away once more, and
// the third time stops once its box is at x 250 (943 frames from 580).
TEST_F(BoxTest, BacksAwayTwiceThenWaitsAtTwoHundredFifty) {
    layGround();
    play_.heroBox = {220, 300, 60, 90};
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    int frame1 = framesUntil([box] { return box->getRetreating(); }, 2000);
    EXPECT_EQ(frame1, 715);
    // The retreat's first 3 points come on the same frame.
    EXPECT_NEAR(box->getPositionX(), 580 - 0.35f * 715 + 3, 1e-2);
    EXPECT_EQ(box->getRetreatsDone(), -1);
    const int back1 = framesUntil([box] { return box->getApproaching(); }, 200);
    EXPECT_EQ(frame1 + back1, 798);
    EXPECT_EQ(box->getPositionX(), 580);
    EXPECT_EQ(box->getRetreatsDone(), 0);
    const int frame2 = framesUntil([box] { return box->getRetreating(); }, 2000);
    EXPECT_EQ(frame2, 715);
    const int back2 = framesUntil([box] { return box->getApproaching(); }, 200);
    EXPECT_EQ(back2, 83);
    EXPECT_EQ(box->getPositionX(), 580);
    EXPECT_EQ(box->getRetreatsDone(), 1);
    frames(943);
    EXPECT_NEAR(box->getPositionX(), 580 - 0.35f * 943, 1e-2);
    EXPECT_LE(box->getBlockCollision().origin.x, 250);
    const float waiting = box->getPositionX();
    frames(300);
    EXPECT_EQ(box->getPositionX(), waiting);
    EXPECT_FALSE(box->getRetreating());
    EXPECT_FALSE(box->getGrabbed());
    EXPECT_EQ(grabbed(), 0);
    EXPECT_EQ(play_.coinScore, 0);
}

// Touching it before the third approach only makes it back away.
TEST_F(BoxTest, ATouchDuringTheFirstApproachesGrabsNothing) {
    layGround();
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    for (int retreat = 0; retreat < 2; ++retreat) {
        SCOPED_TRACE(retreat);
        frames(30);
        play_.heroBox = box->getBlockCollision();
        frame();
        EXPECT_TRUE(box->getRetreating());
        EXPECT_FALSE(box->getGrabbed());
        play_.heroBox = {-1000, 0, 1, 1};
        framesUntil([box] { return box->getApproaching(); }, 200);
        EXPECT_EQ(box->getRetreatsDone(), retreat);
    }
    EXPECT_EQ(grabbed(), 0);
    EXPECT_EQ(play_.coinScore, 0);
    EXPECT_TRUE(play_.tips.empty());
}

// The grab pays once: chest count +1, 500 coin points, tip 9; the effect
// plays, and only when it ends is the chest taken away. A pause and resume
// while it plays grabs nothing again.
TEST_F(BoxTest, TheGrabPaysOnceAndTheChestGoesWhenItsEffectEnds) {
    layGround();
    play_.heroBox = {220, 300, 60, 90};
    play_.coinScore = 1200;
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    framesUntil([box] { return box->getRetreatsDone() == 1; }, 4000);
    frames(1000);
    ASSERT_LE(box->getBlockCollision().origin.x, 250);
    // The hero comes down onto it.
    play_.heroBox = {220, 81, 60, 90};
    frame();
    EXPECT_TRUE(box->getGrabbed());
    EXPECT_EQ(grabbed(), 1);
    EXPECT_EQ(play_.coinScore, 1700);
    EXPECT_EQ(play_.tips, std::vector<int>{9});
    engine::Armature* effect = grabEffect(box);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "zhuaBX");
    const engine::Vec2 at = box->getPosition();
    frames(10);
    box->setBoxPause(true);
    frames(5);
    box->setBoxPause(false);
    frames(5);
    EXPECT_EQ(box->getPosition(), at);
    EXPECT_EQ(grabbed(), 1);
    EXPECT_EQ(play_.coinScore, 1700);
    EXPECT_EQ(chest(), box);
    // The 30-frame effect has run 20 frames: the pause does not hold it.
    frames(9);
    EXPECT_EQ(chest(), box);
    frame();
    EXPECT_EQ(chest(), nullptr);
    EXPECT_EQ(grabbed(), 1);
    EXPECT_EQ(play_.coinScore, 1700);
    EXPECT_EQ(play_.tips.size(), 1u);
}

// In the last approach a chest pushed off the left of the screen counts as grabbed.
TEST_F(BoxTest, AChestLeftOfTheScreenInItsLastApproachIsGrabbed) {
    layGround();
    play_.heroBox = {220, 300, 60, 90};
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    framesUntil([box] { return box->getRetreatsDone() == 1; }, 4000);
    box->setPositionX(0);
    frame();
    EXPECT_FALSE(box->getGrabbed());
    box->setPositionX(-1);
    frame();
    EXPECT_TRUE(box->getGrabbed());
    EXPECT_EQ(grabbed(), 1);
}

// At the map end it moves right 5 points a frame and nothing else: no fall,
// no approach, no grab, so it leaves the screen counting nothing.
TEST_F(BoxTest, AtTheMapEndTheChestLeavesToTheRight) {
    layGround();
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    frames(5);
    const engine::Vec2 at = box->getPosition();
    play_.mapEnd = true;
    play_.heroBox = box->getBlockCollision();
    frames(60);
    EXPECT_FLOAT_EQ(box->getPositionX(), at.x + 300);
    EXPECT_EQ(box->getPositionY(), at.y);
    EXPECT_TRUE(box->getApproaching());
    EXPECT_FALSE(box->getGrabbed());
    EXPECT_EQ(grabbed(), 0);
}

TEST_F(BoxTest, APauseHoldsTheChestAndAResumeGoesOn) {
    layGround();
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    frames(3);
    box->setBoxPause(true);
    const engine::Vec2 at = box->getPosition();
    frames(20);
    EXPECT_EQ(box->getPosition(), at);
    EXPECT_TRUE(box->getBoxArmature()->getAnimation()->isPaused());
    box->setBoxPause(false);
    frame();
    EXPECT_LT(box->getPositionY(), at.y);
    EXPECT_LT(box->getPositionX(), at.x);
    EXPECT_FALSE(box->getBoxArmature()->getAnimation()->isPaused());
}

// A gap under the chest makes it jump at 900 points/s; its rise then follows
// vy dt + g dt^2 / 2.
TEST_F(BoxTest, AGapUnderTheChestMakesItJump) {
    writeMap("{1,1,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Box* box = makeBox();
    ASSERT_NE(box, nullptr);
    play_.force = 0;
    // Over the hole that starts at course x 256.
    play_.offset = 70;
    box->setPosition(200, kGroundTop + 1);
    box->setBoxState(Box::BoxStateRun);
    frame();
    EXPECT_EQ(box->getBoxState(), Box::BoxStateJump);
    EXPECT_EQ(box->getVelocity().y, 900);
    frame();
    EXPECT_NEAR(box->getPositionY(), kGroundTop + 1 + 15 - 6000.0f / 7200, 1e-3);
    EXPECT_NEAR(box->getVelocity().y, 800, 1e-3);
}
