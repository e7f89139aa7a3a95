#include "engine/armature/Bone.h"

#include "ArmatureTestSupport.h"

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

using namespace armaturetest;
using engine::Armature;
using engine::Bone;
using engine::LogCapture;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

class BoneTest : public ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        loadTesterAndRunScene();
    }
};

TEST_F(BoneTest, BoxesFollowTheCurrentMovement) {
    // body (-30, 0, 60, 100) everywhere; the arm moves up during "jump".
    struct Case {
        const char* movement;  // "" for none played yet
        Rect arm;
        const char* armDisplay;
        Size content;
    };
    const Case cases[] = {
        {"", Rect(10, 40, 40, 20), "t_arm.png", Size(80, 100)},
        {"jump", Rect(20, 80, 40, 20), "t_arm_up.png", Size(90, 100)},
        {"walk", Rect(10, 40, 40, 20), "t_arm.png", Size(80, 100)},
    };
    Armature* a = addTester(Vec2(100, 50));
    Bone* body = a->getBone("body");
    Bone* arm = a->getBone("arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getName(), "arm");
    EXPECT_EQ(arm->getArmature(), a);
    EXPECT_EQ(a->getBones().size(), 2u);
    for (const Case& c : cases) {
        if (*c.movement) a->getAnimation()->play(c.movement);
        EXPECT_EQ(arm->getBoundingBox(), c.arm) << c.movement;
        EXPECT_EQ(arm->getDisplayImage(), c.armDisplay) << c.movement;
        EXPECT_EQ(body->getBoundingBox(), Rect(-30, 0, 60, 100)) << c.movement;
        EXPECT_EQ(a->getContentSize(), c.content) << c.movement;
        EXPECT_EQ(a->getBonesRect(), Rect(-30, 0, c.content.width, c.content.height)) << c.movement;
        // The armature's origin stays at its position however the union changes.
        EXPECT_EQ(a->getBoundingBox(), Rect(70, 50, c.content.width, c.content.height)) << c.movement;
        expectRectNear(a->getBoneBoxInParent("body"), Rect(70, 50, 60, 100), c.movement);
    }
}

TEST_F(BoneTest, BoxesInParentSpaceFollowPositionScaleFlipRotationAndAnchor) {
    struct Case {
        const char* what;
        Vec2 position;
        float scaleX, scaleY, rotation;
        bool anchorAtCorner;
        Rect arm;   // arm (10, 40, 40, 20) in the parent
        Rect body;  // body (-30, 0, 60, 100) in the parent
    };
    const Case cases[] = {
        {"moved", {100, 50}, 1, 1, 0, false, Rect(110, 90, 40, 20), Rect(70, 50, 60, 100)},
        {"half size", {100, 50}, 0.5f, 0.5f, 0, false, Rect(105, 70, 20, 10), Rect(85, 50, 30, 50)},
        {"flipped", {100, 50}, -1, 1, 0, false, Rect(50, 90, 40, 20), Rect(70, 50, 60, 100)},
        {"flipped, double", {100, 50}, -2, 2, 0, false, Rect(0, 130, 80, 40), Rect(40, 50, 120, 200)},
        {"upside down", {100, 50}, 1, -1, 0, false, Rect(110, -10, 40, 20), Rect(70, -50, 60, 100)},
        {"turned 90 clockwise", {100, 50}, 1, 1, 90, false, Rect(140, 0, 20, 40), Rect(100, 20, 100, 60)},
        // Anchor (0, 0): the union's lower-left corner (-30, 0) sits at the position.
        {"anchor at corner", {100, 50}, 1, 1, 0, true, Rect(140, 90, 40, 20), Rect(100, 50, 60, 100)},
    };
    for (const Case& c : cases) {
        Armature* a = addTester(c.position);
        a->setScale(c.scaleX, c.scaleY);
        a->setRotation(c.rotation);
        if (c.anchorAtCorner) a->setAnchorPoint(Vec2(0, 0));
        expectRectNear(a->getBoneBoxInParent("arm"), c.arm, c.what);
        expectRectNear(a->getBone("arm")->getBoxInArmatureParent(), c.arm, c.what);
        expectRectNear(a->getBoneBoxInParent("body"), c.body, c.what);
        a->removeFromParent();
    }
}

TEST_F(BoneTest, CustomAnchorStaysWhenTheUnionChanges) {
    Armature* a = addTester(Vec2(100, 50));
    a->setAnchorPoint(Vec2(0, 0));
    a->getAnimation()->play("jump");
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0, 0));
    // The union still starts at (-30, 0), so the corner stays at the position.
    expectRectNear(a->getBoneBoxInParent("arm"), Rect(150, 130, 40, 20), "jump");
}

