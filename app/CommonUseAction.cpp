/*
 * Holds ready-made animations for menu nodes: trembles, slides, fades and loops. Most methods skip
 * a null node, set its starting state, build a list of steps and pass it to runSteps, which plays
 * the list once or repeats it. Callbacks travel as the last step, so they run after the motion and
 * depend on the node's actions not being stopped before then. Slides built from relative moves
 * take the node's current position as its resting place, so place the node first. In looping
 * motions the moves add up to zero, which keeps the node from drifting.
 */
#include "app/CommonUseAction.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

using Steps = std::vector<FiniteTimeAction*>;

// Squash and stretch: (x, y) scale pairs, 0.1 s each.
constexpr float kTremble[11][2] = {
    {1.2f, 0.8f},   {0.8f, 1.2f},   {1.15f, 0.85f}, {0.85f, 1.15f}, {1.1f, 0.9f}, {0.9f, 1.1f},
    {1.05f, 0.95f}, {0.95f, 1.05f}, {1.02f, 0.98f}, {0.99f, 1.01f}, {1.0f, 1.0f},
};
constexpr float kTrembleStep = 0.1f;
constexpr float kForeverPause = 2.0f;
// Off-screen distance of the slides.
constexpr float kSlide = 800.0f;

// Eleven steps of 0.1 s make 1.1 s. The scales are absolute and end at 1, so a node with another
// resting scale needs the version with a base.
Steps trembleSteps() {
    Steps steps;
    for (const auto& s : kTremble) steps.push_back(ScaleTo::create(kTrembleStep, s[0], s[1]));
    return steps;
}

// Follows the same pattern around a given scale. With base 2 the first pair is (2.4, 1.6) and then
// (1.6, 2.4), and the last step lands exactly on base.
Steps trembleSteps(float base) {
    Steps steps;
    for (float p : {0.20f, 0.15f, 0.10f, 0.05f}) {
        steps.push_back(ScaleTo::create(kTrembleStep, (1 + p) * base, (1 - p) * base));
        steps.push_back(ScaleTo::create(kTrembleStep, (1 - p) * base, (1 + p) * base));
    }
    steps.push_back(ScaleTo::create(kTrembleStep, 1.02f * base, 0.98f * base));
    steps.push_back(ScaleTo::create(kTrembleStep, 0.99f * base, 1.01f * base));
    steps.push_back(ScaleTo::create(kTrembleStep, base, base));
    return steps;
}

// Adds the callback as the last step; an empty callback adds nothing.
Steps& thenCall(Steps& steps, CommonUseAction::Callback callback) {
    // Returning the same list lets callers pass the result straight on to runSteps or Sequence.
    if (callback) steps.push_back(CallFunc::create(std::move(callback)));
    return steps;
}

void runSteps(Node* node, const Steps& steps, bool forever) {
    Sequence* sequence = Sequence::create(steps);
    // No sequence means no action: the node stays as the caller set it, and a callback in the
    // steps is not run.
    if (!sequence) return;
    if (forever) {
        node->runAction(RepeatForever::create(sequence));
    } else {
        node->runAction(sequence);
    }
}

Size visibleSize() { return Director::instance().getVisibleSize(); }

// Slide in over 0.25 s from `offset` away while fading in from 0 over 0.15 s.
void slideIn(Node* node, float offset) {
    if (!node) return;
    node->setOpacity(0);
    // The node jumps away and then moves back by the same amount: from x 400 with offset 800 it
    // starts at 1200 and ends at 400.
    node->setPosition(node->getPosition() + Vec2(offset, 0));
    node->runAction(Spawn::create(MoveBy::create(0.25f, Vec2(-offset, 0)), FadeTo::create(0.15f, 255)));
}

} // namespace

void CommonUseAction::buttonTrembleAction(Node* node, Callback callback) {
    if (!node) return;
    Steps steps = trembleSteps();
    runSteps(node, thenCall(steps, std::move(callback)), false);
}

void CommonUseAction::buttonTrembleActionForever(Node* node, bool forever) {
    if (!node) return;
    Steps steps = trembleSteps();
    // The pause is added just for the loop, making one round 1.1 s plus 2 s. A single run ends as
    // soon as the tremble does.
    if (forever) steps.push_back(DelayTime::create(kForeverPause));
    runSteps(node, steps, forever);
}

void CommonUseAction::buttonTrembleActionForever(Node* node, bool forever, float base) {
    if (!node) return;
    Steps steps = trembleSteps(base);
    if (forever) steps.push_back(DelayTime::create(kForeverPause));
    runSteps(node, steps, forever);
}

