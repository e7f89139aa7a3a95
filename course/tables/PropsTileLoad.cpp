/*
 * Reads the item pick-up tiles into one shared list through TableReader, which replaces the list
 * only when the whole file is good.
 */
#include "course/tables/PropsTileLoad.h"

#include "course/tables/TableReader.h"

PropsTileLoad* PropsTileLoad::sharedDataRead() {
    static PropsTileLoad* instance = [] {
        auto* loader = new PropsTileLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int PropsTileLoad::init() {
    loaded = false;
    return 0;
}

bool PropsTileLoad::loadJson() {
    // This early return keeps record pointers taken from the list valid across repeated calls,
    // since a new load would replace the records.
    if (loaded) return true;
    const auto result = TableReader::readInto("daojuTile_Daoju.json", dataVector, [](TableRow& row, PropsTileBase& r) {
        row.readInt("daojuTileId", r.daojuTileId);
        row.readString("daojuTileIcon", r.daojuTileIcon);
        row.readString("daojuTileFile", r.daojuTileFile);
        row.readInt("daojuTileType", r.daojuTileType);
        row.readInt("daojuTileHeight", r.daojuTileHeight);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void PropsTileLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
