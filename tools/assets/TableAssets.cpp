// The eleven level tables (docs/level-tables.md), the ground pictures and the
// end marker's skeletal animation "g_end". The courses are built here from a
// few segment patterns so that the maps stay consistent: equal tile and gap
// lists, each ending in an end marker, and every id a map names has a record.
#include "tools/assets/AssetWriter.h"

#include <string>
#include <vector>

namespace {

// Ground tiles: 1 solid (background set's picture), 2 solid with its own
// "ground04.png", 3 raised stone with collide offsets, 4 hole, 5 pit the
// ladder bridges, 6 end marker, 18 the ladder's bridge.
constexpr int kSolid = 1;
constexpr int kSolid04 = 2;
constexpr int kStone = 3;
constexpr int kHole = 4;
constexpr int kPit = 5;
constexpr int kEnd = 6;
// Every segment is 128 points wide, so each gap is 128 but a map's first (0):
// a map begins where the previous one's end marker stands.
constexpr int kSegment = 128;

std::string braces(const std::vector<int>& values) {
    std::string s = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(values[i]);
    }
    return s + "}";
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A table: one record per line, so diffs of the data stay readable.
std::string table(const std::vector<std::string>& rows) {
    std::string s = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) s += "  " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
    return s + "]\n";
}

struct GroundMap {
    int mapId;
    std::vector<int> tiles;
    // Groups of four: item map, monster map, coin map, sky-obstacle map.
    std::vector<std::vector<int>> variants;
};

// The segments of ground map id: stretches of the two solid tiles, longer for
// higher ids, and the end marker last. Nothing on them stops a hero that
// only runs, so runs driven by a script without jumps (the host, the
// benchmarks) go on to the end of their course.
std::vector<int> courseTiles(int id) {
    const int stretches = 4 + id % 5;
    std::vector<int> tiles;
    for (int s = 0; s < stretches; ++s) {
        const int ground = (id + s) % 3 == 0 ? kSolid04 : kSolid;
        for (int k = 0; k < 5; ++k) tiles.push_back(ground);
    }
    tiles.push_back(kSolid);
    tiles.push_back(kEnd);
    return tiles;
}

// The maps with what a hero must jump: holes, pits the ladder bridges and
// raised stones between solid stretches.
std::vector<int> hazardTiles(int id) {
    std::vector<int> tiles;
    for (int s = 0; s < 6; ++s) {
        const int ground = (id + s) % 3 == 0 ? kSolid04 : kSolid;
        for (int k = 0; k < 4; ++k) tiles.push_back(ground);
        switch ((id + s) % 3) {
        case 0: tiles.push_back(kHole); break;
        case 1: tiles.push_back(kPit); break;
        default: tiles.push_back(kStone); break;
        }
    }
    tiles.push_back(kSolid);
    tiles.push_back(kEnd);
    return tiles;
}

// A bonus map: flat ground, as the coin showers of the bonus stage need.
std::vector<int> bonusTiles() { return {kSolid, kSolid, kSolid, kSolid, kSolid, kSolid, kEnd}; }

std::vector<int> gaps(size_t count) {
    std::vector<int> g(count, kSegment);
    if (!g.empty()) g[0] = 0;
    return g;
}

std::vector<GroundMap> groundMaps() {
    std::vector<GroundMap> maps;
    // 1 to 22: the competition's groups (and the adventure levels' maps); 23
    // the competition's first map; 30 to 32 the maps with holes, pits and stones.
    for (int id = 1; id <= 23; ++id) {
        GroundMap m{id, courseTiles(id), {}};
        const int objects = (id - 1) % 6 + 1;
        m.variants.push_back({objects, objects, objects, objects});
        // Every third map has a second variant that leaves layers empty.
        if (id % 3 == 0) m.variants.push_back({-1, objects, -1, -1});
        maps.push_back(m);
    }
    for (int id = 30; id <= 32; ++id) maps.push_back({id, hazardTiles(id), {{id - 29, id - 29, id - 29, id - 29}}});
    // 40 the tutorial's flat course: its steps' items (map 7) and coins only.
    maps.push_back({40, std::vector<int>(36, kSolid), {{7, -1, 1, -1}}});
    maps.back().tiles.push_back(kEnd);
    for (int id = 62; id <= 73; ++id) {
        // Bonus maps carry coins only.
        maps.push_back({id, bonusTiles(), {{-1, -1, 20 + (id - 62) % 2, -1}}});
    }
    return maps;
}

int courseLength(const std::vector<int>& mapIds, const std::vector<GroundMap>& maps) {
    int points = 0;
    for (int id : mapIds) {
        for (const GroundMap& m : maps) {
            if (m.mapId == id) points += kSegment * static_cast<int>(m.tiles.size() - 1);
        }
    }
    return points;
}

