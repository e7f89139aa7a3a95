/*
 * Keeps the player's profile in the settings store and computes what depends on it: lives regained
 * over time, the login streak, run bonuses and gift packs. The getters and setters map to store
 * keys, with a fallback for values not yet written, and writes are flushed at once. At loading,
 * _initdata credits the time away and, in a first game, then writes the starting profile;
 * afterwards updateLife moves the life countdown on. Order matters for the login check, since
 * judgecontinuenum needs the old date that isFirstLoginPerDay overwrites. CountPetBuff likewise
 * has to fill petBonus before AddBuff adds it in.
 */
#include "app/GamedataUI.h"

#include "app/GameSound.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <climits>
#include <cstdint>

namespace {

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// Each write is flushed on its own, so a compound change such as a gift pack reaches the store
// value by value, not as one unit.
void writeBool(const std::string& key, bool value) {
    store().setBoolForKey(key, value);
    store().flush();
}

void writeInt(const std::string& key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

void writeString(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
    store().flush();
}

// Balances and counters grow by additions; a damaged huge value must not overflow.
int addClamped(int a, int b) {
    // The sum is formed in 64 bits because signed int overflow is undefined. INT_MAX - 10 plus 60
    // is 50 too large and comes back as INT_MAX.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Values out of range stick to the nearest int limit, so a far-off date or clock reading keeps its
// sign instead of wrapping round.
int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The current epoch second, as the profile keeps it.
int currentSecond() {
    int64_t seconds = 0, micros = 0;
    engine::Clock::timeOfDay(seconds, micros);
    return clampToInt(seconds);
}

// The clock gives lives only below this cap. Gifts and the starting profile may go above it, and
// updateLife then waits until the count has dropped under 5.
constexpr int kLifeCap = 5;
// The value doubles as the mark of a countdown that has not begun: updateLife stamps MIN as long
// as it reads exactly this.
constexpr int kCountdownStart = 599;

// Base rows of the run bonuses.
constexpr BuffTime kRowA{1, 30, 1, 1, 1, 2, 5};
constexpr BuffTime kRowB{2, 40, 2, 2, 2, 4, 10};
constexpr BuffTime kRowC{3, 50, 3, 3, 3, 8, 15};
constexpr BuffTime kRowD{3, 40, 3, 3, 3, 4, 10};
constexpr BuffTime kRowE{5, 50, 5, 5, 5, 8, 15};
// The collection screens show the second and third mounts with their own rows.
constexpr BuffTime kRoleRideRows[RoleRideMaxNum] = {kRowA, kRowB, kRowC, kRowA, kRowD, kRowE};

float addDouble(float base, double step) { return static_cast<float>(static_cast<double>(base) + step); }

// Each level from 2 upward adds one step to one of the first five members in turn.
void addLevelGrowth(BuffTime& b, int level) {
    if (level < 2) return;
    // q is the number of rounds completed before the current one, r how many members after the
    // first have had their turn in it. Level 8 is seven steps: q = 1 and r = 1, so magnetTime
    // gains 1, dropChance 2, giantTime 0.5, sprintTime 0.1 and ladderTime 0.5.
    int q = (level - 2) / 5;
    int r = (level - 2) % 5;
    // q + 1 without a test of r, because the first member has had its turn as soon as a round
    // begins.
    b.magnetTime = addDouble(b.magnetTime, 0.5 * (static_cast<double>(q) + 1));
    b.dropChance = addDouble(b.dropChance, static_cast<double>(q) + (r >= 1 ? 1 : 0));
    b.giantTime = addDouble(b.giantTime, 0.5 * (static_cast<double>(q) + (r >= 2 ? 1 : 0)));
    b.sprintTime = addDouble(b.sprintTime, 0.1 * (static_cast<double>(q) + (r >= 3 ? 1 : 0)));
    b.ladderTime = addDouble(b.ladderTime, 0.5 * (static_cast<double>(q) + (r >= 4 ? 1 : 0)));
}

// Only the run's records get the level percents.
void addLevelPercents(BuffTime& b, int level) {
    if (level <= 1) return;
    // Level 5 is four steps, which add 4 to scorePercent and 8 to coinPercent.
    double steps = static_cast<double>(level) - 1;
    b.scorePercent = addDouble(b.scorePercent, steps);
    b.coinPercent = addDouble(b.coinPercent, 2 * steps);
}

bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Leap years from year 1 to year y.
int64_t leapsThrough(int64_t y) { return y / 4 - y / 100 + y / 400; }

} // namespace

GamedataUI* GamedataUI::getInstance() {
    // Lives for the whole process; nothing releases it.
    static GamedataUI* instance = new GamedataUI();
    return instance;
}

GamedataUI::~GamedataUI() = default;

// Builds the keys of numbered values, so index 3 of PET_LOCK is stored as PET_LOCK3. Changing a
// prefix or the numbering cuts existing profiles off from their saved values.
std::string GamedataUI::getChar(const std::string& key, int index) { return key + std::to_string(index); }

// ---- Persistent values ----

int GamedataUI::getMapLvStarNum(int index) const {
    if (index < 0 || index > 29) {
        engine::log("GameData::getMapLvStarNum  m_id >= MAP_LV_MAX");
        return 0;
    }
    return store().getIntegerForKey(getChar("MAP_LV_STAR_NUM", index), 0);
}

void GamedataUI::setMapLvStarNum(int index, int stars) {
    if (index < 0 || index > 29) {
        engine::log("GameData::setMapLvStarNum  m_id >= MAP_LV_MAX");
        return;
    }
    writeInt(getChar("MAP_LV_STAR_NUM", index), stars);
}

bool GamedataUI::getPetLock(int pet) const {
    if (pet < 0 || pet > 9) {
        engine::log("GameData::PetLock  m_id >= PetMaxNum");
        return false;
    }
    // A pet without a stored value counts as locked, so it takes an explicit unlock, as in Gift,
    // to open it.
    return store().getBoolForKey(getChar("PET_LOCK", pet), true);
}

void GamedataUI::setPetLock(int pet, bool locked) {
    if (pet < 0 || pet > 9) {
        engine::log("GameData::PetLock  m_id >= PetMaxNum");
        return;
    }
    writeBool(getChar("PET_LOCK", pet), locked);
}

// Gift counts its grants here: index 1 for pack 7 and index 2 for pack 8, whose count also picks
// the character it unlocks.
int GamedataUI::getGiftNum(int index) const { return store().getIntegerForKey(getChar("GIFTNUM", index), 0); }

void GamedataUI::setGiftNum(int index, int count) { writeInt(getChar("GIFTNUM", index), count); }

bool GamedataUI::IsPetGo(int pet) const {
    if (pet < 0 || pet > 9) {
        engine::log("GameData::Pet_IsGo  m_id >= PetMaxNum");
        return false;
    }
    return store().getBoolForKey(getChar("PET_ISGO", pet), false);
}

void GamedataUI::setIsPetGo(int pet, bool go) {
    if (pet < 0 || pet > 9) {
        engine::log("GameData::Pet_isgo  m_id >= PetMaxNum");
        return;
    }
    writeBool(getChar("PET_ISGO", pet), go);
}

int GamedataUI::getvipdaynum() const { return store().getIntegerForKey("GOTVIPDAYNUM", 0); }
void GamedataUI::setvipdaynum(int count) { writeInt("GOTVIPDAYNUM", count); }
// The number of pets out is stored apart from the slots themselves, so code that fills or empties
// a slot has to adjust it as well. Gift reads this count to decide whether there is room.
int GamedataUI::getFlyPetNum() const { return store().getIntegerForKey("FLY_PETNUM", 0); }
void GamedataUI::setFlyPetNum(int count) { writeInt("FLY_PETNUM", count); }
int GamedataUI::getRunPetNum() const { return store().getIntegerForKey("RUN_PETNUM", 0); }
void GamedataUI::setRunPetNum(int count) { writeInt("RUN_PETNUM", count); }

bool GamedataUI::getBossType(int index) const {
    if (index < 0 || index > 4) {
        engine::log("GameData::BOSSTYPE  m_id >= 4");
        return false;
    }
    return store().getBoolForKey(getChar("BOSS_TYPE", index), false);
}

void GamedataUI::setBossType(int index, bool fly) {
    if (index < 0 || index > 4) {
        engine::log("GameData::BOSS_TYPE  m_id >= 4");
        return;
    }
    writeBool(getChar("BOSS_TYPE", index), fly);
}

int GamedataUI::getBaozouNum() const { return store().getIntegerForKey("BAOZOUJISHU", 0); }
void GamedataUI::setBaozouNum(int count) { writeInt("BAOZOUJISHU", count); }

int GamedataUI::getPetRunCase(int slot) const {
    if (slot < 0 || slot > 3) {
        engine::log("GameData::PETRUNCASE  m_id >= 4");
        return 0;
    }
    // -1 marks an empty slot, since 0 is the id of a real pet.
    return store().getIntegerForKey(getChar("PETRUNCASE", slot), -1);
}

void GamedataUI::setPetRunCase(int slot, int pet) {
    if (slot < 0 || slot > 3) {
        engine::log("GameData::PETRUNCASE  m_id >= 4");
        return;
    }
    writeInt(getChar("PETRUNCASE", slot), pet);
}

int GamedataUI::getPetFlyCase(int slot) const {
    if (slot < 0 || slot > 1) {
        engine::log("GameData::PETFLYCASE  m_id >= 4");
        return 0;
    }
    return store().getIntegerForKey(getChar("PETFLYCASE", slot), -1);
}

void GamedataUI::setPetFlyCase(int slot, int pet) {
    // The setter's bound is wider than the getter's; slots 2 and 3 are written but never read.
    if (slot < 0 || slot > 3) {
        engine::log("GameData::PETFLYCASE  m_id >= 4");
        return;
    }
    writeInt(getChar("PETFLYCASE", slot), pet);
}

int GamedataUI::getVersion() const { return store().getIntegerForKey("VERSION", 1); }
void GamedataUI::setVersion(int version) { writeInt("VERSION", version); }

// Despite the key name, true means the level is open, the reverse of the pet, character and mount
// locks. A level not yet written is therefore closed.
bool GamedataUI::getLv_lock(int index) const {
    if (index < 0 || index > 29) {
        engine::log("GameData::LV_LOCK  m_id >= 30");
        return false;
    }
    return store().getBoolForKey(getChar("LV_LOCK", index), false);
}

void GamedataUI::setLv_lock(int index, bool open) {
    if (index < 0 || index > 29) {
        engine::log("GameData::LV_LOCK  m_id >= 30");
        return;
    }
    writeBool(getChar("LV_LOCK", index), open);
}

// Refreshes the copy in memory from the store and returns that copy. isYinXiao, isCostMoney,
// getCoinNum, getChangeNameNum and getName follow the same pattern.
bool GamedataUI::isMusic() {
    setmusic(store().getBoolForKey("ISMUSIC", true));
    return getmusic();
}

void GamedataUI::setisMusic(bool on) {
    setmusic(on);
    writeBool("ISMUSIC", getmusic());
}

bool GamedataUI::isYinXiao() {
    // Effects default to off while music defaults to on, so a new profile has no effects until
    // setYinXiao or applyMusicPlay turns them on.
    setyinxiao(store().getBoolForKey("ISYINXIAO", false));
    return getyinxiao();
}

void GamedataUI::setYinXiao(bool on) {
    setyinxiao(on);
    writeBool("ISYINXIAO", getyinxiao());
}

int GamedataUI::getMatchScore() const { return store().getIntegerForKey("MATCHSCORE", 0); }
void GamedataUI::setMatchScore(int score) { writeInt("MATCHSCORE", score); }
int GamedataUI::getLvScore(int levelId) const { return store().getIntegerForKey(getChar("LVSCORE", levelId), 0); }
void GamedataUI::setLvScore(int levelId, int score) { writeInt(getChar("LVSCORE", levelId), score); }
int GamedataUI::getPhotoName() const { return store().getIntegerForKey("PHOTONAME", 0); }
void GamedataUI::setPhotoName(int avatar) { writeInt("PHOTONAME", avatar); }

bool GamedataUI::Is_Role_Ride_Go(int id) const {
    if (id < 0 || id > 5) return false;
    return store().getBoolForKey(getChar("ROLE_RIDE_ISGO", id), false);
}

void GamedataUI::Is_Role_Ride_Go(int id, bool go) {
    if (id < 0 || id > 5) return;
    writeBool(getChar("ROLE_RIDE_ISGO", id), go);
}

bool GamedataUI::Is_Role_Ride_Lock(int id) const {
    if (id < 0 || id > 5) return false;
    return store().getBoolForKey(getChar("ROLE_RIDE_LOCK", id), true);
}

void GamedataUI::Is_Role_Ride_Lock(int id, bool locked) {
    if (id < 0 || id > 5) return;
    writeBool(getChar("ROLE_RIDE_LOCK", id), locked);
}

bool GamedataUI::get_islogin() const { return store().getBoolForKey("ISLOGIN", false); }
void GamedataUI::set_islogin(bool loggedIn) { writeBool("ISLOGIN", loggedIn); }

int GamedataUI::getRole_Ride_LV(int id) const {
    if (id < 0 || id > 5) return 0;
    // Levels start at 1, where addLevelGrowth and addLevelPercents add nothing.
    return store().getIntegerForKey(getChar("ROLE_RIDE_LV", id), 1);
}

void GamedataUI::setRole_Ride_LV(int id, int level) {
    if (id < 0 || id > 5) return;
    writeInt(getChar("ROLE_RIDE_LV", id), level);
}

int GamedataUI::getPropNum(int prop) const {
    if (prop < 0 || prop > 4) return 0;
    return store().getIntegerForKey(getChar("PROPNUM", prop), 0);
}

void GamedataUI::setPropNum(int prop, int count) {
    if (prop < 0 || prop > 4) return;
    writeInt(getChar("PROPNUM", prop), count);
}

int GamedataUI::getLifeNum() const { return store().getIntegerForKey("LIFE_COUNT", 0); }
void GamedataUI::setLifeNum(int lives) { writeInt("LIFE_COUNT", lives); }

bool GamedataUI::isCostMoney() {
    setcostmoney(store().getBoolForKey("COST_MONEY", false));
    return getcostmoney();
}

void GamedataUI::setCostMoney(bool granted) {
    setcostmoney(granted);
    writeBool("COST_MONEY", getcostmoney());
}

int GamedataUI::FailNUM() const { return store().getIntegerForKey("FAIL__NUM", 0); }
void GamedataUI::SetFailNUM(int count) { writeInt("FAIL__NUM", count); }
bool GamedataUI::getIs_Free_Fly() const { return store().getBoolForKey("ISFREEFLY", true); }
void GamedataUI::setIs_Free_Fly(bool free) { writeBool("ISFREEFLY", free); }
// The default of true sends an empty profile through resetFirstGame when it is first loaded.
bool GamedataUI::isFirstGame() const { return store().getBoolForKey("IS_FIRST_GAME", true); }
void GamedataUI::SetIsFirstGame(bool first) { writeBool("IS_FIRST_GAME", first); }
bool GamedataUI::isTeach() const { return store().getBoolForKey("IS_TEACH", true); }
void GamedataUI::Setisteach(bool teach) { writeBool("IS_TEACH", teach); }

int GamedataUI::getCoinNum() {
    setcoinnum(store().getIntegerForKey("COIN_NUM", 0));
    return getcoinnum();
}

void GamedataUI::setCoinNum(int coins) {
    setcoinnum(coins);
    writeInt("COIN_NUM", getcoinnum());
}

int GamedataUI::getDiamondNum() const { return store().getIntegerForKey("DIAMOND_NUM", 0); }
void GamedataUI::setDiamondNum(int diamonds) { writeInt("DIAMOND_NUM", diamonds); }

int GamedataUI::getChangeNameNum() {
    setchangename_count(store().getIntegerForKey("CHANGE_NAME_COUNT", 0));
    return getchangename_count();
}

void GamedataUI::setChangeNameNum(int count) {
    setchangename_count(count);
    writeInt("CHANGE_NAME_COUNT", getchangename_count());
}

int GamedataUI::getfailnum(int levelId) const { return store().getIntegerForKey(getChar("LEVELFAILNUM", levelId), 0); }
void GamedataUI::setfailnum(int levelId, int count) { writeInt(getChar("LEVELFAILNUM", levelId), count); }
int GamedataUI::getLevelPlayTime(int levelId) const { return store().getIntegerForKey(getChar("LEVELPLAYTIME", levelId), 0); }
void GamedataUI::setLevelPlayTime(int levelId, int count) { writeInt(getChar("LEVELPLAYTIME", levelId), count); }
int GamedataUI::getLevelTime(int levelId) const { return store().getIntegerForKey(getChar("LEVELTIME", levelId), 0); }
void GamedataUI::setLevelTime(int levelId, int count) { writeInt(getChar("LEVELTIME", levelId), count); }

std::string GamedataUI::getName() {
    setname(store().getStringForKey("NAME", ""));
    return getname();
}

void GamedataUI::SetName(std::string name) {
    setname(std::move(name));
    writeString("NAME", getname());
}

int GamedataUI::getLastYear() const { return store().getIntegerForKey("lastYear", 2015); }
void GamedataUI::setLastYear(int year) { writeInt("lastYear", year); }
int GamedataUI::getLastMonth() const { return store().getIntegerForKey("lastMonth", 8); }
void GamedataUI::setLastMonth(int month) { writeInt("lastMonth", month); }
int GamedataUI::getLastDay() const { return store().getIntegerForKey("lastDay", 20); }
void GamedataUI::setLastDay(int day) { writeInt("lastDay", day); }
int GamedataUI::getLandCount() const { return store().getIntegerForKey("CONTINUEDAY", 1); }
void GamedataUI::setLandCount(int streak) { writeInt("CONTINUEDAY", streak); }
// The epoch second from which settime measures the time away.
int GamedataUI::getMIN() const { return store().getIntegerForKey("MINSSSSSS", 0); }
void GamedataUI::setMIN(int epochSecond) { writeInt("MINSSSSSS", epochSecond); }
bool GamedataUI::getPetTeach(int pet) const { return store().getBoolForKey(getChar("PETTEACH", pet), false); }
void GamedataUI::setPetTeach(int pet, bool shown) { writeBool(getChar("PETTEACH", pet), shown); }
int GamedataUI::getmatchNum() const { return store().getIntegerForKey("MATCHNUM", 0); }
void GamedataUI::setmatchNum(int count) { writeInt("MATCHNUM", count); }
int GamedataUI::_getSS() const { return store().getIntegerForKey("SSLABEL", kCountdownStart); }

void GamedataUI::_setSS(int seconds) {
    // A negative value leaves the stored countdown unchanged.
    if (seconds < 0) return;
    writeInt("SSLABEL", seconds);
}

// ---- Loading pass ----

void GamedataUI::settime() {
    // Turns the time since MIN into lives, one for each full 10 minutes. After 1500 s away,
    // minutes is 25 and gained is 2, so 2 lives become 4, while 4 lives stop at the cap of 5.
    int now = currentSecond();
    // A first game has no earlier stamp to measure from, so only the starting point is set;
    // resetFirstGame fills in the lives and the countdown.
    if (isFirstGame()) {
        setMIN(now);
        return;
    }
    // A clock set back counts as no time away: it must neither take lives nor
    // lengthen the countdown.
    int64_t elapsed = static_cast<int64_t>(now) - getMIN();
    if (elapsed < 0) elapsed = 0;
    int64_t minutes = elapsed / 60;
    // Ten minutes or more outlast a countdown that begins at 599 s, so it starts afresh.
    if (minutes > 9) {
        _setSS(kCountdownStart);
    } else {
        _setSS(_getSS() - static_cast<int>(elapsed));
    }
    int64_t gained = minutes / 10;
    int lives = getLifeNum();
    // Counts at or above the cap, such as the 10 lives of a new profile, are left alone. Comparing
    // gained with the room left means it is narrowed to int only once it is known to fit.
    if (lives <= kLifeCap - 1) {
        setLifeNum(gained > kLifeCap - lives ? kLifeCap : lives + static_cast<int>(gained));
        setMIN(now);
    }
}

void GamedataUI::resetFirstGame() {
    SetFailNUM(0);
    _setSS(kCountdownStart);
    // Twice the cap, so no life is regained until the player has spent six of these.
    setLifeNum(10);
    setCoinNum(0);
    setDiamondNum(0);
    for (int id = 0; id < RoleRideMaxNum; ++id) {
        Is_Role_Ride_Lock(id, true);
        setRole_Ride_LV(id, 1);
    }
    for (int prop = 0; prop < PropMaxNum; ++prop) setPropNum(prop, 0);
    for (int id = 0; id < RoleRideMaxNum; ++id) Is_Role_Ride_Go(id, false);
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        setPetLock(pet, true);
        setIsPetGo(pet, false);
    }
    // Emptying the slots belongs together with zeroing the two pet counts further down; otherwise
    // Gift would meet a count that disagrees with the slots.
    for (int slot = 0; slot < FlyPetSlotNum; ++slot) setPetFlyCase(slot, -1);
    for (int slot = 0; slot < RunPetSlotNum; ++slot) {
        setPetRunCase(slot, -1);
        // BOSS_TYPE is indexed by pet id - 5, so the pets 6 to 9 are 1 to 4.
        setBossType(slot + 1, false);
    }
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        setLv_lock(i, false);
        // Scores and play counters are keyed by the level id, hence i + 1, while locks and stars
        // use i: level 1 has its lock at 0 and its score at 1.
        setLvScore(i + 1, 0);
        setMapLvStarNum(i, 0);
        setLevelTime(i + 1, 0);
        setLevelPlayTime(i + 1, 0);
    }
    setGiftNum(1, 0);
    setGiftNum(2, 0);
    setFlyPetNum(0);
    setRunPetNum(0);
    // These two lines must follow the loops that lock and deselect everything, which would undo
    // them.
    Is_Role_Ride_Go(Role1, true);
    Is_Role_Ride_Lock(Role1, false);
    // true means open here, so a new profile begins with level 1 alone.
    setLv_lock(0, true);
    Setisteach(true);
    setChangeNameNum(0);
    // With lastYear and lastMonth at their defaults, the last login day becomes
    // 2015-08-18, so the first title is a first login of the day.
    setLastDay(18);
}

