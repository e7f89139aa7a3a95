/*
 * Holds the monster maps for the process. sharedDataRead only creates the loader, and loadJson
 * fills it from the file.
 */
#include "course/tables/EnemyListLoad.h"

#include "course/tables/TableReader.h"

EnemyListLoad* EnemyListLoad::sharedDataRead() {
    static EnemyListLoad* instance = [] {
        auto* loader = new EnemyListLoad();
        loader->enemyListLoadInit();
        return loader;
    }();
    return instance;
}

int EnemyListLoad::enemyListLoadInit() {
    loaded = false;
    return 0;
}

bool EnemyListLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("monster_MonsterMapTile.json", dataVector, [](TableRow& row, EnemyListBase& r) {
        row.readInt("mapId", r.mapId);
        // Both lists stay as brace text here; nothing is split or checked while loading.
        row.readString("monsterTileId", r.monsterTileId);
        row.readString("monsterTileLength", r.monsterTileLength);
        return true;
    });
    // The flag is set only by a successful read, so a failed one can be tried again.
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void EnemyListLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