std::string groundMapTable(const std::vector<GroundMap>& maps) {
    std::vector<std::string> rows;
    for (const GroundMap& m : maps) {
        std::string variants;
        for (size_t i = 0; i < m.variants.size(); ++i) {
            if (i) variants += ",";
            variants += braces(m.variants[i]);
        }
        rows.push_back("{\"mapId\": " + std::to_string(m.mapId) + ", \"groundTileId\": " + quoted(braces(m.tiles)) +
                       ", \"groundTileLength\": " + quoted(braces(gaps(m.tiles.size()))) +
                       ", \"groundDuiyingwu\": " + quoted(variants) + "}");
    }
    return table(rows);
}

struct Level {
    int levelId;
    std::vector<int> maps;
    int levelType;
    int targetScore;
    int targetType;
    int targetAmount;
    int BxDis;
    int bossId;
    int levelBack;
};

std::vector<Level> levels() {
    std::vector<int> longest;
    for (int i = 0; i < 60; ++i) longest.push_back(i % 22 + 1);
    return {
        // The tutorial.
        {0, {40}, 0, 0, 2, 10, 0, 0, 1},
        {1, {1, 2, 3}, 0, 3000, 2, 50, 0, 0, 1},
        // The default level, and the competition's row.
        {2, {1, 2, 3, 4, 5}, 0, 6000, 1, 10, 0, 0, 2},
        {3, {4, 9}, 0, 4000, 4, 100, 0, 0, 3},
        // The boss level, on the maps with holes, pits and stones.
        {4, {30, 31, 32}, 1, 8000, 0, 1, 0, 0, 4},
        // The chest level, and the longest: past every speed-up (4500 m). The
        // chest comes 1000 m before the end, time enough for its two retreats
        // and its wait at x 250 before the course ends.
        {5, longest, 0, 20000, 7, 1, 1000, 0, 2},
        // The flying bosses: kinds 1 to 3, one level each.
        {6, {1, 2, 3, 4, 5}, 1, 8000, 0, 1, 0, 1, 2},
        {7, {1, 2, 3, 4, 5}, 1, 8000, 0, 1, 0, 2, 3},
        {8, {1, 2, 3, 4, 5}, 1, 8000, 0, 1, 0, 3, 4},
    };
}

std::string levelTable(const std::vector<GroundMap>& maps) {
    std::vector<std::string> rows;
    for (const Level& l : levels()) {
        rows.push_back("{\"levelId\": " + std::to_string(l.levelId) +
                       ", \"levelDistance\": " + std::to_string(courseLength(l.maps, maps) / 40) +
                       ", \"levelGroundId\": " + quoted(braces(l.maps)) + ", \"levelType\": " +
                       std::to_string(l.levelType) + ", \"levelTargetScore\": " + std::to_string(l.targetScore) +
                       ", \"levelTargetType\": " + std::to_string(l.targetType) +
                       ", \"levelTargetAmount\": " + std::to_string(l.targetAmount) +
                       ", \"BxDis\": " + std::to_string(l.BxDis) + ", \"bossId\": " + std::to_string(l.bossId) +
                       ", \"levelBack\": " + std::to_string(l.levelBack) + "}");
    }
    return table(rows);
}

std::string groundTileTable() {
    struct Tile {
        int id;
        const char* icon;
        int type, height, cover, collideX, collideY;
    };
    const Tile tiles[] = {
        {kSolid, "ground01.png", 1, 80, 0, 0, 0},      {kSolid04, "ground04.png", 1, 80, 0, 0, 0},
        {kStone, "ground_stone.png", 3, 120, 1, 8, -4}, {kHole, "ground_hole.png", 0, 20, 0, 0, 0},
        {kPit, "ground_pit.png", 2, 40, 0, 0, 0},      {kEnd, "end", 4, 80, 0, 0, 0},
        {18, "ground_ladder.png", 3, 40, 0, 0, 0},
    };
    std::vector<std::string> rows;
    for (const Tile& t : tiles) {
        rows.push_back("{\"groundTileId\": " + std::to_string(t.id) + ", \"groundTileIcon\": " + quoted(t.icon) +
                       ", \"groundTileType\": " + std::to_string(t.type) +
                       ", \"groundTileHeight\": " + std::to_string(t.height) +
                       ", \"groundTileCover\": " + std::to_string(t.cover) +
                       ", \"groundTileCollideX\": " + std::to_string(t.collideX) +
                       ", \"groundTileCollideY\": " + std::to_string(t.collideY) + "}");
    }
    return table(rows);
}

