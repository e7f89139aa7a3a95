#pragma once

#include "app/GameSound.h"

#include <string>
#include <vector>

namespace assetgen {

// The sounds the game asks for: its sound table, then the two coin sounds the
// run plays by their ".ogg" names.
inline std::vector<std::string> gameSounds() {
    std::vector<std::string> names(gameSoundNames, gameSoundNames + GameSoundNum);
    names.emplace_back("in_getcoin01.ogg");
    names.emplace_back("in_getcoin02.ogg");
    return names;
}

} // namespace assetgen
