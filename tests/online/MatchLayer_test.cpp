/*
 * Checks the competition screen as the hub shows it: the ranking rows, the event panel, the
 * dialogs opened on entry and the way out through the start button. Data flows from the profile
 * (rank, board slots, flags) into widgets while the screen is built, so a test fills the profile
 * or waits for the server replies first and calls showScreen() afterwards. Timed behaviour is
 * measured in stepped frames at 60 a second. The table-driven tests that build a screen per row
 * reset the director between rows, so no nodes carry over while the profile does.
 */
#include "online/MatchLayer.h"

#include "app/GameTypes.h"
#include "app/ResourceTables.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "tests/online/OnlineScreenTestFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::UiHelper;

class MatchLayerTest : public onlinetest::OnlineScreenTest {
protected:
    // The competition screen shown by the hub over the level map.
    MatchLayer* showScreen(bool step = true) {
        hub_ = runHub(true);
        hub_->ShowView(ViewMatch);
        if (step) frames(1);
        // The hub tags a view with its view id, which is how the tests find a screen and notice
        // that it has gone.
        auto* screen = dynamic_cast<MatchLayer*>(hub_->getChildByTag(ViewMatch));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    static std::string text(engine::Node* row, const char* name) {
        engine::Node* node = UiHelper::findWidgetByName(row, name);
        if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
        if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
        return "<none>";
    }

    // The rows whose own-row frame shows, as a string of row numbers.
    static std::string frameRows(MatchLayer* screen) {
        // Joining the row numbers makes one comparison cover both mistakes: a missing frame gives
        // an empty string, and two frames give something like "45" where "4" is expected.
        std::string out;
        for (int row = 0; row < MatchLayer::RowCount; ++row) {
            engine::Node* frame = UiHelper::findWidgetByName(screen->getRow(row), "Image_owncase");
            if (frame && frame->isVisible()) out += std::to_string(row);
        }
        return out;
    }

    static int faceShown(engine::Node* row) {
        engine::Node* holder = UiHelper::findWidgetByName(row, "Image_photo");
        // -1 means that no avatar is visible and 99 that more than one is, so neither can pass for
        // a valid face index.
        int shown = -1;
        for (int face = 0; face < AvatarImageNum; ++face) {
            engine::Node* picture = UiHelper::findWidgetByName(holder, avatarImageNames[face]);
            if (picture && picture->isVisible()) shown = shown == -1 ? face : 99;
        }
        return shown;
    }

    StartSceneNEW* hub_ = nullptr;
};

TEST_F(MatchLayerTest, TheOwnRowFrameFollowsThePlayersPlace) {
    // Ranks 1 to 6 put the frame on row rank - 1 whatever the layout flag says, so rank 4 gives
    // row 3. Beyond 6 the flag decides: row 5 when set, row 4 when not. Zero and negative ranks
    // fall back to row 4 and, unlike ranks beyond 6, leave the place texts alone.
    struct Row {
        int myMatchRank;
        bool matchBoardLayout;
        const char* frames;
        bool placesShown;
    } rows[] = {
        {9, true, "5", true},   {9, false, "4", true},  {2, false, "1", false}, {1, false, "0", false},
        {4, true, "3", false},  {5, false, "4", false}, {6, false, "5", false}, {0, false, "4", false},
        {-3, false, "4", false}, {7, false, "4", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.myMatchRank);
        engine::Director::instance().reset();
        GamedataUI* g = profile();
        g->myMatchRank = row.myMatchRank;
        g->matchBoardLayout = row.matchBoardLayout;
        // Values from 40 up cannot be confused with a row number or with the layout's own "0": row
        // 3 must read "43" when places are shown.
        for (int slot = 0; slot < 6; ++slot) g->boardRank[slot] = 40 + slot;
        MatchLayer* screen = showScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(frameRows(screen), row.frames);
        // Beyond the top six the lower rows carry their places; otherwise the layout's text stays.
        for (int r = 3; r < 6; ++r) {
            EXPECT_EQ(text(screen->getRow(r), "AtlasLabel_rank"), row.placesShown ? std::to_string(40 + r) : "0");
        }
    }
}

TEST_F(MatchLayerTest, RowsShowTheCompetitionSlotsWithTheirAvatarsAndNoneForAFaceOutOfRange) {
    GamedataUI* g = profile();
    // 7 is the highest face with a picture. 8 and -1 lie just outside the range on either side and
    // must show no avatar, while the name and score of those rows still appear.
    const int faces[6] = {7, 0, 3, 8, -1, 5};
    for (int slot = 0; slot < 6; ++slot) {
        g->boardScore[slot] = 1000 * (6 - slot);
        g->boardName[slot] = "player" + std::to_string(slot);
        g->boardFace[slot] = faces[slot];
        // The level board's slots are not this screen's.
        g->boardName[6 + slot] = "level";
    }
    g->myMatchRank = 3;
    MatchLayer* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    const int expectedFace[6] = {7, 0, 3, -1, -1, 5};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(screen->getRow(row), "AtlasLabel_score"), std::to_string(1000 * (6 - row)));
        EXPECT_EQ(text(screen->getRow(row), "Label_name"), "player" + std::to_string(row));
        EXPECT_EQ(faceShown(screen->getRow(row)), expectedFace[row]);
    }
    EXPECT_EQ(frameRows(screen), "2");
}

