#pragma once

#include "app/GameTypes.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <utility>

class HubScene;

// The player profile and the menu state of the process. Persistent values are
// never cached: every getter reads the settings store and every setter writes
// its key and flushes at once, so what the player sees is what the device keeps.
// Everything else is in-memory state that the screens, the run and the server
// client hand to each other. Main thread only.
class GamedataUI : public engine::Ref {
public:
    static GamedataUI* getInstance();
    ~GamedataUI() override;

    // An indexed key: the base key followed by the decimal index.
    static std::string getChar(const std::string& key, int index);

    // ---- In-memory properties ----
    virtual bool getreturnformfailorwin() const { return returnformfailorwin_; }
    virtual void setreturnformfailorwin(bool value) { returnformfailorwin_ = value; }
    virtual bool getisfail() const { return isfail_; }
    virtual void setisfail(bool value) { isfail_ = value; }
    virtual int getlevel() const { return level_; }
    virtual void setlevel(int value) { level_ = value; }
    virtual int getfuhuo() const { return fuhuo_; }
    virtual void setfuhuo(int value) { fuhuo_ = value; }
    virtual BuffTime gettotalbufftime() const { return totalbufftime_; }
    virtual void settotalbufftime(BuffTime value) { totalbufftime_ = value; }
    virtual float getscoreadd() const { return scoreadd_; }
    virtual void setscoreadd(float value) { scoreadd_ = value; }
    virtual float getcaiguaibeishu() const { return caiguaibeishu_; }
    virtual void setcaiguaibeishu(float value) { caiguaibeishu_ = value; }
    virtual float getbonusbeishu() const { return bonusbeishu_; }
    virtual void setbonusbeishu(float value) { bonusbeishu_ = value; }
    virtual bool getmusic() const { return music_; }
    virtual void setmusic(bool value) { music_ = value; }
    virtual bool getyinxiao() const { return yinxiao_; }
    virtual void setyinxiao(bool value) { yinxiao_ = value; }
    virtual bool getcostmoney() const { return costmoney_; }
    virtual void setcostmoney(bool value) { costmoney_ = value; }
    virtual int getcoinnum() const { return coinnum_; }
    virtual void setcoinnum(int value) { coinnum_ = value; }
    virtual int getdiamondnum() const { return diamondnum_; }
    virtual void setdiamondnum(int value) { diamondnum_ = value; }
    virtual int getchangename_count() const { return changename_count_; }
    virtual void setchangename_count(int value) { changename_count_ = value; }
    virtual int getrank() const { return rank_; }
    virtual void setrank(int value) { rank_ = value; }
    virtual int getlevelrank() const { return levelrank_; }
    virtual void setlevelrank(int value) { levelrank_ = value; }
    virtual int getscore() const { return score_; }
    virtual void setscore(int value) { score_ = value; }
    virtual int getloading() const { return loading_; }
    virtual void setloading(int value) { loading_ = value; }
    virtual std::string getname() const { return name_; }
    virtual void setname(std::string value) { name_ = std::move(value); }