void CommonUseAction::windowTrembleAction(Node* node, Callback callback) {
    if (!node) return;
    // Starts tiny and transparent, so the window must not rely on a scale or opacity set earlier;
    // it ends at scale 1 and opacity 255.
    node->setScale(0.1f);
    node->setOpacity(0);
    Sequence* scales = Sequence::create(
        ScaleTo::create(0.15f, 1.0f), ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 0.9f),
        ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.1f, 1.03f),
        ScaleTo::create(0.1f, 0.97f), ScaleTo::create(0.1f, 1.02f), ScaleTo::create(0.06f, 0.98f),
        ScaleTo::create(0.06f, 1.01f), ScaleTo::create(0.06f, 0.99f), ScaleTo::create(0.06f, 1.0f));
    // The fade takes 0.6 s and the scaling 1.09 s. The spawn lasts as long as the longer of them,
    // so the callback comes after about 1.09 s.
    Steps steps{Spawn::create(FadeTo::create(0.6f, 255), scales)};
    runSteps(node, thenCall(steps, std::move(callback)), false);
}

void CommonUseAction::windowTrembleActionForever(Node* node, bool forever) {
    if (!node) return;
    node->setScale(0.1f);
    // A single run is a short pop: up to 1.1 in 0.2 s, then back to 1 in 0.15 s.
    if (!forever) {
        runSteps(node, {ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.15f, 1.0f)}, false);
        return;
    }
    // The small starting scale is set once, outside the loop. The first round grows from 0.1,
    // while later rounds begin at 1, where the first step is a 0.15 s hold.
    runSteps(node,
             {ScaleTo::create(0.15f, 1.0f), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 0.9f),
              ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.1f, 1.03f),
              ScaleTo::create(0.1f, 0.97f), ScaleTo::create(0.1f, 1.02f), ScaleTo::create(0.06f, 0.98f),
              ScaleTo::create(0.06f, 1.01f), ScaleTo::create(0.06f, 0.99f), ScaleTo::create(0.06f, 1.0f),
              DelayTime::create(kForeverPause)},
             true);
}

void CommonUseAction::closeWindowTrembleAction(Node* node, Callback callback) {
    if (!node) return;
    // The scale steps take 0.5 s, longer than the 0.3 s fade, so the callback finds the window
    // already transparent. The callback belongs to this node's actions and is lost if they are
    // stopped earlier.
    Steps scales{ScaleTo::create(0.1f, 1.05f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 0.01f),
                 DelayTime::create(0.2f)};
    node->runAction(Spawn::create(FadeTo::create(0.3f, 0), Sequence::create(thenCall(scales, std::move(callback)))));
}

void CommonUseAction::showWindowRadeAction(Node* a, Node* b, Node* c, Node* d, Node* e, Node* f) {
    // The first three nodes come in from the right and the last three from the left. Unused places
    // may be null.
    for (Node* n : {a, b, c}) slideIn(n, kSlide);
    for (Node* n : {d, e, f}) slideIn(n, -kSlide);
}

void CommonUseAction::closeWindowRadeAction(Node*, Node*, Node*, Node*, Node*, Node*, Node* runner,
                                            Callback callback) {
    // The six windows are not moved; the callback alone is run, as an action of runner. Without a
    // runner it is dropped.
    if (!runner || !callback) return;
    runner->runAction(CallFunc::create(std::move(callback)));
}

void CommonUseAction::showWindowTopAction(Node* node) {
    if (!node) return;
    const Size vs = visibleSize();
    // The node's earlier position is replaced: it starts at height 800 in the middle column and
    // ends at the centre of the visible area.
    node->setPosition(vs.width / 2, kSlide);
    node->runAction(MoveTo::create(0.2f, Vec2(vs.width / 2, vs.height / 2)));
}

void CommonUseAction::closeWindowTopAction(Node* node, Node* runner, Callback callback) {
    if (node) node->runAction(MoveBy::create(0.2f, Vec2(0, kSlide)));
    // The wait of 0.3 s outlasts the 0.2 s move, so the window is gone before the callback. It
    // runs on runner and thus works even when node is null; a null runner means no callback.
    if (!runner) return;
    Steps steps{DelayTime::create(0.3f)};
    runSteps(runner, thenCall(steps, std::move(callback)), false);
}

void CommonUseAction::showWindowTopTrembleAction(Node* node) {
    if (!node) return;
    const Size vs = visibleSize();
    node->setPosition(vs.width / 2, kSlide);
    // The node falls to 45 below the centre, tilted by 20 degrees, then rises 45 while
    // straightening. The later moves of 25 and 15 cancel out, so it rests at the centre.
    runSteps(node,
             {Spawn::create(MoveTo::create(1.0f / 3, Vec2(vs.width / 2, vs.height / 2 - 45)),
                            RotateBy::create(1.0f / 3, 20)),
              Spawn::create(MoveBy::create(0.15f, Vec2(0, 45)), RotateTo::create(0.24f, 0)),
              MoveBy::create(0.1f, Vec2(0, -25)), MoveBy::create(0.1f, Vec2(0, 25)),
              MoveBy::create(0.1f, Vec2(0, -15)), MoveBy::create(0.1f, Vec2(0, 15))},
             false);
}

void CommonUseAction::showWindowHuiTan(Node* node) {
    if (!node) return;
    // The moves add up to the start: 800 to the left, 850 to the right, 50 back. Changing one
    // distance means changing another.
    node->setPosition(node->getPosition() - Vec2(kSlide, 0));
    runSteps(node, {MoveBy::create(0.24f, Vec2(850, 0)), MoveBy::create(0.12f, Vec2(-50, 0))}, false);
}

