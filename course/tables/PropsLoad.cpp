/*
 * Reads the item maps into one shared list through TableReader, keeping tile ids and gaps as
 * unparsed text.
 */
#include "course/tables/PropsLoad.h"

#include "course/tables/TableReader.h"

PropsLoad* PropsLoad::sharedDataRead() {
    // The static is initialised on the first call only, so later callers get the same loader;
    // nothing here deletes it.
    static PropsLoad* instance = [] {
        auto* loader = new PropsLoad();
        loader->propsLoadInit();
        return loader;
    }();
    return instance;
}

int PropsLoad::propsLoadInit() {
    loaded = false;
    return 0;
}

bool PropsLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("daoju_DaojuMapTile.json", dataVector, [](TableRow& row, PropsBase& r) {
        row.readInt("mapId", r.mapId);
        row.readString("daojuTileId", r.daojuTileId);
        row.readString("daojuTileLength", r.daojuTileLength);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void PropsLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
