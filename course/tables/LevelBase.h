#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "level_Level.json".
class LevelBase : public engine::Node {
public:
    int levelId = 0;
    int levelDistance = 0;
    // Brace list of ground map ids, in course order.
    std::string levelGroundId;
    // 1: boss level.
    int levelType = 0;
    int levelTargetScore = 0;
    int levelTargetType = 0;
    int levelTargetAmount = 0;
    int BxDis = 0;
    int bossId = 0;
    int levelBack = 0;
};
