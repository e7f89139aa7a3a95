/*
 * Loads the ground map table into memory and turns the variants text of a row into GroundData
 * objects. loadJson hands TableReader a callback that fills one record, then calls
 * getGroundDataVector, which cuts the text into brace groups and has getGroundData parse each one.
 * The finished list replaces dataVector only when the whole table reads well, and the loaded flag
 * then makes later calls return at once.
 */
#include "course/tables/GroundLoad.h"

#include "course/tables/BraceList.h"
#include "course/tables/TableReader.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kFile = "ground_GroundMapTile.json";

} // namespace

GroundLoad* GroundLoad::sharedDataRead() {
    static GroundLoad* instance = [] {
        auto* loader = new GroundLoad();
        loader->init();
        return loader;
    }();
    return instance;
}

int GroundLoad::init() {
    loaded = false;
    return 0;
}

bool GroundLoad::loadJson() {
    if (loaded) return true;
    const auto result = TableReader::readInto(kFile, dataVector, [this](TableRow& row, GroundBase& r) {
        std::string variants;
        row.readInt("mapId", r.mapId)
            .readString("groundTileId", r.groundTileId)
            .readString("groundTileLength", r.groundTileLength)
            .readString("groundDuiyingwu", variants);
        // A bad row fails the whole load, whereas the false returned below for a map without
        // variants drops only that record, because the row itself is still ok.
        if (!row.ok()) return false;
        getGroundDataVector(&r, r.mapId, variants);
        if (r.groundDataVector.empty()) {
            // The play layer draws a variant of every map it makes current.
            engine::log("%s: map %d has no variant, left out", kFile, r.mapId);
            return false;
        }
        return true;
    });
    loaded = result == TableReader::Result::Loaded;
    return loaded;
}

void GroundLoad::clearJson() {
    dataVector.clear();
    loaded = false;
}

void GroundLoad::getGroundDataVector(GroundBase* record, int mapId, const std::string& text) {
    std::string rest = text;
    for (;;) {
        const size_t open = rest.find('{');
        const size_t close = rest.find('}');
        if (open == std::string::npos || close == std::string::npos) break;
        const std::string group = BraceList::between(rest, open + 1, close);
        // Cutting past the closing brace is what moves the walk on to the next group.
        rest = rest.substr(close + 1);
        if (!group.empty()) {
            GroundData* data = getGroundData(group);
            data->mapId = mapId;
            record->groundDataVector.pushBack(data);
            // The vector holds its own reference, so the one from getGroundData is given up here.
            data->release();
        }
        if (rest.find('}') == std::string::npos) break;
    }
}

GroundData* GroundLoad::getGroundData(const std::string& group) {
    std::string t = group;
    const size_t open = t.find('{');
    if (open != std::string::npos) t = t.substr(open + 1);
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The fourth value ends at a brace or, if there is none, at the end of the text.
        // "5,6,-1,2" gives props 5, monster 6, coin -1 and obstacle 2.
        const size_t end = i < 3 ? t.find(',') : t.find('}');
        values[i] = BraceList::toInt(end == std::string::npos ? t : t.substr(0, end));
        const size_t comma = t.find(',');
        t = comma == std::string::npos ? std::string() : t.substr(comma + 1);
    }
    auto* data = new GroundData();
    data->propsMapId = values[0];
    data->monsterMapId = values[1];
    data->coinMapId = values[2];
    data->obstacleMapId = values[3];
    return data;
}
