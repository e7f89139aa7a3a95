/*
 * Reads the sky-obstacle tiles into a shared list that stays until clearJson. A row needs all four
 * columns with the right type, even those that are merely kept, or the whole table is refused.
 */
#include "course/tables/ObstacleTileLoad.h"

#include "course/tables/TableReader.h"

ObstacleTileLoad* ObstacleTileLoad::sharedDataRead() {
    static ObstacleTileLoad* instance = [] {
        auto* loader = new ObstacleTileLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int ObstacleTileLoad::init() {
    loaded = false;
    return 0;
}

bool ObstacleTileLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("obstacleTile_SkyOb.json", dataVector, [](TableRow& row, ObstacleTileBase& r) {
        row.readInt("obstacleTileId", r.obstacleTileId);
        row.readString("obstacleTileIcon", r.obstacleTileIcon);
        row.readInt("obstacleTileType", r.obstacleTileType);
        row.readInt("obstacleTileHeight", r.obstacleTileHeight);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void ObstacleTileLoad::clearJson() {
    dataVector.clear();
    // With the flag down, the next loadJson reads the file again instead of returning early with
    // an empty list.
    loaded = false;
}
