// inspect NAME, and its short forms: the fields of one named game object.
#include "tools/runner/InspectCommands.h"

#include "tools/runner/NumberFormat.h"

#include <string>

namespace runner {

namespace {

// Pairs the name typed after inspect with a plain function pointer, which lets the whole table be
// a compile-time constant.
struct InspectEntry {
    const char* name;
    InspectProvider provider;
};

// The inspectable objects; a game object joins with one line here.
constexpr InspectEntry kInspectEntries[] = {
    {"profile", inspectProfile},
    {"global", inspectGlobal},
    {"play", inspectPlay},
    {"ground", inspectGround},
    {"obstacles", inspectObstacles},
    {"coins", inspectCoins},
    {"monsters", inspectMonsters},
    {"items", inspectItems},
    {"hero", inspectHero},
    {"topbar", inspectTopbar},
    {"levelmap", inspectLevelmap},
    {"package", inspectPackage},
    {"hud", inspectHud},
    {"prerun", inspectPrerun},
    {"title", inspectTitle},
    {"teach", inspectTeach},
    {"teachstep", inspectTeachStep},
    {"ride", inspectRide},
    {"role", inspectRole},
    {"death", inspectDeath}, {"fail", inspectFail}, {"tally", inspectTally},
    {"lottery", inspectLottery},
    {"clear", inspectClear},
    {"rankup", inspectRankup},
    {"pets", inspectPets},
    {"boss", inspectBoss},
    {"bullets", inspectBullets},
    {"petscreen", inspectPetscreen},
    {"chest", inspectChest},
    {"collect", inspectCollect},
    {"shop", inspectShop},
    {"recommend", inspectRecommend},
    {"strip", inspectStrip},
    {"background", inspectBackground},
    {"frenzytouch", inspectFrenzytouch},
    {"settings", inspectSettings},
    {"match", inspectMatch},
    {"ranking", inspectRanking},
    {"notice", inspectNotice}, {"dailyreward", inspectDailyreward}, {"help", inspectHelp}, {"about", inspectAbout},
    {"blessing", inspectBlessing},
};

// Searches the table from the top and stops at the first equal name, so a second entry with the
// same name would never be reached. An unknown name and a known object that doesn't exist now both
// end in the same error line.
void inspect(const std::string& name, Answer& out) {
    for (const InspectEntry& entry : kInspectEntries) {
        if (name != entry.name) continue;
        // The writer appends straight to the answer and nothing is taken back. A provider must
        // therefore decide to return false before it writes a field, or its lines would stand in
        // front of the error.
        FieldWriter writer(out);
        if (entry.provider(writer)) return;
        break;
    }
    out.push_back("error: nothing to inspect named " + name);
}

// The conversion to double lets int and float lists share one number format. A comma goes before
// each value but the first, so 1, 2, 3 gives {1,2,3}; a count of 0 gives {} and the pointer isn't
// read.
template <class T>
std::string braceList(const T* values, size_t count) {
    std::string s = "{";
    for (size_t i = 0; i < count; ++i) {
        if (i) s += ',';
        s += formatNumber(static_cast<double>(values[i]));
    }
    s += '}';
    return s;
}

} // namespace

// Integers arrive here too, through the int overload, and a 32-bit int fits a double exactly.
void FieldWriter::field(const std::string& name, double value) {
    out_.push_back("field " + name + " " + formatNumber(value));
}

// A char pointer would convert to bool sooner than to std::string, so the const char* overload in
// the header is what keeps literal texts from printing as true.
void FieldWriter::field(const std::string& name, bool value) {
    out_.push_back("field " + name + (value ? " true" : " false"));
}

// The quotes keep an empty text visible as a value and mark off digits held as text from real
// numbers.
void FieldWriter::field(const std::string& name, const std::string& value) {
    out_.push_back("field " + name + " " + quoteText(value));
}

// Only tests the pointer against null and never reads through it, so a pointer to any object type
// will do.
void FieldWriter::entry(const std::string& name, const void* object) {
    out_.push_back("field " + name + (object ? " set" : " null"));
}

void FieldWriter::list(const std::string& name, const int* values, size_t count) {
    out_.push_back("field " + name + " " + braceList(values, count));
}

void FieldWriter::list(const std::string& name, const float* values, size_t count) {
    out_.push_back("field " + name + " " + braceList(values, count));
}

// Registers the general command, which insists on exactly one name, and two short forms that lead
// to the same lookup.
void addInspectCommands(CommandTable& table) {
    table.add("inspect", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        if (cmd.argCount() != 1) {
            out.push_back("error: inspect needs an object name");
            return;
        }
        inspect(cmd.arg(0), out);
    });
    // Short forms.
    table.add("profile", [](ScriptHost&, const CommandLine&, Answer& out) { inspect("profile", out); });
    // The short forms don't look at their arguments, so extra words after them are ignored.
    table.add("global", [](ScriptHost&, const CommandLine&, Answer& out) { inspect("global", out); });
}

} // namespace runner