TEST_F(MatchLayerTest, TheEventTitleAndPictureComeFromTheReplies) {
    server_.on("/Mirvash/Match/EventInfo", testsupport::HttpReply(200, R"({"ret":0,"title":"Snow Cup","notice":"n",
        "reward":"r"})", "application/json"));
    server_.on("/Mirvash/Match/RankReference", testsupport::HttpReply(200, R"({"ret":0,"myrank":2,"list":[
        {"name":"a","rank":1,"face":1,"score":900},{"name":"me","rank":2,"face":2,"score":800},
        {"name":"c","rank":3,"face":3,"score":700},{"name":"d","rank":4,"face":4,"score":600},
        {"name":"e","rank":5,"face":5,"score":500},{"name":"f","rank":6,"face":6,"score":400}]})",
                                                                "application/json"));
    HTTPManager::getInstance()->getReward_1();
    HTTPManager::getInstance()->getRank();
    // Both replies must be in before the screen is built, since the title and rows are read from
    // what they stored.
    ASSERT_TRUE(waitForReplies());
    // A real picture: the one in the assets, copied to where downloads land.
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "Pet_pika.png",
                               dir_ / "rpresent01.png", std::filesystem::copy_options::overwrite_existing);
    MatchLayer* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    engine::Node* panel = screen->getLayout()->getChildByTag(MatchLayer::TagEventPanel);
    ASSERT_NE(panel, nullptr);
    engine::TextLabel* title = nullptr;
    engine::Sprite* picture = nullptr;
    // The panel's children are told apart by class, because the title and the picture are not
    // looked up by tag here.
    for (engine::Node* child : panel->getChildren()) {
        if (auto* t = dynamic_cast<engine::TextLabel*>(child)) title = t;
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) picture = s;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Snow Cup");
    EXPECT_EQ(title->getFontSize(), 40);
    EXPECT_EQ(title->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(title->getColor().r, 255);
    EXPECT_EQ(title->getColor().g, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(300, 400));
    EXPECT_EQ(text(screen->getRow(1), "Label_name"), "me");
    // myrank 2 in the reply selects row 1, the same rank - 1 rule as for a rank set by hand.
    EXPECT_EQ(frameRows(screen), "1");
}

TEST_F(MatchLayerTest, WithoutADownloadedPictureTheRestIsBuilt) {
    MatchLayer* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    engine::Node* panel = screen->getLayout()->getChildByTag(MatchLayer::TagEventPanel);
    int sprites = 0;
    // The comparison adds 1 for each child that is a sprite, so a sum of 0 means that no picture
    // was made. The panel itself still has to exist.
    for (engine::Node* child : panel->getChildren()) sprites += dynamic_cast<engine::Sprite*>(child) != nullptr;
    EXPECT_EQ(sprites, 0);
    // Until replies come the rows show the initial board: avatars 0 to 5, scores 0.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(faceShown(screen->getRow(row)), row);
        EXPECT_EQ(text(screen->getRow(row), "AtlasLabel_score"), "0");
    }
    // The fixture sets myMatchRank to 0, and a player without a rank is framed on row 4.
    EXPECT_EQ(frameRows(screen), "4");
}

