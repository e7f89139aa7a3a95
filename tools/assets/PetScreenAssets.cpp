// The pet screen's layout "PetLayerUI_1.json", the three slot dialogs'
// layouts "PetLayer_RunUI_1.json", "PetLayer_FlyUI_1.json" and
// "PetLaye_BossUI_1.json", and the pictures they alone use. Their animations
// ("pikaqiudaiji", "PetBox", "Chongwutexiao", "xiaozhidaiji"), "dialog.png"
// and the coin, diamond, check-mark and number pictures come from the other
// generators.
//
// The pet screen: the list of the ten pets along the bottom (its first four
// buttons shown, the rest reached by scrolling right), the six slots on the
// left, the selected pet's details on the right with the Go button and the
// price below them, all below the top bar (y under 400). The selection
// frames sit in the list and slot panels, in the same space as the buttons. The guide's
// spotlights fall on pet 0's list button (115, 55) and on "Button_Go"
// (556, 123).
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// Builds four JSON layouts out of small string helpers and writes them after the pictures they
// show. Each helper returns one complete node, and callers nest nodes by passing joined text as
// the children argument, so commas between siblings are the caller's job. A picture is tied to its
// node only by a file name, which is spelled once in a table or loop and again in a layout
// builder. Positions inside a panel or button count from that parent, not from the screen. The
// callback at the end runs everything in order and stops at the first failure.
constexpr assetgen::PngImage kImages[] = {
    {"pet_listbg.png", 720, 100, 0x30405080},  {"pet_lockicon.png", 40, 40, 0x808080FF},
    {"pet_arrow.png", 30, 50, 0xF0F0A0FF},     {"pet_arrowbutton.png", 40, 90, 0x00000010},
    {"pet_slot.png", 60, 60, 0x506070FF},      {"pet_lockcover.png", 200, 160, 0x00000090},
    {"pet_star.png", 26, 26, 0xF0D040FF},      {"pet_golock.png", 100, 30, 0xE0A040FF},
    {"pet_gogo.png", 100, 30, 0x40C060FF},     {"pet_gorest.png", 100, 30, 0xC04040FF},
    {"pet_go.png", 120, 46, 0x40A0E0FF},       {"pet_rightcase.png", 140, 60, 0x283848FF},
    {"pet_pricebadge.png", 120, 24, 0x604020FF}, {"pet_dialogbg.png", 520, 320, 0x283848FF},
    {"pet_ok.png", 120, 46, 0x40C060FF},       {"pet_cancel.png", 120, 46, 0xC04040FF},
};

// One colour per pet for its list picture, portrait and name picture.
constexpr uint32_t kPetColours[10] = {0xF0A0C0FF, 0x60C080FF, 0xC0A060FF, 0xF0E040FF, 0xA080E0FF,
                                      0xF080A0FF, 0x80A0C0FF, 0x909060FF, 0xC060C0FF, 0x604080FF};

// The index is the pet number: 0 to 3 are the run pets, 4 and 5 the fly pets, 6 to 9 the boss
// pets. The same index picks the list picture, the colour and the tag, so reordering the names
// would put pictures on the wrong buttons.
constexpr const char* kListButtons[10] = {"Button_BOTTOMrun1",  "Button_BOTTOMrun2",  "Button_BOTTOMrun3",
                                          "Button_BOTTOMrun4",  "Button_BOTTOMfly1",  "Button_BOTTOMfly2",
                                          "Button_BOTTOMboss1", "Button_BOTTOMboss2", "Button_BOTTOMboss3",
                                          "Button_BOTTOMboss4"};

std::string num(int v) { return std::to_string(v); }

// Formats any pair of numbers as a JSON array, so group() and root() use it for sizes too: at(720,
// 100) gives "[720, 100]".
std::string at(int x, int y) {
    // Appended piece by piece: GCC 12 warns falsely on a literal + temporary here.
    std::string s = "[";
    s += num(x);
    s += ", ";
    s += num(y);
    s += "]";
    return s;
}

