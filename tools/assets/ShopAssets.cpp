// The entry strip's layout "RoPeRiUI_1.json", the shop's "ShopLayerUI_1.json",
// the recommendation's "gameFailRecommend_1.json" and the pictures they alone
// use. Their animations ("bangzhuanniu", "shangchengtexiao wahahaha",
// "pikaqiudaiji", "xiaozhidaiji", "zuoji1daiji", "Chongwutexiao") and the
// digit sheet "biaoxianshuzi.png" come from GameAssets.cpp.
//
// The strip's buttons sit low in its 800 x 480 panel: on the pre-run screen
// (shown as laid out, 27.5 higher) they land right of the item list and above
// Start; on the level map (scale 1.5 from (-517.5, -138)) they land along the
// bottom edge, below the level buttons, with the settings and shop buttons
// to their right.
//
// The shop's items stand in six columns of two in a 680-wide row scrolled
// between its two ends: lives and coins on the left, the packs in the middle,
// the diamond packs on the right; every item shows at one end or the other.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// Builds three screen layouts as JSON text and hands them, with the pictures they use, to the
// asset writer. The small helpers return one widget object apiece, and a container takes its
// children as finished text, so the layouts are put together from the inside out. No helper adds a
// comma around its result: whoever joins siblings puts the commas between them, and a stray or
// missing one makes the file invalid JSON. Names and texts go in unescaped, so they must hold no
// quotes or backslashes. The functions share no state beyond the constant tables, and the
// registration at the end runs them.
constexpr assetgen::PngImage kImages[] = {
    {"strip_button.png", 100, 36, 0x5080C0FF},
    {"strip_suo.png", 24, 24, 0x202020FF},
    {"strip_set.png", 200, 200, 0x808080FF},
    {"strip_shop.png", 40, 40, 0xE0C040FF},
    {"shop_item.png", 150, 130, 0x406090FF},
    {"shop_light.png", 60, 60, 0xFFFFA080},
    {"shop_goods.png", 20, 16, 0xE8D8B0FF},
    {"shop_arrow.png", 50, 80, 0xC0C0C0FF},
    {"shop_tip.png", 420, 60, 0x202020C0},
    {"shop_youyaya.png", 60, 40, 0x58B04AFF},
    {"recommend_frame.png", 500, 340, 0x304860FF},
    {"recommend_close.png", 50, 50, 0xC03030FF},
    {"recommend_button.png", 200, 80, 0x40B040FF},
    {"recommend_notouch.png", 120, 56, 0x00000090},
    {"recommend_item.png", 120, 120, 0x00000020},
};

std::string num(int v) { return std::to_string(v); }

// Gives a JSON pair, so at(85, 250) becomes "[85, 250]"; group() uses it for a size as well as a
// position.
std::string at(int x, int y) {
    std::string s = "[";
    s.append(num(x)).append(", ").append(num(y)).append("]");
    return s;
}

// A number drawn from the digit sheet, whose glyphs are 26 x 32 and start at "0"; without a text
// it shows 0.
std::string atlas(const std::string& name, int tag, int x, int y, const std::string& text = "0") {
    return R"({"kind": "AtlasLabel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" + at(x, y) +
           R"(, "text": ")" + text + R"(", "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"})";
}

std::string label(const std::string& name, int tag, int x, int y, bool visible = true, const std::string& text = "") {
    std::string s = R"({"kind": "Label", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "text": ")" + text + R"(", "fontSize": 20)";
    // The key is written just for hidden widgets; a visible one relies on the reader's default.
    if (!visible) s += R"(, "visible": false)";
    return s + "}";
}

std::string image(const std::string& name, int tag, int x, int y, const std::string& file, bool visible = true,
                  const std::string& children = "") {
    std::string s = R"({"kind": "ImageView", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "image": ")" + file + R"(")";
    if (!visible) s += R"(, "visible": false)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// The scale goes in as raw JSON, which is why it is a string: it may be one factor ("0.2") or a
// pair for x and y ("[0.5, 0.7]"). Empty leaves the key out.
std::string button(const std::string& name, int tag, int x, int y, const std::string& file,
                   const std::string& children = "", const std::string& scale = "") {
    std::string s = R"({"kind": "Button", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "normal": ")" + file + R"(")";
    if (!scale.empty()) s += R"(, "scale": )" + scale;
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// An untouchable panel that lets a set of widgets be shown or hidden together. The callers here
// place it at (0, 0) with the full 800 x 480, so its children keep the same coordinates as the
// root's.
std::string group(const std::string& name, int tag, int x, int y, int w, int h, const std::string& children,
                  bool visible = true) {
    std::string s = R"({"kind": "Panel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "size": )" + at(w, h) + R"(, "ignoreTouches": true)";
    if (!visible) s += R"(, "visible": false)";
    // Unlike in image() and button(), the children key is written even when the text is empty,
    // giving a valid empty array.
    return s + R"(, "children": [)" + children + "]}";
}

std::string root(const std::string& name, int tag, const std::string& children, bool swallows = false) {
    std::string s = R"({
  "version": 1,
  "root": {"kind": "Panel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "size": [800, 480])";
    // The recommendation asks for this; the strip and the shop leave the key out.
    if (swallows) s += R"(, "touchEnabled": true)";
    return s + R"(, "children": [
    )" + children + R"(
  ]}
}
)";
}

