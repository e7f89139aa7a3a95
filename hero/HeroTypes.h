#pragma once

// The hero's state; passed to Hero::updateState and read back with
// Hero::getCurrentState. Plain enums: callers pass them around as ints.
enum HeroState : int {
    StateRun = 0,
    StateJump = 1,
    StateDoubleJump = 2,
    StateTripleJump = 3,
    StateFall = 4,
    StateCrouch = 5,
    StateFly = 6,
};

// The kind of a power-up, as passed to Hero::addHeroBuff and getHeroIsBuff.
enum HeroBuffKind : int {
    BuffGiant = 0,
    BuffSprint = 1,
    BuffMagnet = 2,
    BuffGoldTouch = 3,
    BuffLadder = 4,
    BuffShield = 5,
    BuffBlink = 6,
    BuffFrenzySprint = 7,
    HeroBuffKindNum = 8,
};

// Most jumps before the hero touches ground again: 2, or 3.
using HeroJumpCount = int;
