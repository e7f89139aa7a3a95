#pragma once

#include "course/tables/EnemyListBase.h"
#include "engine/core/RefVector.h"

// Loader of "monster_MonsterMapTile.json".
// One for the process; reads its file until the first successful load
// and never again.
class EnemyListLoad {
public:
    static EnemyListLoad* sharedDataRead();

    int enemyListLoadInit();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<EnemyListBase>& getDataVector() const { return dataVector; }

private:
    EnemyListLoad() = default;
    ~EnemyListLoad() = delete;

    engine::RefVector<EnemyListBase> dataVector;
    bool loaded = false;
};