TEST_F(MatchLayerTest, AFirstVisitBlocksTouchesAndOpensTheAvatarDialogAfterPointEightSeconds) {
    struct Row {
        int nameChanges;
        bool photo;
    } rows[] = {{0, true}, {2, false}};
    // A player who never chose a name (count 0) gets the shield and then the dialog. One with two
    // changes gets neither, though it is a first visit for both.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nameChanges);
        engine::Director::instance().reset();
        opened_.clear();
        profile()->setChangeNameNum(row.nameChanges);
        // The fixture clears this flag, so it has to be raised for each row. Showing the screen
        // uses it up, as the check after showScreen() confirms.
        profile()->SetIsFirstGame(true);
        MatchLayer* screen = showScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(profile()->isFirstGame());
        EXPECT_EQ(hub_->getChildByTag(1000) != nullptr, row.photo) << "the shield";
        // 0.8 s is 48 frames. One was stepped by showScreen(), so this reaches frame 47, just
        // short of it, and the next four reach frame 51.
        frames(46);
        EXPECT_EQ(screen->getChildByName("photo"), nullptr) << "not before 0.8 s";
        frames(4);
        engine::Node* photo = screen->getChildByName("photo");
        EXPECT_EQ(photo != nullptr, row.photo);
        if (photo) {
            EXPECT_EQ(photo->getLocalZOrder(), 2);
        }
        EXPECT_EQ(hub_->getChildByTag(1000), nullptr) << "the shield is gone";
    }
}

TEST_F(MatchLayerTest, LeavingBeforeTheAvatarDialogTakesTheFirstVisitShieldAlong) {
    profile()->setChangeNameNum(0);
    MatchLayer* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(hub_->getChildByTag(1000), nullptr);
    // With the frame from showScreen() this is frame 21, about 0.35 s, so the dialog is still
    // pending when the player leaves.
    frames(20);
    // The top bar's back key leads elsewhere before 0.8 s.
    hub_->ShowView(ViewLevelMap);
    hub_->removeChildByTag(ViewMatch);
    // Runs well past the 0.8 s mark, so a timer that survived the screen would have fired by now.
    frames(60);
    EXPECT_EQ(hub_->getChildByTag(1000), nullptr) << "the hub is not locked";
    // Checked by name and not by an empty list, because other hooks, such as the one for the top
    // light, record here as well.
    for (const onlinetest::Opened& o : opened_) EXPECT_NE(o.what, "photo") << "no avatar dialog for a screen that is gone";
}

TEST_F(MatchLayerTest, AfterAFailTheRecommendationOpensOnlyOnceLevelThreeWasCleared) {
    // Both conditions are needed: a fail with no clear of level 3 offers nothing, and neither do
    // four clears without a fail.
    struct Row {
        bool fail;
        int clears;
        bool offer;
    } rows[] = {{true, 1, true}, {true, 0, false}, {false, 4, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clears);
        engine::Director::instance().reset();
        opened_.clear();
        profile()->setLevelTime(3, row.clears);
        MatchLayer* screen = nullptr;
        // showScreen() is not used here because the fail flag has to be raised between starting
        // the hub and showing the view. No frame is stepped either, so the offer must be there as
        // soon as the view is shown.
        hub_ = runHub(true);
        profile()->setisfail(row.fail);
        hub_->ShowView(ViewMatch);
        screen = dynamic_cast<MatchLayer*>(hub_->getChildByTag(ViewMatch));
        ASSERT_NE(screen, nullptr);
        engine::Node* offer = screen->getChildByTag(MatchLayer::TagRecommend);
        EXPECT_EQ(offer != nullptr, row.offer);
        if (offer) {
            EXPECT_EQ(offer->getLocalZOrder(), 5);
            ASSERT_FALSE(opened_.empty());
            // Being last in the list means that the recommendation was requested after the other
            // recorded hooks.
            EXPECT_EQ(opened_.back().what, "recommend");
            EXPECT_EQ(opened_.back().kind, 2);
        }
        // Lowers the flag again, because the profile is shared by the rows and resetting the
        // director does not touch it.
        profile()->setisfail(false);
    }
}

