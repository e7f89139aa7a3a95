#pragma once

#include "course/tables/EnemyBase.h"
#include "engine/core/RefVector.h"

// Loader of "monsterTile_Monster.json".
// One for the process; reads its file until the first successful load
// and never again.
class EnemyLoad {
public:
    static EnemyLoad* sharedDataRead();

    int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<EnemyBase>& getDataVector() const { return dataVector; }

private:
    EnemyLoad() = default;
    ~EnemyLoad() = delete;

    engine::RefVector<EnemyBase> dataVector;
    bool loaded = false;
};