void GamedataUI::_initdata() {
    // Settled before the reset, so that the starting lives and countdown written there are the
    // last word in a first game.
    settime();
    setVersion(1);
    localVersion = getVersion();
    // The flag is cleared by the menus, so the reset repeats until then.
    if (isFirstGame()) resetFirstGame();
}

// ---- Life clock and daily login ----

void GamedataUI::updateLife() {
    // At the cap the countdown stands still and keeps whatever it had left.
    if (getLifeNum() >= kLifeCap) return;
    int now = currentSecond();
    // While the countdown is full, MIN keeps moving up to now. It stops once the first second has
    // been taken off, and so holds the moment the countdown began.
    if (_getSS() == kCountdownStart) setMIN(now);
    // Several calls within one second count once. Only inequality is tested, so a clock that
    // jumps, forward or back, still takes off a single second.
    if (now == lastLifeSecond) return;
    lastLifeSecond = now;
    int ss = _getSS();
    if (ss > 0) _setSS(ss - 1);
    // 1 becomes 0, adds the life and restarts at 599 within the same call. A 0 already in the
    // store skips the decrement and pays out here too.
    if (_getSS() == 0) {
        setLifeNum(addClamped(getLifeNum(), 1));
        _setSS(kCountdownStart);
    }
}

void GamedataUI::setFirst_Min() {
    // A minute (0..59) never equals a current epoch second, so the next step counts.
    lastLifeSecond = engine::Clock::localTime().tm_min;
}

