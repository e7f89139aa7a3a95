#pragma once

// The seven run bonuses of a character, a mount or a whole run, passed by value.
struct BuffTime {
    float magnetTime = 0;
    float dropChance = 0;
    float giantTime = 0;
    float sprintTime = 0;
    float ladderTime = 0;
    float coinPercent = 0;
    float scorePercent = 0;
};