// Object maps 1 to 6 (named by the ground maps' variants) and the bonus coin
// maps 20 and 21.
std::string coinMapTable() {
    std::vector<std::string> rows;
    for (int id = 1; id <= 6; ++id) {
        // Two bonus groups (every third map none): a group of three, a gap, a
        // group of two, then single coins, the last one showing a score number.
        const std::vector<int> tiles = {0, 0, 0, 2, 2, 4, 6, 8, 10, 12};
        const std::vector<int> lengths = {200 + 20 * id, 40, 40, 300, 40, 400, 200, 200, 200, 200};
        rows.push_back("{\"mapId\": " + std::to_string(id) + ", \"coinTileId\": " + quoted(braces(tiles)) +
                       ", \"coinTileLength\": " + quoted(braces(lengths)) + ", \"coinBonus\": " +
                       std::to_string(id % 3 == 0 ? 0 : 2) + ", \"coinBonusSize\": " + quoted("{3,2}") + "}");
    }
    for (int id = 20; id <= 21; ++id) {
        const std::vector<int> tiles(16, id == 20 ? 12 : 13);
        std::vector<int> lengths(16, 48);
        lengths[0] = 100;
        rows.push_back("{\"mapId\": " + std::to_string(id) + ", \"coinTileId\": " + quoted(braces(tiles)) +
                       ", \"coinTileLength\": " + quoted(braces(lengths)) +
                       ", \"coinBonus\": 0, \"coinBonusSize\": \"{0}\"}");
    }
    return table(rows);
}

std::string simpleMapTable(const std::string& prefix, const std::vector<std::vector<int>>& tilesPerMap,
                           const std::vector<int>& firstGaps, int gap) {
    std::vector<std::string> rows;
    for (size_t m = 0; m < tilesPerMap.size(); ++m) {
        std::vector<int> lengths(tilesPerMap[m].size(), gap);
        lengths[0] = firstGaps[m];
        rows.push_back("{\"mapId\": " + std::to_string(m + 1) + ", \"" + prefix +
                       "TileId\": " + quoted(braces(tilesPerMap[m])) + ", \"" + prefix +
                       "TileLength\": " + quoted(braces(lengths)) + "}");
    }
    return table(rows);
}

std::string coinTileTable() {
    const char* files[] = {"q_jinbi", "q_yinbi", "q_tongbi", "q_kjinbi", "q_kyinbi", "q_ktongbi", "q_jinbi_d",
                           "q_kjinbi_d"};
    std::vector<std::string> rows;
    for (int id = 0; id <= 14; ++id) {
        // Tiles 0 to 11 are coins worth more with the id; 12 to 14 show a score number.
        const int type = id;
        const int score = id >= 12 ? 50 : 10 + 5 * id;
        const int effect = id >= 12 ? id : 12 + id % 3;
        rows.push_back("{\"coinTileId\": " + std::to_string(id) + ", \"coinTileIcon\": \"Animation1\", \"coinFile\": " +
                       quoted(files[id % 8]) + ", \"coinTileType\": " + std::to_string(type) +
                       ", \"coinTileHeight\": " + std::to_string(40 + 10 * (id % 4)) + ", \"coinTileScore\": " +
                       std::to_string(score) + ", \"coinTileEffect\": " + std::to_string(effect) +
                       ", \"HMBEffect\": " + std::to_string(id >= 12 ? id : 14) + "}");
    }
    return table(rows);
}

std::string monsterTileTable() {
    // Tile id = monster type 0 to 7: tile 0 never triggers, the others 300
    // points from the right edge; the warning marker 4 goes after 700 points.
    // Tile 29 is the frenzy's second column monster (a fast one, as tile 3).
    // They stand 160 over the ground, above a hero that only runs, so the
    // scripted runs and the benchmarks still reach the end of their course;
    // a double jump reaches them.
    const char* files[] = {"g_dishu", "g_eyu", "g_tiejiabei", "g_xiong", "g_feixingjingshi", "g_genggui", "tanhuang",
                           "g_xiangzi"};
    std::vector<std::string> rows;
    auto row = [&rows](int id, int type, const char* file) {
        rows.push_back("{\"monsterTileId\": " + std::to_string(id) +
                       ", \"monsterEnter\": \"Animation1\", \"monsterEnterPosition\": " +
                       std::to_string(id == 0 ? -1 : 300) + ", \"monsterDisappear\": " +
                       std::to_string(type == 4 ? 700 : 0) +
                       ", \"monsterChufa\": \"chufa\", \"monsterDaiji\": \"daiji\", \"monsterTileFile\": " +
                       quoted(file) + ", \"monsterTileType\": " + std::to_string(type) +
                       ", \"monsterTileHeight\": " + std::to_string(type == 4 ? 200 : 160) + "}");
    };
    for (int id = 0; id <= 7; ++id) row(id, id, files[id]);
    row(29, 3, "g_eyu");
    return table(rows);
}

