#include "online/HTTPManager.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/ResourceTables.h"
#include "engine/core/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/resource/FileUtils.h"
#include "online/ServerConfig.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kReplyFile = "qwe.json";
const char* const kPictureFile = "rpresent01.png";
const char* const kReplyLogTag = "ret";
const char* const kPictureLogTag = "image";

// A picture or download address longer than this is not one the server would send.
constexpr size_t kMaxWebAddressBytes = 2048;
// Pictures are small offer images; anything bigger is not kept.
constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

constexpr int kMatchRow0 = 0; // competition rows are slots 0..5
constexpr int kLevelRow0 = 6; // level rows are slots 6..11
constexpr int kRows = 6;

// Keeps the characters in `keep` and the unreserved ones; the rest becomes %XX.
std::string percentEncode(const std::string& text, const char* keep = "") {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || (c != 0 && std::strchr(keep, c) != nullptr);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A query value that is text: nothing in it can end the value or the query.
std::string queryValue(const std::string& text) { return percentEncode(text); }

// The JSON of the score posts goes into the URL as the server reads it; only
// characters that would change what the URL does (or are not allowed in one)
// are escaped, so the usual text reaches the server unchanged.
std::string jsonInQuery(const std::string& json) { return percentEncode(json, "{}[]\":,"); }

// "data=" bodies are read by form decoders: a '&', '+', '%' or space in a
// name would cut the value or change it, so those (and the control bytes the
// JSON writer leaves) are escaped; everything else is sent as the server
// expects it, so an ordinary record goes out byte for byte.
std::string formValue(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '%' || c == '&' || c == '+' || c <= 0x20 || c == 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writePlayerKeys(Writer& writer, const GamedataUI& profile) {
    writer.Key("gameid");
    writer.Int(profile.gameId);
    writer.Key("channel");
    writer.String(profile.channel.c_str(), static_cast<rapidjson::SizeType>(profile.channel.size()));
    writer.Key("accountid");
    writer.Int(profile.accountId);
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const rapidjson::Value& object, const char* name, int& out) {
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

// An int member that must lie in lo..hi; one outside it is skipped with one log line.
bool readIntIn(const rapidjson::Value& object, const char* name, int lo, int hi, int& out, int tag) {
    int value = 0;
    if (!readInt(object, name, value)) return false;
    if (value < lo || value > hi) {
        engine::log("HTTPManager: the reply to tag %d has \"%s\" %d, outside %d to %d; skipped", tag, name, value, lo,
                    hi);
        return false;
    }
    out = value;
    return true;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// An http or https address with a host, of bounded length, with nothing in it
// that is not a printable ASCII character.
bool isWebAddress(const std::string& url) {
    if (url.size() > kMaxWebAddressBytes) return false;
    size_t host = 0;
    if (startsWithNoCase(url, "http://")) host = 7;
    else if (startsWithNoCase(url, "https://")) host = 8;
    else return false;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

// The bytes start like a PNG or a JPEG file.
bool hasPictureSignature(const std::vector<char>& bytes) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char jpeg[3] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](const unsigned char* magic, size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
    };
    return startsWith(png, sizeof png) || startsWith(jpeg, sizeof jpeg);
}

bool readString(const rapidjson::Value& object, const char* name, std::string& out) {
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsString()) return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

// One rank entry into one board slot; an entry that is not an object or lacks
// one of its four members leaves the slot as it was.
bool storeRankEntry(const rapidjson::Value& entry, int slot) {
    if (slot < 0 || slot >= 12 || !entry.IsObject()) return false;
    std::string name;
    int rank = 0;
    int face = 0;
    int points = 0;
    if (!readString(entry, "name", name) || !readInt(entry, "rank", rank) || !readInt(entry, "face", face) ||
        !readInt(entry, "score", points)) {
        return false;
    }
    GamedataUI* profile = GamedataUI::getInstance();
    profile->boardName[slot] = std::move(name);
    profile->boardRank[slot] = rank;
    profile->boardFace[slot] = face;
    profile->boardScore[slot] = points;
    return true;
}

// Elements first .. first + count - 1 of the list into rows row .. row + count - 1
// of a board; elements past the end of the list fill nothing.
void storeRows(const rapidjson::Value& list, int first, int boardRow0, int row, int count) {
    for (int k = 0; k < count; ++k) {
        rapidjson::SizeType element = static_cast<rapidjson::SizeType>(first + k);
        if (element >= list.Size() || row + k >= kRows) break;
        storeRankEntry(list[element], boardRow0 + row + k);
    }
}

// The score of the player's own entry of a list: the first entry whose rank is
// the player's. Another player's row never becomes the player's best.
bool ownScore(const rapidjson::Value& list, int myrank, int& score) {
    for (const rapidjson::Value& entry : list.GetArray()) {
        int rank = 0;
        int face = 0;
        int points = 0;
        std::string name;
        if (!entry.IsObject() || !readInt(entry, "rank", rank) || rank != myrank) continue;
        // Only a whole entry counts, as for the rows.
        if (!readString(entry, "name", name) || !readInt(entry, "face", face) || !readInt(entry, "score", points)) {
            return false;
        }
        score = points;
        return true;
    }
    return false;
}

// Competition board around the player (tag 1).
void storeMatchBoard(const rapidjson::Value& root) {
    GamedataUI* profile = GamedataUI::getInstance();
    int myrank = 0;
    const bool hasRank = readInt(root, "myrank", myrank);
    if (hasRank) profile->myMatchRank = myrank;
    const rapidjson::Value* list = member(root, "list");
    if (!list || !list->IsArray()) return;
    const rapidjson::SizeType size = list->Size();
    if (size >= 7 && size <= 11) {
        profile->matchBoardLayout = false;
        storeRows(*list, 4, kMatchRow0, 3, 3);
    } else if (size == 6) {
        profile->matchBoardLayout = false;
        if (profile->myMatchRank > 6) {
            profile->matchBoardLayout = true;
            storeRows(*list, 3, kMatchRow0, 3, 3);
        } else {
            storeRows(*list, 0, kMatchRow0, 0, kRows);
        }
    } else {
        return;
    }
    // The best score comes from the player's own entry of this reply only.
    int score = 0;
    if (hasRank && ownScore(*list, myrank, score)) profile->setMatchScore(score);
}

// Adventure board around the player (tag 6).
void storeLevelBoard(const rapidjson::Value& root) {
    GamedataUI* profile = GamedataUI::getInstance();
    readInt(root, "myrank", profile->myLevelRank);
    const rapidjson::Value* list = member(root, "list");
    if (!list || !list->IsArray()) return;
    const int size = static_cast<int>(list->Size());
    if (size == 11) {
        // The player's own element 5 lands on row 2, which the rankings
        // screen marks for layout 0.
        storeRows(*list, 3, kLevelRow0, 0, kRows);
        profile->levelBoardLayout = 0;
    } else if (size >= 7 && size <= 10) {
        if (profile->myLevelRank < 7) {
            storeRows(*list, 0, kLevelRow0, 0, kRows);
            if (size == 7) profile->levelBoardLayout = 5;
        } else {
            // Five players before the player (element 5), size - 6 after. The
            // layout value names the player's row on the rankings screen (2
            // row 4, 3 row 3, others row 2); the rows around it are filled
            // from the list as far as it reaches.
            static const int kLayout[4] = {5, 4, 3, 2};
            static const int kPlayerRow[4] = {2, 2, 3, 4};
            const int layout = kLayout[size - 7];
            const int row = kPlayerRow[size - 7];
            profile->levelBoardLayout = layout;
            storeRows(*list, 5 - row, kLevelRow0, 0, kRows);
        }
    } else if (size == 6) {
        storeRows(*list, 0, kLevelRow0, 0, kRows);
        if (profile->myLevelRank > 6) profile->levelBoardLayout = 1;
    }
}

void storeTopThree(const rapidjson::Value& root) {
    const rapidjson::Value* list = member(root, "list");
    if (!list || !list->IsArray()) return;
    // Elements beyond the six competition rows are dropped.
    storeRows(*list, 0, kMatchRow0, 0, kRows);
}

} // namespace

HTTPManager* HTTPManager::getInstance() {
    static HTTPManager* instance = [] {
        auto* client = new HTTPManager();
        // The profile sits below the server client and reports through this hook.
        GamedataUI::getInstance()->reportVipCard = [client] { client->PostVIP(); };
        return client;
    }();
    return instance;
}

std::string HTTPManager::gameUrl(const std::string& path) const {
    return ServerConfig::getInstance().url(ServerConfig::Game, path);
}

std::string HTTPManager::playerQuery() const {
    const GamedataUI* profile = GamedataUI::getInstance();
    return "gameid=" + std::to_string(profile->gameId) + "&channel=" + queryValue(profile->channel) +
           "&accountid=" + std::to_string(profile->accountId);
}

// ---- Requests ----

void HTTPManager::UserState() {
    sendGetRequest(gameUrl("/Mirvash/Player/Login?") + playerQuery(), kReplyLogTag, TagUserState);
}

void HTTPManager::getRank() {
    sendGetRequest(gameUrl("/Mirvash/Match/RankReference?") + playerQuery() + "&front=5&back=5", kReplyLogTag,
                   TagRank);
}

void HTTPManager::getLevelRank() {
    sendGetRequest(gameUrl("/Mirvash/Story/RankReference?") + playerQuery() + "&front=5&back=5", kReplyLogTag,
                   TagLevelRank);
}

void HTTPManager::Notice_Up() {
    const GamedataUI* profile = GamedataUI::getInstance();
    std::string query = "gameId=" + std::to_string(profile->gameId) + "&channelId=" + queryValue(profile->channel);
    sendGetRequest(ServerConfig::getInstance().url(ServerConfig::Configuration, "/GameARGV/ARGV?") + query,
                   kReplyLogTag, TagNotice);
}

void HTTPManager::getTime() { sendGetRequest(gameUrl("/Mirvash/Utils/GetDate"), kReplyLogTag, TagTime); }

void HTTPManager::getReward_1() {
    sendGetRequest(gameUrl("/Mirvash/Match/EventInfo?") + playerQuery(), kReplyLogTag, TagReward1);
}

void HTTPManager::getReward_2() {
    sendGetRequest(gameUrl("/Mirvash/Match/RewardInfo?") + playerQuery(), kReplyLogTag, TagReward2);
}

void HTTPManager::getRank123() {
    sendGetRequest(gameUrl("/Mirvash/Match/RankRange?") + playerQuery() + "&begin=1&end=3", kReplyLogTag,
                   TagRank123);
}

void HTTPManager::PostVIP() {
    sendGetRequest(gameUrl("/Mirvash/Player/AddVipMonthCard?") + playerQuery(), kReplyLogTag, TagPicture);
}

void HTTPManager::getVIP() {
    sendGetRequest(gameUrl("/Mirvash/Player/GetVipMonthCard?") + playerQuery(), kReplyLogTag, TagVIP);
}

void HTTPManager::getMR() {
    sendGetRequest(gameUrl("/Mirvash/Match/RewardGet?") + playerQuery(), kReplyLogTag, TagMatchReward);
}

void HTTPManager::PostScore() {
    const GamedataUI* profile = GamedataUI::getInstance();
    std::string query = "imei=" + std::to_string(profile->accountId);
    query += "&channel=" + queryValue(profile->channel);
    query += "&scene=" + std::to_string(profile->screenContext);
    query += "&chapter=" + std::to_string(profile->chapter);
    query += "&gameid=" + std::to_string(profile->gameId);
    query += "&phonetype=" + queryValue(profile->phoneType);
    query += "&score=" + std::to_string(Global::getInstance()->getResultScore());
    query += "&version=" + std::to_string(profile->getVersion());
    sendGetRequest(ServerConfig::getInstance().url(ServerConfig::Statistics, "/game_data/InfoUpdate?") + query,
                   kReplyLogTag, TagPlayReport);
}

void HTTPManager::up() {
    const GamedataUI* profile = GamedataUI::getInstance();
    std::string query = "gameid=" + std::to_string(profile->gameId);
    query += "&channel=" + queryValue(profile->channel);
    query += "&imei=" + std::to_string(profile->accountId);
    query += "&phonetype=" + queryValue(profile->phoneType);
    query += "&version=" + std::to_string(profile->serverVersion);
    query += "&versionOld=" + std::to_string(profile->localVersion);
    sendGetRequest(ServerConfig::getInstance().url(ServerConfig::Configuration, "/GameARGV/Upgrade?") + query,
                   kReplyLogTag, TagUpgrade);
}

void HTTPManager::login() {
    GamedataUI* profile = GamedataUI::getInstance();
    // A player the server forgot registers again under the nickname and
    // avatar already chosen, not a new generated name.
    if (profile->get_islogin() && !profile->getName().empty()) {
        postPlayerRecord("/Mirvash/Player/Register", profile->getPhotoName());
        return;
    }
    // Stored before the post, so the name stays even when the post fails.
    profile->SetName(makeDefaultNickname());
    postPlayerRecord("/Mirvash/Player/Register", 0);
}

void HTTPManager::nicknameUpdate() {
    postPlayerRecord("/Mirvash/Player/Update", GamedataUI::getInstance()->getPhotoName());
}

void HTTPManager::postPlayerRecord(const std::string& path, int face) {
    GamedataUI* profile = GamedataUI::getInstance();
    const std::string name = profile->getName();

    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writePlayerKeys(writer, *profile);
    writer.Key("name");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("face");
    writer.Int(face);
    writer.EndObject();

    PostData(gameUrl(path), kReplyLogTag, "data=" + formValue(std::string(buffer.GetString(), buffer.GetSize())),
             TagRegister);
}

void HTTPManager::postMatchScore() {
    const int score = Global::getInstance()->getResultScore();
    // Equal scores are not posted.
    if (score <= GamedataUI::getInstance()->getMatchScore()) return;
    postScoreReport("/Mirvash/Match/RankUpdate", score, TagMatchScore);
}

void HTTPManager::postLevelScore() {
    const GamedataUI* profile = GamedataUI::getInstance();
    // Summed wide and held at the int limit: 30 large stored scores must not
    // wrap into a negative total.
    long long sum = 0;
    for (int level = 1; level <= 30; ++level) sum += profile->getLvScore(level);
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    postScoreReport("/Mirvash/Story/RankUpdate", static_cast<int>(sum), TagLevelScore);
}

void HTTPManager::postScoreReport(const std::string& path, int score, int tag) {
    const GamedataUI* profile = GamedataUI::getInstance();
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writePlayerKeys(writer, *profile);
    writer.Key("score");
    writer.Int(score);
    writer.EndObject();
    std::string json(buffer.GetString(), buffer.GetSize());

    PostData(gameUrl(path + "?data=") + jsonInQuery(json), kReplyLogTag, json, tag);
}

// ---- Transport ----

void HTTPManager::sendGetRequest(const std::string& url, const std::string& logTag, int tag) {
    send(engine::HttpRequest::Type::Get, url, logTag, nullptr, tag);
}

void HTTPManager::PostData(const std::string& url, const std::string& logTag, const std::string& body, int tag) {
    send(engine::HttpRequest::Type::Post, url, logTag, &body, tag);
}

void HTTPManager::send(engine::HttpRequest::Type type, const std::string& url, const std::string& logTag,
                       const std::string* body, int tag) {
    // Complete before the hand-over: the worker may take it at once.
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(logTag);
    request->setResponseCallback([this, tag](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response, tag);
    });
    if (body) request->setRequestData(body->data(), body->size());
    engine::HttpClient::instance().send(request);
}

// ---- Replies ----

void HTTPManager::onHttpRequestCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response, int tag) {
    if (!response) {
        online = false;
        return;
    }
    const engine::HttpRequest* request = response->getHttpRequest();
    const std::string logTag = request ? request->getTag() : std::string();
    char status[128] = {};
    std::snprintf(status, sizeof status, "HTTP Status Code:%ld , tag = %s", response->getResponseCode(),
                  logTag.c_str());
    engine::log("response code:%s", status);
    if (!response->isSucceed()) {
        online = false;
        engine::log("error buffer:%s", response->getErrorBuffer().c_str());
        return;
    }
    writeFileFromRequest(response, kReplyFile, tag);
}

