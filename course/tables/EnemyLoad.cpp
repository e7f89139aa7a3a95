/*
 * Holds the monster tile records for the process. The loader is created empty on first use, filled
 * by loadJson and emptied by clearJson, after which it can be loaded again.
 */
#include "course/tables/EnemyLoad.h"

#include "course/tables/TableReader.h"

EnemyLoad* EnemyLoad::sharedDataRead() {
    static EnemyLoad* instance = [] {
        auto* loader = new EnemyLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int EnemyLoad::init() {
    loaded = false;
    return 0;
}

bool EnemyLoad::loadJson() {
    // Once loaded, further calls return here without opening the file, so loadJson can be called
    // before each use.
    if (loaded) return true;
    const auto result = TableReader::readInto("monsterTile_Monster.json", dataVector, [](TableRow& row, EnemyBase& r) {
        row.readInt("monsterTileId", r.monsterTileId);
        row.readString("monsterEnter", r.monsterEnter);
        row.readInt("monsterEnterPosition", r.monsterEnterPosition);
        row.readInt("monsterDisappear", r.monsterDisappear);
        row.readString("monsterChufa", r.monsterChufa);
        row.readString("monsterDaiji", r.monsterDaiji);
        row.readString("monsterTileFile", r.monsterTileFile);
        row.readInt("monsterTileType", r.monsterTileType);
        row.readInt("monsterTileHeight", r.monsterTileHeight);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void EnemyLoad::clearJson() {
    // Drops the table's references, so a user that needs a record beyond this must hold its own.
    dataVector.clear();
    loaded = false;
}