void CommonUseAction::ShowWindowTopHuiTan(Node* node) {
    if (!node) return;
    // Raised by 180, lowered by 200, raised by 20: it overshoots by 20 and settles where it was.
    node->setPosition(node->getPosition() + Vec2(0, 180));
    runSteps(node, {MoveBy::create(0.3f, Vec2(0, -200)), MoveBy::create(0.2f, Vec2(0, 20))}, false);
}

void CommonUseAction::ShowNodeBottom(Node* node) {
    if (!node) return;
    node->setPosition(node->getPosition() - Vec2(0, 400));
    node->runAction(MoveBy::create(0.4f, Vec2(0, 400)));
}

void CommonUseAction::ShowWindowScale(Node*) {}

void CommonUseAction::TipTishi(Node* node) {
    if (!node) return;
    // Slides 600 to the left, stays 3 s and turns transparent before jumping back, so the return
    // is not seen and the tip can be shown again from the same place.
    runSteps(node,
             {Spawn::create(MoveBy::create(0.15f, Vec2(-600, 0)), FadeIn::create(0.1f)), DelayTime::create(3.0f),
              FadeOut::create(0), MoveBy::create(0, Vec2(600, 0))},
             false);
}

void CommonUseAction::UITishi(Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(0);
    // About 1.7 s in total. The node ends transparent but still marked visible.
    runSteps(node, {FadeIn::create(0.075f), DelayTime::create(0.9f), FadeOut::create(0.72f)}, false);
}

void CommonUseAction::PropaddAction(Node* node) {
    if (!node) return;
    node->setVisible(true);
    // Rises 150 and fades out, then returns at once while transparent, ready for the next use.
    runSteps(node,
             {FadeIn::create(0), MoveBy::create(0.3f, Vec2(0, 150)), FadeOut::create(0.1f),
              MoveBy::create(0, Vec2(0, -150))},
             false);
}

void CommonUseAction::downAction(Node* node) {
    if (!node) return;
    node->setVisible(true);
    runSteps(node, {FadeIn::create(0), FadeOut::create(0.5f)}, false);
}

void CommonUseAction::Scale(Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(0);
    // The node comes to rest at twice its natural size, after a brief peak of 2.2.
    runSteps(node, {ScaleTo::create(0, 0), ScaleTo::create(0.1f, 2.2f), ScaleTo::create(0.2f, 2.0f)}, false);
}

void CommonUseAction::buttonVagueAction(Node* node, bool forever) {
    if (!node) return;
    // One round takes 5.4 s and ends at opacity 250, so a single run leaves the node slightly
    // short of opaque.
    runSteps(node,
             {FadeTo::create(1.2f, 222), FadeTo::create(0.6f, 122), FadeTo::create(0.6f, 255), DelayTime::create(0.6f),
              FadeTo::create(0.6f, 150), FadeTo::create(0.6f, 232), FadeTo::create(0.6f, 250),
              DelayTime::create(0.6f)},
             forever);
}

void CommonUseAction::jiantoueffect(Node* left, Node* right) {
    // The arrows drift 30 points apart while fading. Each one is brought back in zero time before
    // the next round; without that, the loop would carry it further out every 0.8 s.
    const std::pair<Node*, float> arrows[] = {{left, -30.0f}, {right, 30.0f}};
    for (const auto& [node, dx] : arrows) {
        if (!node) continue;
        runSteps(node,
                 {Spawn::create(MoveBy::create(0.6f, Vec2(dx, 0)), FadeOut::create(0.6f)), DelayTime::create(0.2f),
                  Spawn::create(MoveBy::create(0, Vec2(-dx, 0)), FadeIn::create(0))},
                 true);
    }
}

void CommonUseAction::jiantouAction(Node* node) {
    if (!node) return;
    // Down 50 and up 50 cancel out, so the loop can run for any time without moving the arrow
    // away.
    runSteps(node,
             {MoveBy::create(0.24f, Vec2(0, -50)), DelayTime::create(0.1f), MoveBy::create(6.0f / 23, Vec2(0, 50))},
             true);
}

void CommonUseAction::bossfudong(Node* node) {
    if (!node) return;
    runSteps(node,
             {MoveBy::create(6.0f / 23, Vec2(0, 20)), MoveBy::create(0.24f, Vec2(0, -20)), DelayTime::create(0.1f)},
             true);
}

void CommonUseAction::RadeAction(Node* node) {
    if (!node) return;
    // Pulses between opacity 150 and 255, so the node never disappears completely.
    runSteps(node, {FadeTo::create(0.6f, 150), FadeTo::create(6.0f / 13, 255), DelayTime::create(0.2f)}, true);
}

void CommonUseAction::Rotateeffect(Node* node, bool forever) {
    if (!node) return;
    // The turn is relative, so a full circle every 5 s joins the next without a jump. Without
    // forever it is a single turn.
    runSteps(node, {RotateBy::create(5.0f, 360)}, forever);
}