void HTTPManager::writeFileFromRequest(engine::HttpResponse* response, const std::string& fileName, int tag) {
    if (!response) return;
    const std::vector<char>& body = response->getResponseData();
    const engine::FileUtils& files = engine::FileUtils::instance();
    const engine::HttpRequest* request = response->getHttpRequest();
    // Tag 9 is shared by picture downloads and the VIP month-card report; only
    // real pictures may land in the picture file.
    if (tag == TagPicture && request && request->getTag() == kPictureLogTag) {
        // The competition screen shows this file, so only a real picture may replace it.
        if (body.size() > kMaxPictureBytes) {
            engine::log("HTTPManager: the picture is over %zu bytes; not kept", kMaxPictureBytes);
        } else if (!hasPictureSignature(body)) {
            engine::log("HTTPManager: the picture is not a PNG or JPEG file; not kept");
        } else {
            files.writeFileAtomically(files.getWritablePath() + kPictureFile, body.data(), body.size());
        }
        return;
    }
    if (body.size() > kMaxReplyBytes) {
        engine::log("HTTPManager: the reply to tag %d is over %zu bytes; not used", tag, kMaxReplyBytes);
        return;
    }
    // Written whole or not at all; the reply is parsed from the bytes in hand,
    // so a failed write (which logs) still delivers it.
    files.writeFileAtomically(files.getWritablePath() + fileName, body.data(), body.size());
    parseReply(std::string(body.begin(), body.end()), tag);
}