void GamedataUI::judgecontinuenum() {
    // The today members must be set beforehand, as nothing here reads the clock for them. Streaks
    // run from 1 to 7: on the following day 6 becomes 7, and 7 goes back to 1. A gap of two days
    // or more restarts at 1, while the same day or an earlier date changes nothing.
    int days = TimeJL(todayYear, todayMonth, todayDay, getLastYear(), getLastMonth(), getLastDay());
    if (days == 1) {
        int streak = getLandCount();
        setLandCount(streak > 6 ? 1 : streak + 1);
    } else if (days >= 2) {
        setLandCount(1);
    }
}

bool GamedataUI::isFirstLoginPerDay() {
    // The old date is read in full before the writes below replace it. They happen whatever the
    // result, so a second call on the same day returns false.
    int lastYear = getLastYear();
    int lastMonth = getLastMonth();
    int lastDay = getLastDay();
    // Compares year, then month, then day, each deciding only when those before it are equal:
    // 2016-01-01 comes after 2015-12-31 although its month and day are smaller.
    bool first = todayYear > lastYear || (todayYear == lastYear && todayMonth > lastMonth) ||
                 (todayYear == lastYear && todayMonth == lastMonth && todayDay > lastDay);
    setLastYear(todayYear);
    setLastMonth(todayMonth);
    setLastDay(todayDay);
    return first;
}

