/*
 * Holds the fixed name tables for start-up loading, avatars and default nicknames, and draws a
 * nickname from the last of them. The three animation tables are expanded from one list of base
 * names, so the same index means the same animation in each. The tables are constant and carry no
 * range check, so an index has to be kept within the matching count by whoever reads them.
 */
#include "app/ResourceTables.h"

#include "app/BasicLayer.h"

// Base names of the start-up animations; the three tables below spell out
// their files so callers can hand them to the loader as they are.
#define ARMATURE_BASES(X)                                                                                         \
    X("zuoji1daiji") X("Zhufu") X("shengjitexiao") X("dadituxuanguantexiao") X("bangzhuanniu") X("maoxianmoshi") \
    X("Alive") X("pikaqiudaiji") X("xingxingguangxiao") X("Game start") X("xiaozhidaiji") X("guangtiao")          \
    X("CoinAn") X("shangsheng") X("tongguanchoujiang") X("PetBox") X("shangchengtexiao wahahaha")                 \
    X("Chongwutexiao") X("daditudonghua") X("logo") X("fengmian") X("gonggaoanniu")

// Neighbouring string literals are joined by the compiler, so these work on literals and not on
// variables. "logo" becomes "logo0.png", "logo0.plist" and "logo.ExportJson"; the last has no 0.
// The closing comma in each macro separates the entries.
#define AS_PNG(base) base "0.png",
#define AS_PLIST(base) base "0.plist",
#define AS_JSON(base) base ".ExportJson",

// The list has to keep exactly 22 bases: one more does not compile, while one fewer compiles and
// leaves a null pointer at the end of all three tables.
const char* const armaturePngNames[ArmatureFileNum] = {ARMATURE_BASES(AS_PNG)};
const char* const armaturePlistNames[ArmatureFileNum] = {ARMATURE_BASES(AS_PLIST)};
const char* const armatureJsonNames[ArmatureFileNum] = {ARMATURE_BASES(AS_JSON)};

#undef AS_PNG
#undef AS_PLIST
#undef AS_JSON
#undef ARMATURE_BASES

// Entry 69 is "GQSB_dikuang " as the game has always named it (a trailing
// blank, no extension); no file has that name.
const char* const preloadTextureNames[PreloadTextureNum] = {
    "Add_effect.png",        "yellowanniu.png",         "bg_page.png",         "bg_Shadow.png",
    "bg_top.png",            "biaoti.png",              "biaoxianshuzi.png",   "BigLight.png",
    "BIGMAP_xingxingkuang.png", "blue_littlecase.png",  "BUFF_huton.png",      "button_buy.png",
    "Button_GoNo.png",       "Button_GoYes.png",        "button_Pet.png",      "button_return.png",
    "button_ride.png",       "button_Role.png",         "Button_Shop_buy.png", "button_shop.png",
    "caokuang.png",          "chachatuichu.png",        "changeman.png",       "changename.png",
    "changkuang.png",        "chaojichongxi.png",       "chaozhilibao.png",    "chaozhilibaodakuang.png",
    "chaozhilibaoziti.png",  "chest.png",               "dialog.png",          "chongwu.png",
    "choosepet.png",         "colon.png",               "GG_gonggao.jpg",      "Count_Case.png",
    "Count_chengji.png",     "Count_close.png",         "Count_duihuakuang.png", "meiniang.png",
    "mianfeiruchangziti.png", "duihuacase.png",         "Exit_kuang.png",      "Fail_continue.png",
    "fengmian.jpg",          "First_xuanzhongkuang.png", "haohualibaodakuang.png", "Image_caselevel.png",
    "image_property.png",    "list_bg.png",             "Match_Award.png",     "Match_BG.png",
    "new_case.png",          "Pet_role.png",            "GG_gonggao_VIP.jpg",  "Rank_dakuang.png",
    "Shop_case1.png",        "Shop_case2.png",          "shoucimianfei.png",   "Shop_guangxiao.png",
    "Shop_imagecase.png",    "Win_bg.png",              "zuanshiX180.png",     "zuanshiX110.png",
    "zuanshiX60.png",        "Win_get.png",             "unlock.png",          "underframe.png",
    "kuang_png8.png",        "GQSB_dikuang ",           "pass_test.png",       "PASShsyl.png",
    "BG_1.jpg",              "BG_2.jpg",                "baozoubj02.png",      "BG_4.jpg",
    "daditu1.jpg",           "daditu2.jpg",
};

// The position is the avatar number, so inserting or reordering entries changes the picture of
// existing numbers; 3 gives "Pet_mw.png".
const char* const avatarImageNames[AvatarImageNum] = {
    "Image_xiaozhi.png", "Image_xiaoxia.png", "Image_meiniang.png", "Pet_mw.png",
    "Pet_pd.png",        "Pet_pika.png",      "Pet_quner.png",      "Pet_yibu.png",
};

// GivenNameNum has to match the entries here: a missing one would be a null pointer, which
// makeDefaultNickname would turn into a string.
const char* const givenNames[GivenNameNum] = {
    "Abel",    "Aidan",   "Alva",   "Albert",  "Alfred",   "Ben",     "Blake",  "Bobby",  "Brown",   "Bruce",
    "Cameron", "Carl",    "Carlos", "Cary",    "Caspar",   "Cecil",   "Colin",  "Cosmo",  "Dick",    "Donald",
    "Douglas", "Duke",    "Dylan",  "Eddie",   "Edgar",    "Edison",  "Gabriel", "George", "Hilton", "Hugo",
    "Jack",    "John",    "Justin", "Kennedy", "Lawrence", "Leander", "Lee",    "Mark",   "Neil",    "Oscar",
    "Phoebe",  "Quentin", "Roy",    "Ryan",    "Steve",    "Tom",     "Thomas", "Victor", "Vincent", "Warner",
    "Warren",  "Wayne",   "Wesley", "William", "Willy",    "Zack",
};

// The number is appended without padding, so the draws 0 and 7 give "Abel7", and the longest
// result is "Lawrence1000" with 12 characters. Nothing checks for repeats: there are 56 times 1001
// combinations, and two calls can return the same one.
std::string makeDefaultNickname() {
    // The upper bound can itself be drawn, hence the minus 1, which stops at index 55.
    const int name = getRandom(0, GivenNameNum - 1);
    const int number = getRandom(0, 1000);
    return std::string(givenNames[name]) + std::to_string(number);
}
