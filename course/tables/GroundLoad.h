#pragma once

#include "course/tables/GroundBase.h"
#include "engine/core/RefVector.h"

#include <string>

// Loader of "ground_GroundMapTile.json". A map without any variant group is
// left out (one log line): nothing could be drawn from it.
class GroundLoad {
public:
    static GroundLoad* sharedDataRead();

    virtual int init();
    bool loadJson();
    void clearJson();
    bool isLoaded() const { return loaded; }
    const engine::RefVector<GroundBase>& getDataVector() const { return dataVector; }

    // Appends to the record one variant per "{a,b,c,d}" group of text, each
    // with the given map id. Text between groups is skipped; a pass that finds
    // no whole group ends the walk.
    void getGroundDataVector(GroundBase* record, int mapId, const std::string& text);
    // The four values of one group's text, in the order props, monster, coin,
    // sky obstacle; a new variant with one reference, owned by the caller.
    GroundData* getGroundData(const std::string& group);

protected:
    GroundLoad() = default;
    virtual ~GroundLoad() = default;

private:
    engine::RefVector<GroundBase> dataVector;
    bool loaded = false;
};
