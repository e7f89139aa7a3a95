/*
 * Feeds percentages to a loading bar and compares the value it keeps with the part of the image it
 * shows, then checks what remains after a failed load.
 */
#include "engine/ui/LoadingBar.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LoadingBarTest : public uitest::UiTest {};

TEST_F(LoadingBarTest, PercentIsKeptAsGivenAndOnlyTheShownPartIsClamped) {
    LoadingBar* bar = LoadingBar::create("sample/ui/bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(300, 20));
    EXPECT_EQ(bar->getPercent(), 100);
    // The bar is 300 wide, so 40 percent shows 120. Filling from the right, that part starts at
    // 300 - 120 = 180, and an empty bar is a rectangle of no width at x 300.
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        float shown;
        Rect rect;
    } cases[] = {
        {40, LoadingBar::Direction::Left, 40, {0, 0, 120, 20}},
        {40, LoadingBar::Direction::Right, 40, {180, 0, 120, 20}},
        {-20, LoadingBar::Direction::Left, 0, {0, 0, 0, 20}},
        {-0.01f, LoadingBar::Direction::Right, 0, {300, 0, 0, 20}},
        {150, LoadingBar::Direction::Left, 100, {0, 0, 300, 20}},
        {100.5f, LoadingBar::Direction::Right, 100, {0, 0, 300, 20}},
    };
    for (const Case& c : cases) {
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        // The getter returns even -20 or 150 unchanged; the limits 0 and 100 apply to the shown
        // part.
        EXPECT_EQ(bar->getPercent(), c.percent);
        EXPECT_EQ(bar->getShownPercent(), c.shown);
        EXPECT_EQ(bar->getShownRect(), c.rect) << c.percent;
    }
}

TEST_F(LoadingBarTest, MissingImageKeepsTheGivenSizeAndLogsOneLine) {
    LogCapture capture;
    LoadingBar* bar = LoadingBar::create();
    bar->setName("ProgressBar_1");
    bar->setContentSize({200, 10});
    EXPECT_FALSE(bar->loadTexture("no/such/bar.png"));
    EXPECT_EQ(bar->getContentSize(), Size(200, 10));
    // The bar remembers the requested name although the load failed.
    EXPECT_EQ(bar->getImage(), "no/such/bar.png");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "LoadingBar \"ProgressBar_1\": image \"no/such/bar.png\" not found");
}

} // namespace
