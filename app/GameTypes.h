#pragma once

#include "app/BuffTime.h"

// Shared enums of the game. Plain enums on purpose: the game code uses the
// names unqualified and passes them around as ints.

enum GameMode : int {
    Adventure = 0,
    Match = 1, // the competition
};

// The target of an adventure level.
enum MissionType : int {
    MissionKillBoss = 0,
    MissionKillMonsters = 1,
    MissionCollectCoins = 2,
    MissionCollectPets = 3,
    MissionSprintDistance = 4,
    MissionGetBonus = 5,
    MissionEnterFrenzy = 6,
    MissionGrabChests = 7,
};

// The character of a run as the base of its animation sets; adding a
// HeroMountsID picks one of the hero's twelve sets.
enum HeroImageID : int {
    HeroImage1 = 0,
    HeroImage2 = 4,
    HeroImage3 = 8,
};

enum HeroMountsID : int {
    MountNone = 0,
    Mount1 = 1,
    Mount2 = 2,
    Mount3 = 3,
};

// Index of the character and mount values of the profile.
enum RoleRideId : int {
    Role1 = 0,
    Role2 = 1,
    Role3 = 2,
    Ride1 = 3,
    Ride2 = 4,
    Ride3 = 5,
    RoleRideMaxNum = 6,
};

// Pets 0 to 3 take run slots only, 4 and 5 fly slots only, 6 to 9 either.
enum PetId : int {
    Pet0 = 0,
    Pet1,
    Pet2,
    Pet3,
    Pet4,
    Pet5,
    Pet6,
    Pet7,
    Pet8,
    Pet9,
    PetMaxNum = 10,
};

// A run has four run slots and two fly slots.
constexpr int RunPetSlotNum = 4;
constexpr int FlyPetSlotNum = 2;

// The consumable items as the profile counts them.
enum PropId : int {
    PropLifeRelay = 0,
    PropQuickSprint = 1,
    PropUltimateSprint = 2,
    PropShield = 3,
    PropPetHelpers = 4,
    PropMaxNum = 5,
};

// The carried items of a run (Global's propSlot) come in another order.
enum RunPropSlot : int {
    SlotLifeRelay = 0,
    SlotQuickSprint = 1,
    SlotShield = 2,
    SlotUltimateSprint = 3,
    SlotPetHelpers = 4,
    RunPropSlotNum = 5,
};

// View numbers of the hub scene; each view is added with its number as tag.
enum HubView : int {
    ViewStart = 1,
    ViewRole = 3,
    ViewShop = 4,
    ViewRankingFromMap = 5,
    ViewMatch = 6,
    ViewTitle = 7,
    ViewLevelMap = 8,
    ViewRide = 9,
    ViewWin = 11,
    ViewAddRank = 12,
    ViewRankingFromTitle = 13,
    ViewPet = 14,
    ViewVipDaily = 15,
};

// Adventure levels are 1 to 30; the profile keeps stars and locks at id - 1.
constexpr int MapLevelMaxNum = 30;
