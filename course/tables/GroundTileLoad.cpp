/*
 * Keeps the ground segment table in memory for the whole process. loadJson copies the columns of a
 * row into a GroundTileBase through TableReader and sets the loaded flag only on success, so a
 * failed load can be tried again.
 */
#include "course/tables/GroundTileLoad.h"

#include "course/tables/TableReader.h"

GroundTileLoad* GroundTileLoad::sharedDataRead() {
    static GroundTileLoad* instance = [] {
        auto* loader = new GroundTileLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int GroundTileLoad::init() {
    loaded = false;
    return 0;
}

bool GroundTileLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("groundTile_GroundOb.json", dataVector, [](TableRow& row, GroundTileBase& r) {
        row.readInt("groundTileId", r.groundTileId);
        row.readString("groundTileIcon", r.groundTileIcon);
        row.readInt("groundTileType", r.groundTileType);
        row.readInt("groundTileHeight", r.groundTileHeight);
        row.readInt("groundTileCover", r.groundTileCover);
        row.readInt("groundTileCollideX", r.groundTileCollideX);
        row.readInt("groundTileCollideY", r.groundTileCollideY);
        // Returning true does not save a bad row: readInto also checks row.ok(), and one failed
        // read ends the load.
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void GroundTileLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
