/*
 * Holds the coin tile records shared by the whole process. Getting the loader does not read the
 * file; loadJson does, copying each row's fields into a record.
 */
#include "course/tables/CoinTileLoad.h"

#include "course/tables/TableReader.h"

CoinTileLoad* CoinTileLoad::sharedDataRead() {
    // A local static is initialised once, on the first call; the loader is never deleted, so its
    // pointer stays valid.
    static CoinTileLoad* instance = [] {
        auto* loader = new CoinTileLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int CoinTileLoad::init() {
    loaded = false;
    return 0;
}

bool CoinTileLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("coinTile_Coin.json", dataVector, [](TableRow& row, CoinTileBase& r) {
        row.readInt("coinTileId", r.coinTileId);
        row.readString("coinTileIcon", r.coinTileIcon);
        row.readString("coinFile", r.coinFile);
        row.readInt("coinTileType", r.coinTileType);
        row.readInt("coinTileHeight", r.coinTileHeight);
        row.readInt("coinTileScore", r.coinTileScore);
        row.readInt("coinTileEffect", r.coinTileEffect);
        row.readInt("HMBEffect", r.HMBEffect);
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void CoinTileLoad::clearJson() {
    dataVector.clear();
    // With the flag cleared, the next loadJson reads the file again.
    loaded = false;
}
