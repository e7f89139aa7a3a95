/*
 * Checks the ranking screen's two boards: the level board, on which it opens, and the competition
 * board behind Button_zhengba. Tests fill the profile directly or through a loopback reply, open a
 * new screen with showBoard and read its rows through children found by name. Slots 0 to 5 of the
 * profile's board arrays feed the competition board and slots 6 to 11 the level board. The level
 * rows are drawn as the screen opens, so the profile must be filled before showBoard is called.
 */
#include "online/RankingLayer.h"

#include "app/GameTypes.h"
#include "app/ResourceTables.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "tests/online/OnlineScreenTestFixture.h"

namespace {

using engine::ui::UiHelper;

// A prefix with a number after it ("n3").
std::string numbered(const char* prefix, int n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

class RankingLayerTest : public onlinetest::OnlineScreenTest {
protected:
    // Starts from a reset director, so table tests can call it once for each row; boards and hubs
    // from earlier calls must not be used afterwards. The view number is also the tag under which
    // the hub keeps the screen, which is how the board is found.
    RankingLayer* showBoard(int view = ViewRankingFromTitle) {
        engine::Director::instance().reset();
        hub_ = runHub(true);
        hub_->ShowView(view);
        frames(1);
        auto* board = dynamic_cast<RankingLayer*>(hub_->getChildByTag(view));
        EXPECT_NE(board, nullptr);
        return board;
    }

    static engine::Node* at(engine::Node* row, const char* name) { return UiHelper::findWidgetByName(row, name); }
    // A missing node counts as not shown. Only the node's own flag is read, so a visible child of
    // a hidden parent still counts as shown.
    static bool shown(engine::Node* node) { return node && node->isVisible(); }

    static std::string text(engine::Node* row, const char* name) {
        engine::Node* node = at(row, name);
        if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
        if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
        return "<none>";
    }

    // Rows, as a string of row numbers, whose child of that name shows.
    static std::string rowsShowing(RankingLayer* board, const char* name) {
        // One digit for each row, so rows 3, 4 and 5 give "345" and no rows give an empty string.
        // This stays readable only while the row numbers have a single digit.
        std::string out;
        for (int row = 0; row < RankingLayer::RowCount; ++row) {
            if (shown(at(board->getRow(row), name))) out += std::to_string(row);
        }
        return out;
    }

    // Gives the index of the one visible avatar, -1 if there is none, or 99 if several show at
    // once, so that overlapping avatars can't pass for a valid face.
    static int faceShown(engine::Node* row) {
        engine::Node* holder = at(row, "Image_Photo");
        int face = -1;
        for (int i = 0; i < AvatarImageNum; ++i) {
            if (shown(at(holder, avatarImageNames[i]))) face = face == -1 ? i : 99;
        }
        return face;
    }

    StartSceneNEW* hub_ = nullptr;
};

TEST_F(RankingLayerTest, TheCompetitionBoardMarksThePlayersRowAndDimsTheOthersBelowTheTopThree) {
    // Inside the top six the player's row is the place minus one: place 4 marks row 3 and dims 4
    // and 5. Beyond it the layout flag decides, so place 20 without the flag marks row 4 and place
    // 9 with it marks row 5. Places of 0 and below mark and dim nothing.
    struct Row {
        int myMatchRank;
        bool matchBoardLayout;
        const char* own;
        const char* gray;
    } rows[] = {
        {1, false, "0", "345"},  {2, false, "1", "345"}, {3, false, "2", "345"}, {4, false, "3", "45"},
        {5, false, "4", "35"},   {6, false, "5", "34"},  {20, false, "4", "35"}, {9, true, "5", "34"},
        {0, false, "", ""},      {-2, false, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.myMatchRank);
        profile()->myMatchRank = row.myMatchRank;
        profile()->matchBoardLayout = row.matchBoardLayout;
        // Values from 40 up can't be confused with the 0 to 5 that the level board's slots start
        // with.
        for (int slot = 0; slot < 6; ++slot) profile()->boardRank[slot] = 40 + slot;
        RankingLayer* board = showBoard();
        ASSERT_NE(board, nullptr);
        board->buttonEvent("Button_zhengba");
        EXPECT_EQ(board->getTab(), RankingLayer::TabMatch);
        EXPECT_EQ(rowsShowing(board, "Image_own"), row.own);
        EXPECT_EQ(rowsShowing(board, "Image_gray"), row.gray);
        EXPECT_EQ(rowsShowing(board, "Image_huangguan1"), "012");
        EXPECT_EQ(rowsShowing(board, "AtlasLabel_rank"), "345");
        // The places: rows 3 to 5 always; the top three's hidden ones only beyond the top six (else
        // they keep the level board's, drawn when the screen opened).
        for (int r = 0; r < 6; ++r) {
            // With place 4, row 1 still holds the level board's 1; with place 20 it holds 41. Slot
            // 6 + r starts with rank r, which is why r is the expected leftover.
            const bool placed = r >= 3 || row.myMatchRank > 6;
            EXPECT_EQ(text(board->getRow(r), "AtlasLabel_rank"), std::to_string(placed ? 40 + r : r)) << r;
        }
    }
}

TEST_F(RankingLayerTest, TheLevelBoardBeyondTheTopSixShowsAWindowWithThePlayersRowByLayout) {
    // Layouts 1, 2 and 3 put the player on row 6 minus the layout, so 1 gives row 5. Other values,
    // negative ones included, fall back to row 2.
    struct Row {
        int layout;
        int ownRow;
    } rows[] = {{1, 5}, {2, 4}, {3, 3}, {0, 2}, {5, 2}, {-7, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        GamedataUI* g = profile();
        // Just a place beyond six. The rows carry places 7 to 12 whatever the layout, so the
        // marked row need not show 12: with layout 3 the player's row 3 shows 10. The layout alone
        // picks the row.
        g->myLevelRank = 12;
        g->levelBoardLayout = row.layout;
        // An unregistered player's row shows 你 in place of the name in the slot.
        g->set_islogin(false);
        for (int r = 0; r < 6; ++r) {
            g->boardRank[6 + r] = 7 + r;
            g->boardName[6 + r] = numbered("n", r);
            g->boardScore[6 + r] = 100 - r;
        }
        RankingLayer* board = showBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getTab(), RankingLayer::TabLevel);
        const std::string own = std::to_string(row.ownRow);
        EXPECT_EQ(rowsShowing(board, "Image_own"), own);
        // Unlike in the top six, the first three rows are dimmed here too: all rows but the
        // player's, so own row 2 leaves "01345".
        std::string gray = "012345";
        gray.erase(gray.find(own[0]), 1);
        EXPECT_EQ(rowsShowing(board, "Image_gray"), gray);
        EXPECT_EQ(rowsShowing(board, "Image_huangguan1"), "") << "no crowns outside the top";
        EXPECT_EQ(rowsShowing(board, "AtlasLabel_rank"), "012345");
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(text(board->getRow(r), "AtlasLabel_rank"), std::to_string(7 + r));
            EXPECT_EQ(text(board->getRow(r), "AtlasLabel_score"), std::to_string(100 - r));
            EXPECT_EQ(text(board->getRow(r), "Label_name"), r == row.ownRow ? "你" : numbered("n", r));
        }
    }
}

TEST_F(RankingLayerTest, TheLevelBoardInTheTopSixMarksPlaceMinusOneAndNamesAnUnregisteredPlayerYou) {
    // Place 0 means no row of the player's own: nothing is marked, nothing is dimmed, and the
    // names stay as they are.
    struct Row {
        int myLevelRank;
        bool registered;
        const char* own;
        const char* gray;
    } rows[] = {{4, false, "3", "45"}, {1, true, "0", "345"}, {6, false, "5", "34"}, {0, false, "", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.myLevelRank);
        GamedataUI* g = profile();
        g->myLevelRank = row.myLevelRank;
        g->set_islogin(row.registered);
        for (int r = 0; r < 6; ++r) g->boardName[6 + r] = numbered("n", r);
        RankingLayer* board = showBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(rowsShowing(board, "Image_own"), row.own);
        EXPECT_EQ(rowsShowing(board, "Image_gray"), row.gray);
        for (int r = 0; r < 6; ++r) {
            // For place 4, unregistered, row 3 reads 你; for place 1, registered, row 0 keeps "n0".
            // With place 0 the empty string matches no row number, so no name is replaced.
            const bool you = !row.registered && row.own == std::to_string(r);
            EXPECT_EQ(text(board->getRow(r), "Label_name"), you ? "你" : numbered("n", r));
        }
    }
}

TEST_F(RankingLayerTest, BoardsFillFromTheServersRepliesAroundThePlayer) {
    // Nine entries with the player eighth (element 5): five before, three after.
    server_.on("/Mirvash/Story/RankReference", testsupport::HttpReply(200, R"({"ret":0,"myrank":8,"list":[
        {"name":"p3","rank":3,"face":0,"score":9300},{"name":"p4","rank":4,"face":1,"score":9200},
        {"name":"p5","rank":5,"face":2,"score":9100},{"name":"p6","rank":6,"face":3,"score":9000},
        {"name":"p7","rank":7,"face":12,"score":8900},{"name":"me","rank":8,"face":5,"score":8800},
        {"name":"p9","rank":9,"face":6,"score":8700},{"name":"p10","rank":10,"face":7,"score":8600},
        {"name":"p11","rank":11,"face":-1,"score":8500}]})",
                                                                      "application/json"));
    HTTPManager::getInstance()->getLevelRank();
    // The reply has to be in the profile before the screen opens, since the level rows are drawn
    // at that moment.
    ASSERT_TRUE(waitForReplies());
    RankingLayer* board = showBoard();
    ASSERT_NE(board, nullptr);
    // The window runs from two before the player's row: the player on row 3.
    const char* names[6] = {"p5", "p6", "p7", "me", "p9", "p10"};
    // Element 5 lands on row 3, so elements 2 to 7 are shown, with places 5 to 10; p3, p4 and p11
    // fall outside. The entry p7 carries face 12, hence the -1.
    const int faces[6] = {2, 3, -1, 5, 6, 7};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(board->getRow(r), "Label_name"), names[r]);
        EXPECT_EQ(text(board->getRow(r), "AtlasLabel_rank"), std::to_string(5 + r));
        EXPECT_EQ(faceShown(board->getRow(r)), faces[r]) << "a face outside 0..7 draws no avatar";
    }
    // Set while the reply was handled, not by the test; layout 3 is the one that puts the player
    // on row 3.
    EXPECT_EQ(profile()->levelBoardLayout, 3);
    EXPECT_EQ(rowsShowing(board, "Image_own"), "3");
    EXPECT_EQ(rowsShowing(board, "Image_gray"), "01245");
}

