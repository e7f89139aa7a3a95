// The same script must end in the same state, with the same calls in the same
// order, however the second is cut into frames.

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using actiontest::Calls;

namespace {

// What one run is judged by, copied out of the nodes because the next play() resets the director.
struct Outcome {
    Vec2 posA, posB;
    float scaleA = 0, rotationA = 0;
    uint8_t opacityA = 0, opacityB = 0;
    Color3B colorA;
    Calls callsA, callsB, callsForever;
};

class ScriptTest : public actiontest::ActionTest {
protected:
    // The list is held by reference and must outlive every frame in which the action can run. The
    // name is kept as a bare pointer, which suits the string literals passed here.
    static CallFunc* note(Calls& calls, const char* name) {
        return CallFunc::create([&calls, name] { calls.push_back(name); });
    }

    Outcome play(const std::vector<double>& slices) {
        // Each run starts from a reset director and new nodes, so nothing carries over from the
        // slicing before.
        director().reset();
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(a);
        scene->addChild(b);
        Outcome out;
        // Timeline in seconds: a1 at 0.15, a2 at 0.20, a3 at 0.35, r at 0.39, 0.43 and 0.47, a4 at
        // 0.67, a5 at 0.77. All of it ends within the one second played.
        a->runAction(Sequence::create(
            MoveBy::create(0.15f, {30, 0}), note(out.callsA, "a1"),
            Spawn::create(ScaleTo::create(0.2f, 2), FadeTo::create(0.1f, 100),
                          Sequence::create(DelayTime::create(0.05f), note(out.callsA, "a2"))),
            note(out.callsA, "a3"), Repeat::create(Sequence::create(DelayTime::create(0.04f), note(out.callsA, "r")), 3),
            EaseSineInOut::create(MoveBy::create(0.1f, {0, 50})), JumpBy::create(0.1f, {10, 0}, 20, 2),
            note(out.callsA, "a4"), RotateTo::create(0.05f, 90), TintTo::create(0.05f, {10, 20, 30}),
            note(out.callsA, "a5")));
        // The move ends at 0.30, b1 falls at 0.33 and b2 at 0.53, after the fade.
        b->runAction(Spawn::create(MoveBy::create(0.3f, {0, -20}),
                                   Sequence::create(DelayTime::create(0.33f), note(out.callsB, "b1"),
                                                    FadeOut::create(0.2f), note(out.callsB, "b2"))));
        // The fifth round ends right at 1.0 s, so the count of five also checks that rounding does
        // not lose a round on the last frame.
        b->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), note(out.callsForever, "f"))));
        for (double dt : slices) director().mainLoop(dt);
        out.posA = a->getPosition();
        out.posB = b->getPosition();
        out.scaleA = a->getScale();
        out.rotationA = a->getRotation();
        out.opacityA = a->getOpacity();
        out.opacityB = b->getOpacity();
        out.colorA = a->getColor();
        return out;
    }
};

TEST_F(ScriptTest, SameEndStateAndCallOrderForAnySlicingOfTheSecond) {
    const std::vector<double> sixty(60, 1.0 / 60);
    const std::vector<double> seven(7, 1.0 / 7);
    // These add up to 1.0 too. The first frame alone passes a1 and a2, so several calls must run
    // in order within one frame.
    const std::vector<double> ragged{0.3, 0.001, 0.25, 0.05, 0.399};
    const Outcome ref = play(sixty);

    // The move gives 30 and the jump 10 in x. The jump lands at its starting height, so y keeps
    // only the eased 50.
    EXPECT_NEAR(ref.posA.x, 40.0f, 1e-4);
    EXPECT_NEAR(ref.posA.y, 50.0f, 1e-4);
    EXPECT_EQ(ref.posB, Vec2(0, -20));
    EXPECT_EQ(ref.scaleA, 2.0f);
    EXPECT_EQ(ref.rotationA, 90.0f);
    EXPECT_EQ(ref.opacityA, 100);
    EXPECT_EQ(ref.opacityB, 0);
    EXPECT_EQ(ref.colorA, (Color3B{10, 20, 30}));
    EXPECT_EQ(ref.callsA, (Calls{"a1", "a2", "a3", "r", "r", "r", "a4", "a5"}));
    EXPECT_EQ(ref.callsB, (Calls{"b1", "b2"}));
    EXPECT_EQ(ref.callsForever.size(), 5u);

    for (const auto* slices : {&seven, &ragged}) {
        const Outcome o = play(*slices);
        // The scale and rotation floats must match exactly, so an end value built up from rounded
        // steps would fail.
        EXPECT_EQ(o.posA, ref.posA) << slices->size() << " frames";
        EXPECT_EQ(o.posB, ref.posB) << slices->size() << " frames";
        EXPECT_EQ(o.scaleA, ref.scaleA) << slices->size() << " frames";
        EXPECT_EQ(o.rotationA, ref.rotationA) << slices->size() << " frames";
        EXPECT_EQ(o.opacityA, ref.opacityA) << slices->size() << " frames";
        EXPECT_EQ(o.opacityB, ref.opacityB) << slices->size() << " frames";
        EXPECT_EQ(o.colorA, ref.colorA) << slices->size() << " frames";
        EXPECT_EQ(o.callsA, ref.callsA) << slices->size() << " frames";
        EXPECT_EQ(o.callsB, ref.callsB) << slices->size() << " frames";
        EXPECT_EQ(o.callsForever, ref.callsForever) << slices->size() << " frames";
    }
}

} // namespace