// Names, files and children go into the text unescaped, so a name with a quote or backslash would
// break the JSON.
std::string image(const std::string& name, int tag, int x, int y, const std::string& file, bool visible = true,
                  const std::string& children = "") {
    std::string s = R"({"kind": "ImageView", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "image": ")" + file + R"(")";
    // The key is written only for hidden nodes; a node without it counts as shown.
    if (!visible) s += R"(, "visible": false)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string button(const std::string& name, int tag, int x, int y, const std::string& file,
                   const std::string& children = "", float scale = 1) {
    std::string s = R"({"kind": "Button", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "normal": ")" + file + R"(")";
    if (scale != 1) s += R"(, "scale": 0.5)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// Unlike the cost label, this node gets no "text" key, only a font size.
std::string label(const std::string& name, int tag, int x, int y, int size) {
    return R"({"kind": "Label", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" + at(x, y) +
           R"(, "fontSize": )" + num(size) + "}";
}

// A container that never claims a touch.
std::string group(const std::string& name, int tag, int x, int y, int w, int h, const std::string& children) {
    return R"({"kind": "Panel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" + at(x, y) +
           R"(, "size": )" + at(w, h) + R"(, "ignoreTouches": true, "children": [)" + children + "]}";
}

// The ten hidden portraits "Image_0" to "Image_9" at one place, tags from firstTag.
std::string portraits(int x, int y, int firstTag) {
    // Tags follow the pet number, so portraits(260, 110, 140) gives pet 3 the tag 143. Slots pass
    // 0 and so repeat tags 0 to 9 and the same names, which makes a portrait unique only within
    // its slot.
    std::string s;
    for (int pet = 0; pet < 10; ++pet) {
        if (pet) s += ", ";
        s += image("Image_" + num(pet), firstTag + pet, x, y, "pet_head" + num(pet) + ".png", false);
    }
    return s;
}

std::string root(const std::string& name, int w, int h, const std::string& children) {
    return R"({
  "version": 1,
  "root": {"kind": "Panel", "name": ")" +
           name + R"(", "tag": 1, "size": )" + at(w, h) + R"(, "children": [
    )" + children + R"(
  ]}
}
)";
}

// Builds the main screen from the inside out: each panel's children first, then the panel, then
// the root that joins them.
std::string petLayout() {
    std::string listButtons;
    for (int pet = 0; pet < 10; ++pet) {
        if (pet) listButtons += ", ";
        // Laid out at half size: the screen presses them to 0.52 and back to 0.5.
        listButtons += button(kListButtons[pet], 200 + pet, 75 + 110 * pet, 50, "pet_list" + num(pet) + ".png",
                              image("Image_lock", 300 + pet, 150, 150, "pet_lockicon.png") + ", " +
                                  image("Image_duihao", 310 + pet, 150, 40, "coll_duihao.png", false),
                              0.5f);
    }
    // The list scrolls inside the list panel, so both rise into place together.
    const std::string list = group(
        "Panel_list", 19, 40, 5, 720, 100,
        image("Image_listbg", 20, 360, 50, "pet_listbg.png") + ", " +
            R"({"kind": "ScrollView", "name": "ScrollView_pet", "tag": 18, "position": [0, 0], "size": [720, 100],)"
            R"( "direction": "horizontal", "innerSize": [1150, 100], "bounce": true, "children": [)" +
            listButtons + "]}");
    // Each arrow is a picture with a larger button on the same centre. The 40-wide buttons cover x
    // 0 to 40 and 760 to 800, exactly the strips beside the list panel, so they take no taps meant
    // for the list.
    const std::string arrows = image("Image_left", 40, 20, 55, "pet_arrow.png") + ", " +
                               image("Image_right", 42, 780, 55, "pet_arrow.png") + ", " +
                               button("Button_LEFT", 41, 20, 55, "pet_arrowbutton.png") + ", " +
                               button("Button_RIGHT", 44, 780, 55, "pet_arrowbutton.png");

    std::string slots;
    for (int i = 0; i < 4; ++i) {
        // A 50 x 50 portrait centred at (30, 30) leaves a border of 5 in the 60 x 60 slot. The
        // comma follows every run slot because the two fly slots come after them.
        slots += button("Button_TopRun" + num(i + 1), 82 + i, 45 + 70 * i, 160, "pet_slot.png", portraits(30, 30, 0)) +
                 ", ";
    }
    slots += button("Button_TopFly1", 100, 80, 60, "pet_slot.png", portraits(30, 30, 0)) + ", " +
             button("Button_TopFly2", 101, 220, 60, "pet_slot.png", portraits(30, 30, 0));

    std::string stars;
    // Stars are 26 wide and 28 apart, leaving gaps of 2. Their tags 43 to 47 include 44, which
    // Button_RIGHT also has under the root, so look stars up through Panel_detail.
    for (int i = 0; i < 5; ++i) stars += image("Image_star" + num(i + 1), 43 + i, 300 + 28 * i, 185, "pet_star.png") + ", ";
    const std::string detail = group("Panel_detail", 5, 320, 160, 470, 240,
                                     image("Image_lockcover", 39, 240, 150, "pet_lockcover.png") + ", " + stars +
                                         label("Label_Petname", 48, 380, 215, 22) + ", " +
                                         label("Label_pettype", 49, 380, 155, 18) + ", " +
                                         label("Label_Jianjie", 50, 380, 120, 14) + ", " +
                                         label("Label_buff", 51, 380, 85, 16));
    // Panel_go starts at (480, 100) and its pictures sit at (76, 23) inside it, which is (556,
    // 123), the centre of Button_Go. Moving one without the other would part the caption from the
    // button, and moving the button would also miss the guide's spotlight. The panel ignores
    // touches, so it does not take the button's taps.
    const std::string go = button("Button_Go", 60, 556, 123, "pet_go.png") + ",\n    " +
                           group("Panel_go", 6, 480, 100, 160, 46,
                                 image("Image_golock", 7, 76, 23, "pet_golock.png") + ", " +
                                     image("Image_gorest", 8, 76, 23, "pet_gorest.png", false) + ", " +
                                     image("Image_gogo", 9, 76, 23, "pet_gogo.png", false));
    std::string names;
    for (int pet = 0; pet < 10; ++pet) {
        // All ten names share one place and only pet 0's starts visible. Tags run from 62 to 71,
        // right up to the price badge's 72.
        names += image("Image_name" + num(pet), 62 + pet, 70, 45, "pet_name" + num(pet) + ".png", pet == 0) + ", ";
    }
    const std::string price =
        image("Image_lock", 72, 70, 18, "pet_pricebadge.png", true,
              image("Image_coin", 73, 15, 12, "coll_coin.png") + ", " +
                  image("Image_diamond", 74, 15, 12, "coll_diamond.png", false) + ", " +
                  R"({"kind": "AtlasLabel", "name": "AtlasLabel_cost", "tag": 75, "position": [75, 12], "text": "3000",)"
                  R"( "glyphSheet": "coll_num.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"})");
    const std::string rightCase = image("Image_RightCase", 61, 720, 125, "pet_rightcase.png", true, names + price);

    return root("Panel_pet", 800, 480,
                list + ",\n    " + arrows + ",\n    " + group("Panel_case", 10, 10, 150, 300, 230, slots) +
                    ",\n    " + detail + ",\n    " + go + ",\n    " + rightCase);
}

