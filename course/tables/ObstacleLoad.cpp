/*
 * Reads the sky-obstacle maps into a shared list, once per successful load. The brace lists are
 * stored as plain text here and are not split or checked.
 */
#include "course/tables/ObstacleLoad.h"

#include "course/tables/TableReader.h"

ObstacleLoad* ObstacleLoad::sharedDataRead() {
    static ObstacleLoad* instance = [] {
        auto* loader = new ObstacleLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int ObstacleLoad::init() {
    loaded = false;
    return 0;
}

bool ObstacleLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("obstacle_SkyObMapTile.json", dataVector, [](TableRow& row, ObstacleBase& r) {
        row.readInt("mapId", r.mapId);
        row.readString("obstacleTileId", r.obstacleTileId);
        row.readString("obstacleTileLength", r.obstacleTileLength);
        return true;
    });
    // A file that does not exist counts as not loaded too, so a later call looks for it again.
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void ObstacleLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