int GamedataUI::TimeJL(int y1, int m1, int d1, int y2, int m2, int d2) const {
    // Days from the second date to the first, negative when the first is earlier. Widening one sum
    // makes the subtraction 64-bit, so it cannot overflow.
    return clampToInt(static_cast<int64_t>(timeSum(y1, m1, d1)) - timeSum(y2, m2, d2));
}

int GamedataUI::timeSum(int y, int m, int d) const {
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int64_t days = 0;
    if (y > 2014) {
        // Years 2014 .. y-1, without walking a far-off year one by one.
        int64_t years = static_cast<int64_t>(y) - 2014;
        // Each year gives 365 days, plus one for each leap year before y; taking off the leap
        // years through 2013 starts that count at 2014. For 2016-03-01 this is 730, the months add
        // 31 + 28 + 1 and the day 1, which makes 791. 2016-02-29 gives 790, one day less.
        days += 365 * years + (leapsThrough(static_cast<int64_t>(y) - 1) - leapsThrough(2013));
    }
    // The limit keeps the loop inside the twelve table entries when the month is too large; a
    // month of 1 or less adds nothing.
    int months = m - 1 > 12 ? 12 : m - 1;
    for (int i = 0; i < months; ++i) {
        days += monthDays[i];
        // i == 1 is February, which is passed only from March on, so dates in January and February
        // get no leap day of their own year.
        if (i == 1 && isLeapYear(y)) days += 1;
    }
    days += d;
    return clampToInt(days);
}