struct DialogSlot {
    const char* name;
    int tag;
    int x;
    int y;
};

// The slot array arrives as a bare pointer, so count must match its real length; a larger one
// would read past the end. Panel_case starts at (0, 0) and is as big as the root, so slot
// positions are also dialog positions.
std::string dialogLayout(const char* rootName, const DialogSlot* slots, int count) {
    std::string inner;
    for (int i = 0; i < count; ++i) {
        inner += button(slots[i].name, slots[i].tag, slots[i].x, slots[i].y, "pet_slot.png", portraits(30, 30, 0)) + ", ";
    }
    // One more set of portraits sits below the slots on the dialog's centre line, x = 520 / 2 =
    // 260. Tags 140 to 149 keep it apart from the slot buttons' 129 to 134.
    inner += portraits(260, 110, 140);
    return root(rootName, 520, 320,
                image("Image_bg", 2, 260, 160, "pet_dialogbg.png") + ",\n    " +
                    group("Panel_case", 128, 0, 0, 520, 320, inner) + ",\n    " +
                    button("Button_queding", 3, 170, 40, "pet_ok.png") + ",\n    " +
                    button("Button_quxiao", 4, 350, 40, "pet_cancel.png"));
}

constexpr DialogSlot kRunSlots[] = {
    {"Button_TOPrun1", 129, 140, 220}, {"Button_TOPrun2", 130, 220, 220},
    {"Button_TOPrun3", 131, 300, 220}, {"Button_TOPrun4", 132, 380, 220},
};
constexpr DialogSlot kFlySlots[] = {{"Button_TOPfly1", 133, 200, 220}, {"Button_TOPfly2", 134, 320, 220}};
// Names and tags match those in the run and fly dialogs; only the heights and the order differ,
// with the fly slots in a row 80 above the run slots.
constexpr DialogSlot kBossSlots[] = {
    {"Button_TOPfly1", 133, 200, 270}, {"Button_TOPfly2", 134, 320, 270}, {"Button_TOPrun1", 129, 140, 190},
    {"Button_TOPrun2", 130, 220, 190}, {"Button_TOPrun3", 131, 300, 190}, {"Button_TOPrun4", 132, 380, 190},
};

const assetgen::Registration kPetScreenAssets("PetScreenAssets", [](assetgen::AssetWriter& out) {
    // The loop variable hides the image() helper, but only inside this loop.
    for (const assetgen::PngImage& image : kImages) {
        if (!out.png(image)) return false;
    }
    for (int pet = 0; pet < 10; ++pet) {
        // The names must match those built in petLayout() and portraits(). The || chain stops at
        // the first picture that fails.
        if (!out.png("pet_list" + num(pet) + ".png", 180, 180, kPetColours[pet]) ||
            !out.png("pet_head" + num(pet) + ".png", 50, 50, kPetColours[pet]) ||
            !out.png("pet_name" + num(pet) + ".png", 100, 20, kPetColours[pet])) {
            return false;
        }
    }
    // && stops at the first failure, so later layouts are then neither built nor written. The
    // counts 4, 2 and 6 are the lengths of the three slot tables and must change with them.
    return out.text("PetLayerUI_1.json", petLayout()) &&
           out.text("PetLayer_RunUI_1.json", dialogLayout("Panel_petrun", kRunSlots, 4)) &&
           out.text("PetLayer_FlyUI_1.json", dialogLayout("Panel_petfly", kFlySlots, 2)) &&
           out.text("PetLaye_BossUI_1.json", dialogLayout("Panel_petboss", kBossSlots, 6));
});

} // namespace
