// inspect match: the competition screen (MatchLayer) of the running scene: the
// event title and picture it shows, the player's place as the replies gave it,
// the start button, then each of the six rows of its rank panel as drawn.
#include "app/GamedataUI.h"
#include "app/ResourceTables.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "online/MatchLayer.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

// Tries the two label types in turn, since rank and score are looked up as atlas labels and the
// name as a plain one. A missing row, a missing widget or a widget of another type gives an empty
// text, so the row's lines are still printed.
std::string textOf(engine::Node* row, const char* name) {
    engine::Node* node = row ? engine::ui::UiHelper::findWidgetByName(row, name) : nullptr;
    if (auto* atlas = dynamic_cast<engine::ui::AtlasLabel*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) return label->getString();
    return "";
}

// A null row or a missing widget counts as not shown.
bool shown(engine::Node* row, const char* name) {
    engine::Node* node = row ? engine::ui::UiHelper::findWidgetByName(row, name) : nullptr;
    return node && node->isVisible();
}

// The first visible avatar of a picture holder, or -1.
int faceOf(engine::Node* row, const char* holderName) {
    // The avatar is searched for under the holder and not under the whole row, so a picture of the
    // same name elsewhere in the row can't be taken for it. A missing holder skips the loop and
    // leads to -1.
    engine::Node* holder = row ? engine::ui::UiHelper::findWidgetByName(row, holderName) : nullptr;
    for (int face = 0; holder && face < AvatarImageNum; ++face) {
        engine::Node* picture = engine::ui::UiHelper::findWidgetByName(holder, avatarImageNames[face]);
        if (picture && picture->isVisible()) return face;
    }
    return -1;
}

} // namespace

// Both the screen and its layout must exist, because the lookups below start at the layout. The
// event texts come from the nodes on the screen, while the rank and board layout come from the
// profile.
bool inspectMatch(FieldWriter& out) {
    MatchLayer* screen = findInRunningScene<MatchLayer>();
    if (!screen || !screen->getLayout()) return false;
    engine::Node* panel = screen->getLayout()->getChildByTag(MatchLayer::TagEventPanel);
    std::string title;
    bool picture = false;
    // A missing panel is replaced by an empty list, which leaves the title empty and the picture
    // false. Only direct children are examined, and if there are several text labels the last one
    // gives the title.
    for (engine::Node* child : panel ? panel->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* label = dynamic_cast<engine::TextLabel*>(child)) title = label->getString();
        if (dynamic_cast<engine::Sprite*>(child)) picture = true;
    }
    out.field("event", title);
    out.field("picture", picture);
    const GamedataUI* profile = GamedataUI::getInstance();
    out.field("myMatchRank", profile->myMatchRank);
    out.field("matchBoardLayout", profile->matchBoardLayout);
    engine::Node* start = engine::ui::UiHelper::findWidgetByName(screen->getLayout(), "Button_Match_Start");
    out.field("start", start && start->isVisible());
    // Rows are counted from 0, and a null row needs no test here because the helpers accept it.
    // For a null first row, 0.rank, 0.score and 0.name are empty texts, 0.face is -1 and 0.own is
    // false.
    for (int row = 0; row < MatchLayer::RowCount; ++row) {
        engine::Node* node = screen->getRow(row);
        const std::string at = std::to_string(row) + ".";
        out.field(at + "rank", textOf(node, "AtlasLabel_rank"));
        out.field(at + "score", textOf(node, "AtlasLabel_score"));
        out.field(at + "name", textOf(node, "Label_name"));
        out.field(at + "face", faceOf(node, "Image_photo"));
        out.field(at + "own", shown(node, "Image_owncase"));
    }
    return true;
}

} // namespace runner
