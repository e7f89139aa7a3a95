#pragma once

#include "course/tables/CoinTileBase.h"
#include "engine/core/RefVector.h"

// Loader of "coinTile_Coin.json".
// One for the process; reads its file until the first successful load
// and never again.
class CoinTileLoad {
public:
    static CoinTileLoad* sharedDataRead();

    int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<CoinTileBase>& getDataVector() const { return dataVector; }

private:
    CoinTileLoad() = default;
    ~CoinTileLoad() = delete;

    engine::RefVector<CoinTileBase> dataVector;
    bool loaded = false;
};