TEST_F(BoneTest, ChangeDisplayTakesTheFramesSizeAroundTheSameCentre) {
    Armature* a = addTester(Vec2(100, 50));
    Bone* arm = a->getBone("arm");
    LogCapture logs;
    EXPECT_TRUE(arm->changeDisplayWithName("t_big.png"));
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_TRUE(arm->hasChangedDisplay());
    EXPECT_EQ(arm->getDisplayImage(), "t_big.png");
    // The arm's centre (30, 50) keeps; the frame is 50 x 50.
    EXPECT_EQ(arm->getBoundingBox(), Rect(5, 25, 50, 50));
    EXPECT_EQ(a->getContentSize(), Size(85, 100));
    expectRectNear(a->getBoneBoxInParent("arm"), Rect(105, 75, 50, 50), "changed");

    // The change holds across movements until it is reset.
    a->getAnimation()->play("jump");
    EXPECT_EQ(arm->getBoundingBox(), Rect(5, 25, 50, 50));
    arm->resetDisplay();
    EXPECT_FALSE(arm->hasChangedDisplay());
    EXPECT_EQ(arm->getBoundingBox(), Rect(20, 80, 40, 20));
    EXPECT_EQ(arm->getDisplayImage(), "t_arm_up.png");
    EXPECT_EQ(a->getContentSize(), Size(90, 100));
}

TEST_F(BoneTest, ChangeDisplayToACachedTextureTakesItsSize) {
    writePng(dir_ / "badge.png", 30, 10);
    ASSERT_NE(engine::TextureCache::instance().addImage(file("badge.png")), nullptr);
    Bone* body = addTester()->getBone("body");
    EXPECT_TRUE(body->changeDisplayWithName(file("badge.png")));
    EXPECT_EQ(body->getBoundingBox(), Rect(-15, 45, 30, 10));
}

TEST_F(BoneTest, ChangeDisplayToAnUnknownImageKeepsTheBox) {
    Bone* arm = addTester()->getBone("arm");
    LogCapture logs;
    EXPECT_FALSE(arm->changeDisplayWithName("missing.png"));
    auto lines = logs.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing.png"), std::string::npos);
    EXPECT_EQ(arm->getDisplayImage(), "missing.png");
    EXPECT_EQ(arm->getBoundingBox(), Rect(10, 40, 40, 20));
}

TEST_F(BoneTest, UnknownBoneGivesNullOrAnEmptyBoxAndOneLine) {
    Armature* a = addTester();
    struct Case {
        std::function<bool()> call;
    };
    const Case cases[] = {
        {[&] { return a->getBone("tail") == nullptr; }},
        {[&] { return a->getBoneBoxInParent("tail") == Rect(); }},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_TRUE(c.call());
        auto lines = logs.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("no bone 'tail'"), std::string::npos) << lines[0];
    }
}

TEST_F(BoneTest, FrameEventsHandTheEventsBone) {
    Armature* a = addTester();
    std::vector<Bone*> bones;
    a->getAnimation()->setFrameEventCallback([&](Bone* bone, const std::string&, int, int) { bones.push_back(bone); });
    a->getAnimation()->play("walk");
    frames(10);
    EXPECT_EQ(bones, (std::vector<Bone*>{a->getBone("body"), a->getBone("arm")}));
}

TEST_F(BoneTest, BoneHeldPastItsArmatureStillAnswers) {
    RefPtr<Bone> arm;
    {
        Armature* a = addTester(Vec2(100, 50));
        arm = a->getBone("arm");
        a->removeFromParent();
    }
    frame();
    EXPECT_EQ(arm->getArmature(), nullptr);
    EXPECT_EQ(arm->getName(), "arm");
    EXPECT_EQ(arm->getBoxInArmatureParent(), Rect(10, 40, 40, 20));
}

} // namespace
