/*
 * Holds the level table, filled by loadJson through TableReader and handed out as a list of
 * LevelBase records. A failed load leaves the list as it was and the loaded flag false, so the
 * next call reads the file again.
 */
#include "course/tables/LevelLoad.h"

#include "course/tables/TableReader.h"

LevelLoad* LevelLoad::sharedDataRead() {
    static LevelLoad* instance = [] {
        auto* loader = new LevelLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int LevelLoad::init() {
    // Only the flag is reset: records already held stay until a later load replaces them or
    // clearJson drops them.
    loaded = false;
    return 0;
}

bool LevelLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("level_Level.json", dataVector, [](TableRow& row, LevelBase& r) {
        row.readInt("levelId", r.levelId);
        row.readInt("levelDistance", r.levelDistance);
        row.readString("levelGroundId", r.levelGroundId);
        row.readInt("levelType", r.levelType);
        row.readInt("levelTargetScore", r.levelTargetScore);
        row.readInt("levelTargetType", r.levelTargetType);
        row.readInt("levelTargetAmount", r.levelTargetAmount);
        row.readInt("BxDis", r.BxDis);
        row.readInt("bossId", r.bossId);
        row.readInt("levelBack", r.levelBack);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void LevelLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
