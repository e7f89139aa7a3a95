/*
 * Sends taps to a check box and records its touch events and its selection events in one list, so
 * that their order relative to each other is checked too.
 */
#include "engine/ui/CheckBox.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class CheckBoxTest : public uitest::UiTest {};

TEST_F(CheckBoxTest, TapTogglesAfterTheTouchEndAndReleaseOutsideDoesNot) {
    CheckBox* box = CheckBox::create("sample/ui/check_bg.png", "sample/ui/check_cross.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(40, 40));
    box->setName("CheckBox_music");
    place(box, 100, 100, 40, 40);
    std::vector<std::string> events;
    box->addTouchEventListener([&](Widget*, TouchEventType t) { events.push_back(uitest::name(t)); });
    box->addEventListener([&](CheckBox* sender, CheckBoxEventType t) {
        events.push_back(t == CheckBoxEventType::Selected ? "Selected" : "Unselected");
        EXPECT_EQ(sender->isSelected(), t == CheckBoxEventType::Selected);
    });

    tap(110, 110);
    EXPECT_TRUE(box->isSelected());
    // Both taps lie 10 units from (100, 100), inside the 40 x 40 box.
    tap(90, 90);
    EXPECT_FALSE(box->isSelected());
    // The finger goes down inside and lifts outside, which gives Cancelled and leaves the
    // selection alone.
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_FALSE(box->isSelected());
    // Setting the selection from code fires no event: the expected list ends with Cancelled.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(events, (std::vector<std::string>{"Began", "Ended", "Selected", "Began", "Ended", "Unselected",
                                                "Began", "Cancelled"}));
}

} // namespace
