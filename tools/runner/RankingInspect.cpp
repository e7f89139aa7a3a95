// inspect ranking: the rankings (RankingLayer) of the running scene: the board
// on show, the tab marks and the competition lock, the player's places as the
// replies gave them, then each of the six rows as drawn.
#include "app/GamedataUI.h"
#include "app/ResourceTables.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "online/RankingLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Passes null on, so the nested lookups below end in null when one level is missing.
engine::Node* named(engine::Node* parent, const char* name) {
    return parent ? engine::ui::UiHelper::findWidgetByName(parent, name) : nullptr;
}

// Reads either label class. A missing node or one of another class gives empty text, the same as
// an empty label.
std::string textOf(engine::Node* row, const char* name) {
    engine::Node* node = named(row, name);
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
    return "";
}

// Asks isVisible, where the pet, mount and character reports ask isVisibleInTree, so "shown" is
// not the same test in all the reports.
bool shown(engine::Node* node) { return node && node->isVisible(); }

int faceOf(engine::Node* row) {
    engine::Node* holder = named(row, "Image_Photo");
    // The face widgets are named by avatarImageNames, and the index of the first visible one is
    // the answer. A row without a photo holder skips the loop and gives -1, as does a holder with
    // no visible face.
    for (int face = 0; holder && face < AvatarImageNum; ++face) {
        if (shown(named(holder, avatarImageNames[face]))) return face;
    }
    return -1;
}

} // namespace

bool inspectRanking(FieldWriter& out) {
    RankingLayer* board = findInRunningScene<RankingLayer>();
    // A board whose layout is not there yet counts as no board, because the marks and the lock are
    // looked up from that layout.
    if (!board || !board->getLayout()) return false;
    engine::Node* root = board->getLayout();
    out.field("tag", board->getTag());
    // Any tab other than TabMatch is reported as "level".
    out.field("board", board->getTab() == RankingLayer::TabMatch ? "match" : "level");
    out.field("markA", shown(root->getChildByTag(RankingLayer::TagMarkA)));
    out.field("markB", shown(root->getChildByTag(RankingLayer::TagMarkB)));
    // The lock is searched step by step through its button and the image on it, so that a widget
    // of the same name elsewhere on the board is not picked up.
    out.field("lock", shown(named(named(named(root, "Button_zhengba"), "Image_hui2"), "Image_suo")));
    const GamedataUI* profile = GamedataUI::getInstance();
    // The ranks and layouts come from the profile, the rows below from the widgets, so one report
    // holds both the data and what is drawn.
    out.field("myLevelRank", profile->myLevelRank);
    out.field("levelBoardLayout", profile->levelBoardLayout);
    out.field("myMatchRank", profile->myMatchRank);
    out.field("matchBoardLayout", profile->matchBoardLayout);
    for (int row = 0; row < RankingLayer::RowCount; ++row) {
        // A null row still writes its full set of fields: empty texts, false flags and face -1.
        // The number of lines thus stays the same.
        engine::Node* node = board->getRow(row);
        const std::string at = std::to_string(row) + ".";
        // The text is read whether or not the label is visible, which is why rankShown is written
        // next to it.
        out.field(at + "rank", textOf(node, "AtlasLabel_rank"));
        out.field(at + "rankShown", shown(named(node, "AtlasLabel_rank")));
        out.field(at + "score", textOf(node, "AtlasLabel_score"));
        out.field(at + "name", textOf(node, "Label_name"));
        out.field(at + "face", faceOf(node));
        out.field(at + "own", shown(named(node, "Image_own")));
        out.field(at + "gray", shown(named(node, "Image_gray")));
        out.field(at + "crown", shown(named(node, "Image_huangguan1")));
    }
    return true;
}

} // namespace runner