// Whole minutes between two epoch seconds, cut toward zero: 119 s give 1 and -119 s give -1. The
// subtraction is done in 64 bits before dividing.
int GamedataUI::MINJL(int from, int to) const { return clampToInt((static_cast<int64_t>(to) - from) / 60); }

// ---- Run bonuses ----

BuffTime GamedataUI::getbuffTime(int index) {
    if (index < 0 || index >= RoleRideMaxNum) {
        engine::log("GameData::getbuffTime  m_id >= 6");
        return BuffTime{};
    }
    BuffTime b = kRoleRideRows[index];
    // The level comes from the profile here, whereas the run methods below take the one held by
    // Global.
    addLevelGrowth(b, getRole_Ride_LV(index));
    return b;
}

BuffTime GamedataUI::getbuffTimeForRoleingame() {
    Global* global = Global::getInstance();
    BuffTime b;
    switch (static_cast<int>(global->getHeroImageID())) {
    case HeroImage1: b = kRowA; break;
    case HeroImage2: b = kRowB; break;
    case HeroImage3: b = kRowC; break;
    default:
        engine::log("GameData::getbuffTimeForRoleingame  unknown HeroImageID %d", static_cast<int>(global->getHeroImageID()));
        return BuffTime{};
    }
    int level = global->getHeroLevel();
    // Percents and growth change different members, so their order does not matter. Level 3 adds 2
    // to scorePercent, 4 to coinPercent, 0.5 to magnetTime and 1 to dropChance.
    addLevelPercents(b, level);
    addLevelGrowth(b, level);
    return b;
}

