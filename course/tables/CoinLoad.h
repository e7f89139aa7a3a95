#pragma once

#include "course/tables/CoinBase.h"
#include "engine/core/RefVector.h"

// Loader of "coin_CoinMapTile.json".
// One for the process; reads its file until the first successful load
// and never again.
class CoinLoad {
public:
    static CoinLoad* sharedDataRead();

    int coinLoadInit();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<CoinBase>& getDataVector() const { return dataVector; }

private:
    CoinLoad() = default;
    ~CoinLoad() = delete;

    engine::RefVector<CoinBase> dataVector;
    bool loaded = false;
};
