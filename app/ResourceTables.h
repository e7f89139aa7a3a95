#pragma once

#include <string>

// The names the loading screen and the online screens share.

// Skeletal animations loaded at start-up: row i of the three tables is one
// animation (base name B: "B0.png", "B0.plist", "B.ExportJson").
constexpr int ArmatureFileNum = 22;
extern const char* const armaturePngNames[ArmatureFileNum];
extern const char* const armaturePlistNames[ArmatureFileNum];
extern const char* const armatureJsonNames[ArmatureFileNum];

// Textures preloaded at start-up, in loading order.
constexpr int PreloadTextureNum = 78;
extern const char* const preloadTextureNames[PreloadTextureNum];

// Avatar images by avatar number 0..7.
constexpr int AvatarImageNum = 8;
extern const char* const avatarImageNames[AvatarImageNum];

// Given names of the default nicknames.
constexpr int GivenNameNum = 56;
extern const char* const givenNames[GivenNameNum];

// A default nickname: givenNames[getRandom(0, 55)] followed by getRandom(0, 1000).
std::string makeDefaultNickname();