std::string stripLayout() {
    // One lock text serves all three buttons, so tag 5 occurs three times in the layout and
    // identifies a lock only within its own button.
    const std::string lock = image("Image_suo", 5, 80, 28, "strip_suo.png");
    const std::string buttons = button("Button_Role", 2, 470, 110, "strip_button.png", lock) + ",\n    " +
                                button("Button_Ride", 3, 590, 110, "strip_button.png", lock) + ",\n    " +
                                button("Button_Pet", 4, 710, 110, "strip_button.png", lock);
    // The settings button's x of 850 lies beyond the 800-wide panel on purpose: on the level map
    // it lands at 850 * 1.5 - 517.5 = 757.5. Its 200 x 200 picture at scale 0.2 comes out 40 x 40,
    // the size of the shop button's.
    const std::string extras = group(
        "Panel_69", 69, 0, 0, 800, 480,
        button("Button_set", 68, 850, 110, "strip_set.png", "", "0.2") + ", " +
            button("Button_shop", 73, 800, 110, "strip_shop.png") + ", " + atlas("AtlasLabel_starnum", 74, 380, 110));
    return root("Panel_RoPeRi", 1, buttons + ",\n    " + extras);
}

// One shop button and its place in the grid. The decoration tag goes to the light picture inside
// the button and is also part of that picture's name, so 124 gives "Image_light124". Column runs
// from 0 to 5, and row 0 is the upper one.
struct ShopItem {
    int tag;
    int decorationTag;
    const char* button;
    int column;
    int row;
};

// Column by column, top row first.
constexpr ShopItem kShopItems[] = {
    {68, 124, "Button_Shop_buylife1", 0, 0},     {77, 125, "Button_Shop_buylife2", 0, 1},
    {83, 126, "Button_Shop_buycoin1", 1, 0},     {86, 127, "Button_Shop_coin2", 1, 1},
    {105, 132, "Button_Shop_buychaozhi", 2, 0},  {111, 133, "Button_Shop_buyhaohua", 2, 1},
    {462, 485, "Button_Shop_buyyouya", 3, 0},    {487, 510, "Button_Shop_buyvip", 3, 1},
    {89, 128, "Button_Shop_buydiamond1", 4, 0},  {92, 129, "Button_Shop_buydiamond2", 4, 1},
    {95, 130, "Button_Shop_buydiamond3", 5, 0},  {98, 131, "Button_Shop_buydiamond4", 5, 1},
};

// The six goods pictures of a pack item, each with its number.
std::string goods(const std::string& name) {
    std::string slots;
    for (int i = 0; i < 6; ++i) {
        if (i) slots += ", ";
        // Slots are 25 apart for pictures 20 wide, so the centres run from 12 to 137 and fit the
        // 150-wide item. The slots have tags 300 to 305, but their numbers all share tag 87 and
        // must be looked up through their slot.
        slots += image("Image_85_" + num(i), 300 + i, 12 + 25 * i, 10, "shop_goods.png", true,
                       atlas("AtlasLabel_87", 87, 10, -10));
    }
    return image(name, 64, 75, 30, "shop_item.png", true, slots);
}

std::string shopItem(const ShopItem& item) {
    std::string inner = image("Image_light" + num(item.decorationTag), item.decorationTag, 75, 90, "shop_light.png");
    // Held as a std::string so that the comparisons below compare the text; on the plain pointers
    // they would compare addresses.
    const std::string name = item.button;
    if (name == "Button_Shop_buychaozhi") inner += ", " + goods("Image_64");
    if (name == "Button_Shop_buyhaohua") inner += ", " + goods("Image_64_0");
    if (name == "Button_Shop_buydiamond3") inner += ", " + atlas("AtlasLabel_82", 882, 75, 30);
    if (name == "Button_Shop_buydiamond4") inner += ", " + atlas("AtlasLabel_83", 883, 75, 30);
    if (name == "Button_Shop_buyyouya") inner += ", " + image("Image_youyaya", 463, 75, 40, "shop_youyaya.png");
    // Columns are 170 apart, a 150-wide picture and a gap of 20: column 0 is centred at 85 and
    // column 5 at 935.
    return button(name, item.tag, 85 + 170 * item.column, item.row == 0 ? 250 : 90, "shop_item.png", inner);
}

