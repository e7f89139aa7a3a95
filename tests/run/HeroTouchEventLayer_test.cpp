/*
 * Sends touches through the director into a running game scene and reads back the heights of the
 * hero, a pet and a bullet to pin down how a drag steers them. The fixture starts the run, pauses
 * it and sets the three at known heights; a test then sets the two frenzy flags, touches, and
 * compares. Steps are measured between successive touch samples, so the order of the touch calls
 * in a test matters. The last test lifts the pause to check that the HUD's buttons and the layer
 * share a touch.
 */
#include "run/HeroTouchEventLayer.h"

#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/Pet.h"
#include "engine/ui/UiHelper.h"
#include "engine/ui/Widget.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;
using engine::TouchPhase;

// A competition run with pet 1 along and one bullet in the container, held by
// a scene pause so that only the touches below move anything.
class HeroTouchEventLayerTest : public RunTest {
protected:
    GameScene* scene = nullptr;
    Hero* hero = nullptr;
    Pet* pet = nullptr;
    engine::Node* bullet = nullptr;

    void SetUp() override {
        RunTest::SetUp();
        // The base set-up has just filled the slots with -1, so the pet is chosen after it and
        // before the run starts.
        Global::getInstance()->petSlot[0] = Pet1;
        scene = startRun(2, Match);
        frames(1);
        scene->setGameScenePause(true);
        Global* global = Global::getInstance();
        hero = global->hero;
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(global->pets.size(), 1u);
        pet = global->pets.at(0);
        ASSERT_NE(global->gameBullet, nullptr);
        // A bare node is enough, since only its height is ever compared.
        bullet = engine::Node::create();
        global->gameBullet->addChild(bullet);
        place(200, 150, 300);
    }

    HeroTouchEventLayer* layer() const {
        return dynamic_cast<HeroTouchEventLayer*>(scene->getChildByTag(GameScene::TagTouchLayer));
    }
    void place(float heroY, float petY, float bulletY) {
        hero->setPositionY(heroY);
        pet->setPositionY(petY);
        bullet->setPositionY(bulletY);
    }
    static void frenzy(bool crazy, bool arrived) {
        play()->setCrazyBlasting(crazy);
        play()->setArrivedLocation(arrived);
    }
    // Compares without tolerance; the whole-number heights used here are exact in a float.
    void expectAt(float heroY, float petY, float bulletY) const {
        EXPECT_EQ(hero->getPositionY(), heroY);
        EXPECT_EQ(pet->getPositionY(), petY);
        EXPECT_EQ(bullet->getPositionY(), bulletY);
    }
};

TEST_F(HeroTouchEventLayerTest, TheRunAddsItAtTagAndZFiveStartingAtTheOrigin) {
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->getLocalZOrder(), 5);
    // The tap at (400, 240) that skipped the intro has left no sample behind.
    EXPECT_EQ(layer()->getLastTouchLocation(), engine::Vec2(0, 0));
}

TEST_F(HeroTouchEventLayerTest, InTheFrenzyADragMovesHeroPetsAndBulletsTogether) {
    frenzy(true, true);
    touch(TouchPhase::Began, {300, 200});
    EXPECT_EQ(layer()->getLastTouchLocation(), engine::Vec2(300, 200));
    touch(TouchPhase::Moved, {300, 230});
    expectAt(230, 180, 330);
    touch(TouchPhase::Moved, {300, 190});
    // The step runs from the previous sample, not from the start of the touch: 190 - 230 = -40, so
    // the hero goes from 230 to 190.
    expectAt(190, 140, 290);
    EXPECT_EQ(layer()->getLastTouchLocation(), engine::Vec2(300, 190));
    touch(TouchPhase::Ended, {300, 100});
    expectAt(190, 140, 290);
}

TEST_F(HeroTouchEventLayerTest, NothingMovesOutsideTheFrenzyOrBeforeTheHeroHasArrived) {
    const struct {
        bool crazy;
        bool arrived;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    // The one pair left out, both flags true, is the one that steers.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crazy << c.arrived);
        frenzy(c.crazy, c.arrived);
        touch(TouchPhase::Began, {300, 200});
        touch(TouchPhase::Moved, {300, 260});
        expectAt(200, 150, 300);
        // The sample is kept all the same.
        EXPECT_EQ(layer()->getLastTouchLocation(), engine::Vec2(300, 260));
        touch(TouchPhase::Ended, {300, 260});
    }
}