std::string itemTileTable() {
    // Tile id = item type 0 to 23: the power-ups, the pets' volley and
    // special attack (the boss's drops 6 and 7), the pets, the tutorial steps.
    const char* files[] = {"d_bianda", "d_chongci", "d_citie", "d_dianshichengjin", "d_futi", "d_hudun",
                           "d_leiguangdan", "d_chaobisha"};
    std::vector<std::string> rows;
    for (int id = 0; id <= 23; ++id) {
        const char* file = id < 8 ? files[id] : "d_jinglingqiu";
        rows.push_back("{\"daojuTileId\": " + std::to_string(id) +
                       ", \"daojuTileIcon\": \"Animation1\", \"daojuTileFile\": " + quoted(file) +
                       ", \"daojuTileType\": " + std::to_string(id) + ", \"daojuTileHeight\": 60}");
    }
    return table(rows);
}

std::string obstacleTileTable() {
    std::vector<std::string> rows;
    for (int id = 0; id <= 2; ++id) {
        rows.push_back("{\"obstacleTileId\": " + std::to_string(id) + ", \"obstacleTileIcon\": \"SkyOb01.png\"" +
                       ", \"obstacleTileType\": 0, \"obstacleTileHeight\": " + std::to_string(120 + 40 * id) + "}");
    }
    return table(rows);
}

const char* const kEndArmature = R"({
  "name": "g_end",
  "frameRate": 60,
  "movements": [
    {"name": "Animation1", "length": 30, "loop": true},
    {"name": "end", "length": 30, "loop": true}
  ],
  "bones": [
    {"name": "body", "display": "g_end_body.png", "box": [-32, 0, 64, 128]}
  ]
}
)";

const char* const kEndSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>g_end_body.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{64,128}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{64,128}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>g_end0.png</string>
    </dict>
</dict>
</plist>
)";

const assetgen::Registration kTables("tables", [](assetgen::AssetWriter& out) {
    const std::vector<GroundMap> maps = groundMaps();
    const std::vector<std::vector<int>> monsters = {{0, 1}, {2, 3}, {4, 0}, {5, 6}, {7, 1}, {0, 4, 2}};
    // Items of types 0 to 18 over the six maps; the tutorial triggers 19 to
    // 23 lie on map 7 alone, the tutorial's, in the order of its steps.
    const std::vector<std::vector<int>> items = {{0, 6}, {1, 7, 8}, {2, 9, 10}, {3, 11, 12}, {4, 13, 14, 15},
                                                 {5, 16, 17, 18}, {19, 20, 20, 21, 22, 23}};
    const std::vector<std::vector<int>> obstacles = {{0}, {1}, {2}, {0, 1}, {1, 2}, {2, 0}};
    const bool tablesOk = out.text("level_Level.json", levelTable(maps)) &&
                          out.text("ground_GroundMapTile.json", groundMapTable(maps)) &&
                          out.text("groundTile_GroundOb.json", groundTileTable()) &&
                          out.text("coin_CoinMapTile.json", coinMapTable()) &&
                          out.text("coinTile_Coin.json", coinTileTable()) &&
                          out.text("monster_MonsterMapTile.json", simpleMapTable("monster", monsters,
                                                                                 {600, 700, 800, 600, 700, 800}, 500)) &&
                          out.text("monsterTile_Monster.json", monsterTileTable()) &&
                          out.text("daoju_DaojuMapTile.json",
                                   simpleMapTable("daoju", items, {900, 1000, 900, 1000, 900, 1000, 600}, 600)) &&
                          out.text("daojuTile_Daoju.json", itemTileTable()) &&
                          out.text("obstacle_SkyObMapTile.json", simpleMapTable("obstacle", obstacles,
                                                                                {1200, 1300, 1200, 1300, 1200, 1300},
                                                                                700)) &&
                          out.text("obstacleTile_SkyOb.json", obstacleTileTable());
    if (!tablesOk) return false;
    // Type-1 ground by background set (ground0%d with the set minus 1), and
    // the pictures of their own; halved on screen but for holes and pits.
    const assetgen::PngImage pictures[] = {
        {"ground00.png", 256, 160, 0x6B8E23FFu}, {"ground01.png", 256, 160, 0x8B7355FFu},
        {"ground02.png", 256, 160, 0xA0A0A0FFu}, {"ground03.png", 256, 160, 0xCDAA7DFFu},
        {"ground04.png", 256, 160, 0x556B2FFFu}, {"ground_stone.png", 256, 240, 0x708090FFu},
        {"ground_hole.png", 128, 20, 0x202020FFu}, {"ground_pit.png", 128, 40, 0x403020FFu},
        {"ground_ladder.png", 256, 40, 0xDEB887FFu},
    };
    for (const assetgen::PngImage& p : pictures) {
        if (!out.png(p)) return false;
    }
    return out.text("g_end.ExportJson", kEndArmature) && out.text("g_end0.plist", kEndSheet) &&
           out.png("g_end0.png", 64, 128, 0xFFD700FFu);
});

} // namespace