BuffTime GamedataUI::getbuffTimeForRideingame() {
    Global* global = Global::getInstance();
    BuffTime b;
    switch (static_cast<int>(global->getHeroMountsID())) {
    // Having no mount is a normal case and returns a default record without a log entry, unlike an
    // unknown id.
    case MountNone: return BuffTime{};
    case Mount1: b = kRowA; break;
    case Mount2: b = kRowB; break;
    case Mount3: b = kRowC; break;
    default:
        engine::log("GameData::getbuffTimeForRideingame  unknown HeroMountsID %d", static_cast<int>(global->getHeroMountsID()));
        return BuffTime{};
    }
    int level = global->getMountsLevel();
    addLevelPercents(b, level);
    addLevelGrowth(b, level);
    return b;
}

BuffTime GamedataUI::AddBuff(BuffTime a, BuffTime b) {
    // The times and the drop chance are plain sums, but the two percents also take in the pets'
    // share and, for the score, getscoreadd(). Passing a result back in as an argument would count
    // those extras twice.
    BuffTime sum;
    sum.magnetTime = a.magnetTime + b.magnetTime;
    sum.dropChance = a.dropChance + b.dropChance;
    sum.giantTime = a.giantTime + b.giantTime;
    sum.sprintTime = a.sprintTime + b.sprintTime;
    sum.ladderTime = a.ladderTime + b.ladderTime;
    sum.coinPercent = a.coinPercent + b.coinPercent + petBonus[0];
    sum.scorePercent = a.scorePercent + b.scorePercent + getscoreadd() + petBonus[1];
    return sum;
}

