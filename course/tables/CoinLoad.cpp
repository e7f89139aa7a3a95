/*
 * Keeps the coin maps in memory as one shared table. The first sharedDataRead creates the loader
 * without reading anything, so loadJson must succeed before the records can be searched.
 */
#include "course/tables/CoinLoad.h"

#include "course/tables/TableReader.h"

CoinLoad* CoinLoad::sharedDataRead() {
    static CoinLoad* instance = [] {
        auto* loader = new CoinLoad();
        loader->coinLoadInit();
        return loader;
    }();
    return instance;
}

int CoinLoad::coinLoadInit() {
    loaded = false;
    return 0;
}

bool CoinLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto("coin_CoinMapTile.json", dataVector, [](TableRow& row, CoinBase& r) {
        row.readInt("mapId", r.mapId);
        row.readString("coinTileId", r.coinTileId);
        row.readString("coinTileLength", r.coinTileLength);
        row.readInt("coinBonus", r.coinBonus);
        row.readString("coinBonusSize", r.coinBonusSize);
        return true;
    });
    // Any other result leaves the flag false, so the next call reads the file again.
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void CoinLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}
