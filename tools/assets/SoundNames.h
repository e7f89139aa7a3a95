#pragma once

namespace assetgen {

// The sounds the game asks for: its sound table (music first, then effects)
// and the two coin sounds the run plays by their ".ogg" names.
inline constexpr const char* kGameSounds[] = {
    "bg_changjing1.ogg",  "bg_changjing2.ogg", "bg_changjing3.ogg",  "bg_zhucaidan.ogg",   "ui_clickbutton.mp3",
    "ui_tishikuang.ogg",  "ui_buy_success.mp3", "ui_buy_faile.ogg",  "ui_star01.ogg",      "ui_star02.ogg",
    "ui_star03.ogg",      "ui_levelup.mp3",     "ui_unlocked.ogg",   "ui_yanhua.ogg",      "in_gameover.ogg",
    "in_roledie.ogg",     "in_fevertime.ogg",   "in_petAttack01.ogg", "in_petAttack02.ogg", "in_warning.ogg",
    "in_bossdie.ogg",     "in_getcoin01.mp3",   "in_getdaoju.ogg",   "in_getjlq.ogg",      "in_chongci.ogg",
    "in_caiguai.ogg",     "in_tanhuang.ogg",    "in_speedup.mp3",    "in_win.ogg",         "in_tisi.mp3",
    "ui_pikaqiu.ogg",     "in_citie.ogg",       "in_guangquan.ogg",  "in_shoujiboss.ogg",  "in_getcoin02.mp3",
    "in_getcoin01.ogg",   "in_getcoin02.ogg",
};

} // namespace assetgen