void GamedataUI::CountPetBuff() {
    // Starting from zero keeps repeated calls from piling up. Only pets marked as out count: with
    // pets 1, 5 and 8 out, petBonus[0] is 60, petBonus[1] is 10 and petBonus[3] is 200.
    for (float& v : petBonus) v = 0;
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        if (!IsPetGo(pet)) continue;
        switch (pet) {
        case Pet0: petBonus[1] += 10; break;
        case Pet1: petBonus[0] += 30; break;
        case Pet4: petBonus[2] += 100; break;
        case Pet5: petBonus[1] += 10; break;
        case Pet7: petBonus[1] += 20; break;
        case Pet8:
            petBonus[0] += 30;
            petBonus[3] += 200;
            break;
        case Pet9:
            petBonus[2] += 300;
            petBonus[3] += 400;
            break;
        // Pets 2, 3 and 6 add nothing to petBonus.
        default: break;
        }
    }
}

// ---- Gift packs ----

void GamedataUI::Gift(int pack, int) {
    // The sound and the COST_MONEY flag come before the pack number is looked at, so they apply to
    // an unknown number too.
    GameSound::getInstance()->PlayEffect("ui_buy_success.mp3", false);
    setCostMoney(true);
    switch (pack) {
    case 1: setDiamondNum(addClamped(getDiamondNum(), 60)); break;
    case 2: setDiamondNum(addClamped(getDiamondNum(), 110)); break;
    case 3: setDiamondNum(addClamped(getDiamondNum(), 255)); break;
    case 4: setDiamondNum(addClamped(getDiamondNum(), 400)); break;
    case 5:
        // A pet already unlocked is left alone, slots included. A new one is unlocked in any case
        // but goes out only if the count shows a free fly slot.
        if (getPetLock(Pet5)) {
            setPetLock(Pet5, false);
            if (getFlyPetNum() != FlyPetSlotNum) {
                setIsPetGo(Pet5, true);
                for (int slot = 0; slot < FlyPetSlotNum; ++slot) {
                    if (getPetFlyCase(slot) == -1) {
                        setPetFlyCase(slot, Pet5);
                        // Stops at the first empty slot; without this the same pet would fill the
                        // other one as well.
                        break;
                    }
                }
                setFlyPetNum(getFlyPetNum() + 1);
            }
        }
        break;
    case 6:
        // The report hook and the hub scene may both be unset, so each is checked. The daily view
        // opens even when the pet is already unlocked.
        if (reportVipCard) reportVipCard();
        if (hubScene) hubScene->ShowView(ViewVipDaily);
        if (getPetLock(Pet3)) {
            setPetLock(Pet3, false);
            // The same steps as in pack 5, with pet 3 and the four run slots.
            if (getRunPetNum() != RunPetSlotNum) {
                setIsPetGo(Pet3, true);
                for (int slot = 0; slot < RunPetSlotNum; ++slot) {
                    if (getPetRunCase(slot) == -1) {
                        setPetRunCase(slot, Pet3);
                        break;
                    }
                }
                setRunPetNum(getRunPetNum() + 1);
            }
        }
        break;
    case 7:
        setDiamondNum(addClamped(getDiamondNum(), 100));
        setCoinNum(addClamped(getCoinNum(), 2500));
        // Lives may pass the cap here: 4 become 9, and the countdown rests until they fall below 5
        // again.
        setLifeNum(addClamped(getLifeNum(), 5));
        setPropNum(PropShield, addClamped(getPropNum(PropShield), 2));
        setPropNum(PropPetHelpers, addClamped(getPropNum(PropPetHelpers), 1));
        setPropNum(PropLifeRelay, addClamped(getPropNum(PropLifeRelay), 2));
        setGiftNum(1, addClamped(getGiftNum(1), 1));
        break;
    case 8: {
        // The number of earlier grants picks the character: the first pack unlocks Role2, the
        // second Role3, and later ones bring only the currencies, lives and items. Reading it once
        // lets the choice and the increase at the end work from the same value.
        int granted = getGiftNum(2);
        if (granted == 0) {
            Is_Role_Ride_Lock(Role2, false);
        } else if (granted == 1) {
            Is_Role_Ride_Lock(Role3, false);
        }
        setDiamondNum(addClamped(getDiamondNum(), 300));
        setCoinNum(addClamped(getCoinNum(), 8888));
        setLifeNum(addClamped(getLifeNum(), 10));
        setPropNum(PropShield, addClamped(getPropNum(PropShield), 10));
        setPropNum(PropPetHelpers, addClamped(getPropNum(PropPetHelpers), 5));
        setPropNum(PropLifeRelay, addClamped(getPropNum(PropLifeRelay), 5));
        setGiftNum(2, addClamped(granted, 1));
        break;
    }
    default: break;
    }
}

// ---- Hand-over from the Java activity ----

void GamedataUI::applyMusicPlay(bool on) {
    // One flag sets both switches and stores them, replacing any separate choices made for music
    // and effects.
    setisMusic(on);
    setYinXiao(on);
}

// Unlike the switches above, the model and the account id are not written to the store here, so
// they have to be handed over again after a restart.
void GamedataUI::applyModel(const std::string& model) { phoneType = model; }

void GamedataUI::applyUDID(int deviceId) { accountId = deviceId; }