void HTTPManager::readJson(const std::string& path, int tag) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::FileUtils::readFile(path, bytes, error)) {
        engine::log("HTTPManager: cannot read the reply file %s: %s", path.c_str(), error.c_str());
        return;
    }
    if (bytes.size() > kMaxReplyBytes) {
        engine::log("HTTPManager: the reply file %s is over %zu bytes; not used", path.c_str(), kMaxReplyBytes);
        return;
    }
    parseReply(std::string(bytes.begin(), bytes.end()), tag);
}

void HTTPManager::parseReply(const std::string& text, int tag) {
    rapidjson::Document doc;
    // Iterative: a deeply nested reply must not use up the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        engine::log("HTTPManager-> err!");
        return;
    }
    if (!doc.IsObject()) {
        engine::log("HTTPManager: the reply to tag %d is not a JSON object", tag);
        return;
    }
    GamedataUI* profile = GamedataUI::getInstance();

    if (const rapidjson::Value* images = member(doc, "image"); images && images->IsArray()) {
        // One picture per reply: the first address decides, so a reply cannot
        // queue any number of downloads.
        for (const rapidjson::Value& address : images->GetArray()) {
            if (!address.IsString()) continue;
            std::string url(address.GetString(), address.GetStringLength());
            if (!isWebAddress(url)) {
                engine::log("HTTPManager: the picture address in the reply to tag %d is not an http(s) address of at "
                            "most %zu bytes; not downloaded",
                            tag, kMaxWebAddressBytes);
                break;
            }
            profile->pictureUrl = url;
            profile->serverImage = url;
            sendGetRequest(url, kPictureLogTag, TagPicture);
            break;
        }
    }

    int ret = 0;
    if (readInt(doc, "ret", ret)) {
        profile->lastReplyRet = ret;
        // 3: the game server does not know this device's account.
        registered = ret != 3;
        // 6: no competition is running; it stays closed for the process.
        if (ret == 6) profile->matchOpen = false;
    }
    readInt(doc, "monthcard", profile->vipDaysLeft);
    readInt(doc, "vipgot", profile->vipGot);
    // The date feeds the daily-login arithmetic, so only calendar values are taken.
    readIntIn(doc, "year", 1, 9999, profile->todayYear, tag);
    int month = 0;
    // The server counts months from 0.
    if (readIntIn(doc, "month", 0, 11, month, tag)) profile->todayMonth = month + 1;
    readIntIn(doc, "day", 1, 31, profile->todayDay, tag);
    readString(doc, "title", profile->eventTexts[0]);
    readString(doc, "notice", profile->eventTexts[1]);
    readString(doc, "reward", profile->eventTexts[2]);
    readString(doc, "vdesc", profile->vdesc);
    readString(doc, "rdesc", profile->rdesc);

    switch (tag) {
    case TagReward2:
        readInt(doc, "overplus", profile->overplus);
        break;
    case TagMatchScore:
        readInt(doc, "rank", profile->myMatchRank);
        readInt(doc, "exceed", profile->matchExceed);
        readInt(doc, "add", profile->matchAdd);
        break;
    case TagLevelScore:
        readInt(doc, "rank", profile->myLevelRank);
        readInt(doc, "exceed", profile->levelExceed);
        break;
    case TagMatchReward: {
        ++matchRewardReplies;
        int num = 0;
        if (readInt(doc, "num", num)) {
            // The amount is paid out as diamonds: a negative one would take them.
            if (num < 0) engine::log("HTTPManager: the reply to tag %d has \"num\" %d, below 0; skipped", tag, num);
            else profile->rewardNum = num;
        }
        break;
    }
    case TagNotice: {
        readInt(doc, "popNotice", profile->popNotice);
        readInt(doc, "version", profile->serverVersion);
        std::string url;
        if (readString(doc, "upLevelUrl", url)) {
            // The Java activity opens this address as it is; empty means none.
            if (url.empty() || isWebAddress(url)) {
                profile->upLevelUrl = std::move(url);
            } else {
                engine::log("HTTPManager: the upgrade address in the reply to tag %d is not an http(s) address of at "
                            "most %zu bytes; skipped",
                            tag, kMaxWebAddressBytes);
            }
        }
        break;
    }
    case TagRank123:
        storeTopThree(doc);
        break;
    case TagRank:
        storeMatchBoard(doc);
        break;
    case TagLevelRank:
        storeLevelBoard(doc);
        break;
    default:
        break;
    }
}

void HTTPManager::clearPackageLayer(const PackageLayer* offer) {
    if (offer && packageLayer == offer) packageLayer = nullptr;
}
