#pragma once

#include "tools/runner/CommandTable.h"

#include <string>

namespace runner {

// Writes the `field <name> <value>` lines of one inspected object. Numbers
// print as everywhere in the host, flags as true/false, texts in quotes.
class FieldWriter {
public:
    explicit FieldWriter(Answer& out) : out_(out) {}

    void field(const std::string& name, double value);
    void field(const std::string& name, int value) { field(name, static_cast<double>(value)); }
    void field(const std::string& name, bool value);
    void field(const std::string& name, const std::string& value);
    void field(const std::string& name, const char* value) { field(name, std::string(value)); }
    // A registry entry: "set" or "null".
    void entry(const std::string& name, const void* object);
    // A list of numbers in the tables' own brace form, {1,2,3}.
    void list(const std::string& name, const int* values, size_t count);
    void list(const std::string& name, const float* values, size_t count);

private:
    Answer& out_;
};

// One inspectable game object: writes its fields and returns true, or returns
// false when no such object exists now. Each lives in its own file
// (<Name>Inspect.cpp) and has one line in the table of InspectCommands.cpp.
using InspectProvider = bool (*)(FieldWriter& out);

bool inspectProfile(FieldWriter& out);
bool inspectGlobal(FieldWriter& out);
bool inspectPlay(FieldWriter& out);
bool inspectGround(FieldWriter& out);
bool inspectObstacles(FieldWriter& out);
bool inspectCoins(FieldWriter& out);
bool inspectMonsters(FieldWriter& out);
bool inspectItems(FieldWriter& out);
bool inspectHero(FieldWriter& out);
bool inspectTopbar(FieldWriter& out);
bool inspectLevelmap(FieldWriter& out);
bool inspectPackage(FieldWriter& out);
bool inspectTeach(FieldWriter& out);
bool inspectTeachStep(FieldWriter& out);
bool inspectHud(FieldWriter& out);
bool inspectPrerun(FieldWriter& out);
bool inspectTitle(FieldWriter& out);
bool inspectRide(FieldWriter& out);
bool inspectRole(FieldWriter& out);
bool inspectLottery(FieldWriter& out);
bool inspectClear(FieldWriter& out);
bool inspectRankup(FieldWriter& out);
bool inspectDeath(FieldWriter& out);
bool inspectFail(FieldWriter& out);
bool inspectTally(FieldWriter& out);
bool inspectPets(FieldWriter& out);
bool inspectPetscreen(FieldWriter& out);
bool inspectBoss(FieldWriter& out);
bool inspectShop(FieldWriter& out);
bool inspectRecommend(FieldWriter& out);
bool inspectStrip(FieldWriter& out);
bool inspectBullets(FieldWriter& out);
bool inspectChest(FieldWriter& out);
bool inspectCollect(FieldWriter& out);
bool inspectBackground(FieldWriter& out);
bool inspectFrenzytouch(FieldWriter& out);
bool inspectSettings(FieldWriter& out);
bool inspectMatch(FieldWriter& out);
bool inspectRanking(FieldWriter& out);
bool inspectNotice(FieldWriter& out);
bool inspectDailyreward(FieldWriter& out);
bool inspectHelp(FieldWriter& out);
bool inspectAbout(FieldWriter& out);
bool inspectBlessing(FieldWriter& out);

void addInspectCommands(CommandTable& table);

} // namespace runner