TEST_F(MatchLayerTest, TheStartButtonHandsOverToThePreRunScreenInCompetitionMode) {
    MatchLayer* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    // Showing the screen puts the profile into competition mode. The pre-run screen is reached
    // from this state.
    EXPECT_EQ(profile()->screenContext, 2);
    EXPECT_TRUE(profile()->matchMode);
    ASSERT_NE(screen->getChildByTag(MatchLayer::TagTopLight), nullptr);
    // Raised by hand, so that finding it false after the tap proves that leaving the screen
    // cleared it.
    profile()->firstTitleOfLaunch = true;
    frames(60); // the panels have slid in
    sounds();
    tap("Button_Match_Start");
    frames(2);
    EXPECT_EQ(hub_->getChildByTag(ViewMatch), nullptr);
    engine::Node* prerun = hub_->getChildByTag(ViewStart);
    ASSERT_NE(prerun, nullptr);
    EXPECT_EQ(prerun->getClassName(), "StartLayer");
    EXPECT_EQ(Global::getInstance()->getGameMode(), Match);
    EXPECT_FALSE(profile()->firstTitleOfLaunch) << "leaving clears it";
    const std::vector<std::string> played = sounds();
    // Searches for the click and does not compare the whole list, so other sounds played during
    // the switch do no harm.
    EXPECT_NE(std::find(played.begin(), played.end(), "sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"), played.end());
}

TEST_F(MatchLayerTest, EachSmallLightRunsRoundTheButtonAndBackInOneLoop) {
    MatchLayer* screen = showScreen(false);
    ASSERT_NE(screen, nullptr);
    engine::Node* start = screen->getLayout()->getChildByTag(MatchLayer::TagStartNode);
    ASSERT_NE(start, nullptr);
    std::vector<engine::Node*> lights;
    for (engine::Node* child : start->getChildren()) {
        // The lights are recognised by their scale of 0.45 by 0.3. Changing it in the screen makes
        // the count check below fail.
        if (child->getScaleX() == 0.45f && child->getScaleY() == 0.3f) lights.push_back(child);
    }
    ASSERT_EQ(lights.size(), 2u);
    // Taken before any frame has run, so these are the true starting points that the loop has to
    // return to.
    const engine::Vec2 from[2] = {lights[0]->getPosition(), lights[1]->getPosition()};
    EXPECT_EQ(from[0], engine::Vec2(20, 10));
    EXPECT_EQ(from[1], engine::Vec2(425, 125));
    // Half way the first has climbed the left edge and crossed the top: 25 + (w - 70) right, 25 + (h - 78) up.
    const float w = start->getContentSize().width;
    const float h = start->getContentSize().height;
    frames(114); // 0.01 + 0.45 + 0.01 + 0.01 + 0.1 + 0.01 + 1.3 = 1.89 s, 113.4 frames
    // The sum comes to w - 25 across and h - 43 up, the corner diagonally opposite the start.
    // Frame 114 is the first one past the half-way time of 113.4 frames, which the tolerance of 1
    // absorbs.
    EXPECT_NEAR(lights[0]->getPositionX(), 20 + 25 + (w - 70), 1.0f);
    EXPECT_NEAR(lights[0]->getPositionY(), 10 + 25 + (h - 78), 1.0f);
    // 114 + 112 = 226 frames, just under the whole loop of 3.78 s or 226.8 frames. The rotation is
    // taken modulo 360, so full turns count as upright.
    frames(112); // in the last run along the bottom: every turn taken
    for (engine::Node* light : lights) EXPECT_NEAR(std::fmod(light->getRotation(), 360.0f), 0.0f, 0.01f);
    frames(1); // the whole loop: 3.78 s
    for (int i = 0; i < 2; ++i) {
        // Frame 227 is about 0.2 of a frame into the next loop, so the light may already have
        // moved slightly. A path that did not close would drift further with every loop.
        EXPECT_NEAR(lights[i]->getPositionX(), from[i].x, 1.0f);
        EXPECT_NEAR(lights[i]->getPositionY(), from[i].y, 1.0f);
    }
}

} // namespace