std::string shopLayout() {
    std::string items;
    for (const ShopItem& item : kShopItems) {
        if (!items.empty()) items += ",\n      ";
        items += shopItem(item);
    }
    // The inner width is six columns of 170, 1020, of which 680 or four columns show. The row
    // therefore scrolls by 340: columns 0 to 3 show at the left end and 2 to 5 at the right. A
    // seventh column would need a wider inner size.
    const std::string row = R"({"kind": "ScrollView", "name": "ScrollView_21", "tag": 32, "position": [60, 40],)"
                            R"( "size": [680, 330], "innerSize": [1020, 330], "direction": "horizontal", "children": [
      )" + items + "]}";
    // The arrows stand in the 60-wide margins on both sides of the row, outside the scroll view,
    // so they stay put while it scrolls.
    const std::string arrows = group("Panel_arrows", 14, 0, 0, 800, 480,
                                     button("Button_shop_left", 66, 30, 205, "shop_arrow.png") + ", " +
                                         button("Button_shop_right", 67, 770, 205, "shop_arrow.png"));
    // Written out by hand because image() has no parameter for "z", which lifts the hidden tip
    // over the row and the arrows.
    const std::string tip =
        R"({"kind": "ImageView", "name": "Image_Tip", "tag": 90, "position": [400, 240], "z": 10, "visible": false,)"
        R"( "image": "shop_tip.png", "children": [)" +
        label("Label_Tip", 91, 210, 30) + "]}";
    return root("Panel_Shop", 201, row + ",\n    " + arrows + ",\n    " + tip);
}

std::string recommendLayout() {
    const std::string frame = image("Image_frame", 5, 400, 240, "recommend_frame.png");
    const std::string close = button("Button_Close", 2, 620, 380, "recommend_close.png");
    const std::string up = button("Button_Up", 3, 280, 110, "recommend_button.png", "", "[0.5, 0.7]");
    // Two captions for the same button, both hidden at its centre, so the screen has to show the
    // one that applies. They are siblings of the button, not children, which keeps them out of its
    // uneven scale.
    const std::string upFonts = label("Label_Up_Font_0", 6, 280, 110, false, "角色") + ", " +
                                label("Label_Up_Font_1", 7, 280, 110, false, "坐骑");
    // Panel_1 and Panel_2 both start hidden and put their button at (520, 110); they are
    // alternatives, and showing both would stack the two buttons.
    const std::string panel1 = group("Panel_1", 10, 0, 0, 800, 480,
                                     label("Label_Dis", 11, 400, 180) + ", " +
                                         atlas("AtlasLabel_Diamond_Num", 12, 560, 250) + ", " +
                                         image("Image_Buy_Diamond", 13, 400, 340, "recommend_item.png") + ", " +
                                         button("Button_Open", 14, 520, 110, "recommend_button.png", "", "[0.6, 0.7]"),
                                     false);
    const std::string panel2 =
        group("Panel_2", 19, 0, 0, 800, 480,
              button("Button_Buy", 20, 520, 110, "recommend_button.png", "", "[0.6, 0.7]"), false);
    // Covers the buy button exactly: 200 x 80 scaled by 0.6 and 0.7 is 120 x 56, the size of this
    // picture. Change the scale and the picture's size together.
    const std::string noTouch = image("Image_Button_Buy_No_Touch", 21, 520, 110, "recommend_notouch.png", false);
    return root("Panel_Recommend", 1,
                frame + ",\n    " + close + ",\n    " + up + ",\n    " + upFonts + ",\n    " + panel1 + ",\n    " +
                    panel2 + ",\n    " + noTouch,
                true);
}

const assetgen::Registration kShopAssets("ShopAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& image : kImages) {
        if (!out.png(image)) return false;
    }
    // The chain stops at the first file that fails, so the layouts after it are not written and
    // the result is false.
    return out.text("RoPeRiUI_1.json", stripLayout()) && out.text("ShopLayerUI_1.json", shopLayout()) &&
           out.text("gameFailRecommend_1.json", recommendLayout());
});

} // namespace
