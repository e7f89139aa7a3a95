// Placeholder sound files: nothing is played, so only their names matter
// (docs/sound-names.md). Each holds its format's magic and its own name.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

constexpr const char* kMusic[] = {
    "bg_changjing1.ogg",
    "bg_changjing2.ogg",
    "bg_changjing3.ogg",
    "bg_zhucaidan.ogg",
};

constexpr const char* kEffects[] = {
    "ui_clickbutton.mp3", "ui_tishikuang.ogg",  "ui_buy_success.mp3", "ui_buy_faile.ogg",   "ui_star01.ogg",
    "ui_star02.ogg",      "ui_star03.ogg",      "ui_levelup.mp3",     "ui_unlocked.ogg",    "ui_yanhua.ogg",
    "in_gameover.ogg",    "in_roledie.ogg",     "in_fevertime.ogg",   "in_petAttack01.ogg", "in_petAttack02.ogg",
    "in_warning.ogg",     "in_bossdie.ogg",     "in_getcoin01.mp3",   "in_getdaoju.ogg",    "in_getjlq.ogg",
    "in_chongci.ogg",     "in_caiguai.ogg",     "in_tanhuang.ogg",    "in_speedup.mp3",     "in_win.ogg",
    "in_tisi.mp3",        "ui_pikaqiu.ogg",     "in_citie.ogg",       "in_guangquan.ogg",   "in_shoujiboss.ogg",
    "in_getcoin02.mp3",   "in_getcoin01.ogg",   "in_getcoin02.ogg",
};

bool writeSound(assetgen::AssetWriter& out, const std::string& name) {
    bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
    return out.text("sample/sound/" + name, std::string(ogg ? "OggS" : "ID3") + " placeholder " + name + "\n");
}

assetgen::Registration sounds("sounds", [](assetgen::AssetWriter& out) {
    for (const char* name : kMusic) {
        if (!writeSound(out, name)) return false;
    }
    for (const char* name : kEffects) {
        if (!writeSound(out, name)) return false;
    }
    return true;
});

} // namespace