TEST_F(HeroTouchEventLayerTest, ADragGoingOnIntoTheFrenzyMovesByTheLastSampleOnly) {
    frenzy(true, false);
    touch(TouchPhase::Began, {300, 200});
    touch(TouchPhase::Moved, {300, 260});
    frenzy(true, true);
    touch(TouchPhase::Moved, {300, 270});
    // 270 - 260 gives 10. Counting from the start of the touch would give 70 and put the hero at
    // 270.
    expectAt(210, 160, 310);
}

TEST_F(HeroTouchEventLayerTest, TheHeroStaysBetweenAThirdOfTheHeightAndTheTopOrNothingMoves) {
    frenzy(true, true);
    // Screen height 480: the hero's new y must lie in [160, 480].
    const struct {
        float from;
        float dy;
        bool moves;
    } cases[] = {
        {200, -40, true},  {200, -41, false}, {170, -20, false}, {460, 20, true},
        {460, 21, false},  {300, 180, true},  {300, 181, false}, {159, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.dy);
        // A case that moved has shifted all three, so each starts from fresh heights.
        place(c.from, 150, 300);
        touch(TouchPhase::Began, {300, 100});
        touch(TouchPhase::Moved, {300, 100 + c.dy});
        if (c.moves) {
            expectAt(c.from + c.dy, 150 + c.dy, 300 + c.dy);
        } else {
            expectAt(c.from, 150, 300);
        }
        touch(TouchPhase::Ended, {300, 100 + c.dy});
    }
}

TEST_F(HeroTouchEventLayerTest, SidewaysMovesNothingAndACancelledTouchEndsQuietly) {
    frenzy(true, true);
    const float heroX = hero->getPositionX();
    touch(TouchPhase::Began, {100, 200});
    touch(TouchPhase::Moved, {600, 200});
    expectAt(200, 150, 300);
    EXPECT_EQ(hero->getPositionX(), heroX);
    // The hero would land at 250, within the limits, so it is the cancel itself that must not
    // steer.
    touch(TouchPhase::Cancelled, {600, 250});
    expectAt(200, 150, 300);
    // A move after the cancel belongs to no touch.
    touch(TouchPhase::Moved, {600, 300});
    expectAt(200, 150, 300);
}

// Gives the middle of a node in world space, the point at which the tests touch a button.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

TEST_F(HeroTouchEventLayerTest, TheHudsButtonsStillGetTheTouchesUnderIt) {
    // The set-up's pause has to go first, or the check for a paused game at the end would hold
    // without the button. No frame runs afterwards, so the heights stay as placed.
    scene->setGameScenePause(false);
    auto* hud = dynamic_cast<GameUiLayer*>(scene->getChildByTag(GameScene::TagGameUi));
    ASSERT_NE(hud, nullptr);
    engine::Node* down = engine::ui::UiHelper::findWidgetByName(hud, "Button_down");
    engine::Node* pause = engine::ui::UiHelper::findWidgetByName(hud, "Button_pause");
    ASSERT_NE(down, nullptr);
    ASSERT_NE(pause, nullptr);
    // In the frenzy the slide button only lets go of the slide, and a drag
    // that starts on it steers at the same time.
    frenzy(true, true);
    // Crouching beforehand makes the button's release visible.
    hero->setHeroCrouch(true);
    const engine::Vec2 at = centreOf(down);
    touch(TouchPhase::Began, at);
    EXPECT_FALSE(hero->getHeroCrouch());
    EXPECT_EQ(layer()->getLastTouchLocation(), at);
    touch(TouchPhase::Moved, {at.x, at.y + 30});
    expectAt(230, 180, 330);
    touch(TouchPhase::Ended, {at.x, at.y + 30});
    // After it the pause button pauses as ever.
    frenzy(false, false);
    tap(centreOf(pause));
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_NE(hud->getChildByTag(GameUiLayer::TagPause), nullptr);
    // The layer samples this touch too, though the button acted on it and the frenzy is off.
    EXPECT_EQ(layer()->getLastTouchLocation(), centreOf(pause));
}

} // namespace