    // ---- Persistent values (settings store) ----
    // An accessor with a bound refuses an index below 0 as well as one past
    // the bound, so no stray key such as "PET_LOCK-1" is ever written.
    // Level index 0..29.
    int getMapLvStarNum(int index) const;
    void setMapLvStarNum(int index, int stars);
    // PetId 0..9; true = still locked.
    bool getPetLock(int pet) const;
    void setPetLock(int pet, bool locked);
    // Pack 1 (value pack) and 2 (deluxe pack) grants; any index.
    int getGiftNum(int index) const;
    void setGiftNum(int index, int count);
    bool IsPetGo(int pet) const;
    void setIsPetGo(int pet, bool go);
    int getvipdaynum() const;
    void setvipdaynum(int count);
    int getFlyPetNum() const;
    void setFlyPetNum(int count);
    int getRunPetNum() const;
    void setRunPetNum(int count);
    // Index = pet id - 5 (1..4 used); true = in a fly slot.
    bool getBossType(int index) const;
    void setBossType(int index, bool fly);
    int getBaozouNum() const;
    void setBaozouNum(int count);
    // Run slots 0..3; -1 = empty.
    int getPetRunCase(int slot) const;
    void setPetRunCase(int slot, int pet);
    // Fly slots 0..1 for reading; the setter accepts up to 3.
    int getPetFlyCase(int slot) const;
    void setPetFlyCase(int slot, int pet);
    int getVersion() const;
    void setVersion(int version);
    // Level index 0..29; true = playable.
    bool getLv_lock(int index) const;
    void setLv_lock(int index, bool open);
    bool isMusic();
    void setisMusic(bool on);
    bool isYinXiao();
    void setYinXiao(bool on);
    int getMatchScore() const;
    void setMatchScore(int score);
    // Level id; any index.
    int getLvScore(int levelId) const;
    void setLvScore(int levelId, int score);
    int getPhotoName() const;
    void setPhotoName(int avatar);
    // RoleRideId 0..5.
    bool Is_Role_Ride_Go(int id) const;
    void Is_Role_Ride_Go(int id, bool go);
    bool Is_Role_Ride_Lock(int id) const;
    void Is_Role_Ride_Lock(int id, bool locked);
    bool get_islogin() const;
    void set_islogin(bool loggedIn);
    int getRole_Ride_LV(int id) const;
    void setRole_Ride_LV(int id, int level);
    // PropId 0..4.
    int getPropNum(int prop) const;
    void setPropNum(int prop, int count);
    int getLifeNum() const;
    void setLifeNum(int lives);
    bool isCostMoney();
    void setCostMoney(bool granted);
    int FailNUM() const;
    void SetFailNUM(int count);
    bool getIs_Free_Fly() const;
    void setIs_Free_Fly(bool free);
    bool isFirstGame() const;
    void SetIsFirstGame(bool first);
    bool isTeach() const;
    void Setisteach(bool teach);
    int getCoinNum();
    void setCoinNum(int coins);
    int getDiamondNum() const;
    void setDiamondNum(int diamonds);
    int getChangeNameNum();
    void setChangeNameNum(int count);
    // Level id; any index.
    int getfailnum(int levelId) const;
    void setfailnum(int levelId, int count);
    int getLevelPlayTime(int levelId) const;
    void setLevelPlayTime(int levelId, int count);
    int getLevelTime(int levelId) const;
    void setLevelTime(int levelId, int count);
    std::string getName();
    void SetName(std::string name);
    int getLastYear() const;
    void setLastYear(int year);
    int getLastMonth() const;
    void setLastMonth(int month);
    int getLastDay() const;
    void setLastDay(int day);
    int getLandCount() const;
    void setLandCount(int streak);
    int getMIN() const;
    void setMIN(int epochSecond);
    // PetId; any index.
    bool getPetTeach(int pet) const;
    void setPetTeach(int pet, bool shown);
    int getmatchNum() const;
    void setmatchNum(int count);
    int _getSS() const;
    // A negative value is not stored.
    void _setSS(int seconds);

    // ---- Loading pass ----
    // Offline life credit: the first step of every loading pass.
    void settime();
    // The first-game reset: every write of it, unconditionally.
    void resetFirstGame();
    // The profile part of the loading pass: settime(), VERSION 1 and its copy
    // in localVersion, and resetFirstGame() while IS_FIRST_GAME is set. The
    // loading layer fetches the sound player itself afterwards.
    void _initdata();

    // ---- Life clock and daily login ----
    // One step of the life clock; called every frame on the hub and in runs.
    void updateLife();
    // Primes the clock so that the next updateLife() counts a second at once.
    void setFirst_Min();
    void judgecontinuenum();
    bool isFirstLoginPerDay();
    // Days from the second date to the first.
    int TimeJL(int y1, int m1, int d1, int y2, int m2, int d2) const;
    // Day number of a date, 2014-01-01 being day 1.
    int timeSum(int y, int m, int d) const;
    // Whole minutes from one epoch second to another, cut toward zero.
    int MINJL(int from, int to) const;