TEST_F(RankingLayerTest, GarbageRepliesLeaveTheBoardsAsTheyWere) {
    // In turn: text that is no JSON, members of the wrong types, a list whose entries can't be
    // used, and very deep nesting.
    const char* bodies[] = {
        "not json", R"({"myrank":"8","list":{}})", R"({"ret":0,"myrank":3,"list":[1,2,[3],{"name":5}]})",
        R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        server_.on("/Mirvash/Match/RankReference", testsupport::HttpReply(200, body, "application/json"));
        HTTPManager::getInstance()->getRank();
        ASSERT_TRUE(waitForReplies());
        RankingLayer* board = showBoard();
        ASSERT_NE(board, nullptr);
        board->buttonEvent("Button_zhengba");
        for (int r = 0; r < 6; ++r) {
            // Faces 0 to 5 and scores of 0 are the profile's starting values, so a half-applied
            // entry would show here.
            EXPECT_EQ(faceShown(board->getRow(r)), r);
            EXPECT_EQ(text(board->getRow(r), "AtlasLabel_score"), "0");
        }
        // A bound instead of an exact value, because the third body has a well-formed myrank of 3
        // that may be taken over even though its list is useless.
        EXPECT_LE(profile()->myMatchRank, 6);
    }
}

TEST_F(RankingLayerTest, TheCompetitionTabNeedsANicknameAndSwapsTheMarks) {
    // At 0 the competition tab is locked; the 1 set further down opens it.
    profile()->setChangeNameNum(0);
    RankingLayer* board = showBoard();
    ASSERT_NE(board, nullptr);
    engine::Node* root = board->getLayout();
    engine::Node* markA = root->getChildByTag(RankingLayer::TagMarkA);
    engine::Node* markB = root->getChildByTag(RankingLayer::TagMarkB);
    // Mark A belongs to the competition tab and mark B to the level tab, on which the screen
    // opens.
    EXPECT_FALSE(markA->isVisible());
    EXPECT_TRUE(markB->isVisible());
    EXPECT_TRUE(shown(at(at(at(root, "Button_zhengba"), "Image_hui2"), "Image_suo"))) << "the lock";
    frames(60);
    tap("Button_zhengba");
    engine::Node* message = board->getChildByTag(RankingLayer::TagMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLocalZOrder(), 5);
    // The refused tap must open one message and leave the tab and its mark alone.
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].what, "message");
    EXPECT_EQ(opened_[0].kind, 3);
    EXPECT_EQ(board->getTab(), RankingLayer::TabLevel);
    EXPECT_TRUE(markB->isVisible());

    profile()->setChangeNameNum(1);
    // The message sits on the board at z-order 5, so it is cleared away before the same button is
    // tapped again.
    board->removeChildByTag(RankingLayer::TagMessage);
    // Same screen, not reopened: the nickname count has to be read at the tap, not remembered from
    // the opening.
    tap("Button_zhengba");
    EXPECT_EQ(board->getTab(), RankingLayer::TabMatch);
    EXPECT_TRUE(markA->isVisible());
    EXPECT_FALSE(markB->isVisible());
    tap("Button_guanka");
    EXPECT_EQ(board->getTab(), RankingLayer::TabLevel);
    EXPECT_FALSE(markA->isVisible());
    EXPECT_TRUE(markB->isVisible());
}