    // ---- Run bonuses ----
    // Character or mount (RoleRideId 0..5) at its stored level.
    BuffTime getbuffTime(int index);
    // The run's character and mount, from Global.
    BuffTime getbuffTimeForRoleingame();
    BuffTime getbuffTimeForRideingame();
    BuffTime AddBuff(BuffTime a, BuffTime b);
    void CountPetBuff();

    // ---- Gift packs ----
    // Grants the goods of pack 1..8; runs no follow-up of the offer.
    void Gift(int pack, int unused = 0);

    // ---- Hand-over from the Java activity (main thread; the bridge posts here) ----
    // Music and sound effects together.
    void applyMusicPlay(bool on);
    void applyModel(const std::string& model);
    void applyUDID(int deviceId);

    // ---- Plain fields ----
    // The live hub; null when none. The hub clears it when it goes away.
    HubScene* hubScene = nullptr;
    // Sends the VIP month-card report for Gift; the server client sets it when
    // it is created (it sits above the profile). Empty: nothing is sent.
    std::function<void()> reportVipCard;
    int popNotice = 1;
    int serverVersion = 1;
    std::string upLevelUrl;
    int localVersion = 1;
    int screenContext = 0; // 0 title, 1 level map, 2 competition
    std::string phoneType = "samsung";
    int chapter = 0;
    int buyPlace = 0;
    int accountId = 199528566;
    std::string channel = "qv";
    int gameId = 28;
    int shopPage = 0;
    int recommendIndex = -1;
    int endedRunCount = 0;
    bool newRecommend = true;
    bool teachGuide = false;
    int todayYear = 2015;
    int todayMonth = 8;
    int todayDay = 20;
    int lastReplyRet = -1;
    std::string eventTexts[4];
    int boardRank[12] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    int boardFace[12] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    std::string boardName[12];
    int boardScore[12] = {};
    bool matchBoardLayout = false;
    int myMatchRank = 0;
    int myLevelRank = 0;
    int levelBoardLayout = 0;
    int levelExceed = 0;
    int matchExceed = 0;
    int matchAdd = 0;
    std::string serverImage;
    std::string pictureUrl;
    bool matchOpen = true;
    int loadingTipIndex = 0;
    int vipDaysLeft = 0;
    int vipGot = 0;
    int rewardNum = 0;
    std::string vdesc;
    std::string rdesc;
    int overplus = -1;
    int shownCoins = 0;
    int shownDiamonds = 0;
    bool firstTitleOfLaunch = true;
    bool firstLoginToday = false;
    bool matchMode = false;
    bool quitFromPause = false;
    bool showTeachFinish = false;
    int roleRideMaxLv[6] = {40, 60, 80, 60, 80, 100};
    // [0] coin percent, [1] score percent, [2] ultimate-sprint extra metres,
    // [3] start-sprint metres of the placed pets.
    float petBonus[4] = {};
    int returnScreen = 0; // 1 pre-run screen, 2 level map, 3 competition
    bool showMapRecommend = false;
    int levelOfferShown[30] = {};
    int petTrial[10] = {};
    int roleRideTrial[4] = {};
    int lastLifeSecond = 0;

private:
    GamedataUI() = default;

    bool returnformfailorwin_ = false;
    bool isfail_ = false;
    int level_ = 1;
    int fuhuo_ = 0;
    BuffTime totalbufftime_;
    float scoreadd_ = 0;
    float caiguaibeishu_ = 1.0f;
    float bonusbeishu_ = 1.0f;
    bool music_ = true;
    bool yinxiao_ = true;
    bool costmoney_ = true;
    int coinnum_ = 1000000;
    int diamondnum_ = 1000;
    int changename_count_ = 0;
    int rank_ = 4;
    int levelrank_ = 100;
    int score_ = 1000;
    int loading_ = 0;
    std::string name_;
};