TEST_F(RankingLayerTest, TheWideButtonHasItsOwnPressedScale) {
    RankingLayer* board = showBoard();
    ASSERT_NE(board, nullptr);
    frames(60);
    auto* wide = dynamic_cast<engine::ui::Widget*>(UiHelper::findWidgetByTag(board->getLayout(), 52));
    auto* tab = dynamic_cast<engine::ui::Widget*>(at(board->getLayout(), "Button_guanka"));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(tab, nullptr);
    // The wide button is scaled differently in x and y, 0.3 by 0.4, so the even 0.52 that the tab
    // gets when pressed would distort it; it goes to 0.35 by 0.42 instead.
    struct Row {
        engine::ui::Widget* button;
        float pressedX, pressedY, normalX, normalY;
    } rows[] = {{wide, 0.35f, 0.42f, 0.3f, 0.4f}, {tab, 0.52f, 0.52f, 0.5f, 0.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button->getName());
        board->menuCall_func(row.button, engine::ui::TouchEventType::Began);
        EXPECT_FLOAT_EQ(row.button->getScaleX(), row.pressedX);
        EXPECT_FLOAT_EQ(row.button->getScaleY(), row.pressedY);
        // A cancelled touch must restore the normal scale as well, or the button would stay
        // enlarged after the finger slid off.
        board->menuCall_func(row.button, engine::ui::TouchEventType::Cancelled);
        EXPECT_FLOAT_EQ(row.button->getScaleX(), row.normalX);
        EXPECT_FLOAT_EQ(row.button->getScaleY(), row.normalY);
    }
}

TEST_F(RankingLayerTest, ReturnLeadsBackByTheBoardsTag) {
    // The same screen is opened under two tags, and the tag it was opened with decides where
    // Return leads.
    struct Row {
        int view;
        int backTo;
        const char* backLayer;
    } rows[] = {{ViewRankingFromMap, ViewLevelMap, "LevelSelection"}, {ViewRankingFromTitle, ViewTitle, "TitleLayer"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.view);
        RankingLayer* board = showBoard(row.view);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getLocalZOrder(), 100);
        frames(60);
        // Takes away a layer that may already be there, so that finding one afterwards proves
        // Return brought it up.
        hub_->removeChildByTag(row.backTo);
        tap("Button_Return");
        frames(2);
        EXPECT_EQ(hub_->getChildByTag(row.view), nullptr);
        ASSERT_NE(hub_->getChildByTag(row.backTo), nullptr);
        // The tag alone would not show which kind of layer came back.
        EXPECT_EQ(hub_->getChildByTag(row.backTo)->getClassName(), row.backLayer);
    }
}

} // namespace
