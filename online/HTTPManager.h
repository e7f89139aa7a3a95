#pragma once

#include "engine/core/Ref.h"
#include "engine/network/HttpRequest.h"

#include <cstddef>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class PackageLayer;

// The client of the game, statistics and configuration servers. Every request
// returns at once; its reply arrives on the main thread, is written to a reply
// file in the writable folder and parsed from there into the profile
// (GamedataUI). Until a reply arrives the profile's values stand. Main thread
// only; one instance for the process.
class HTTPManager : public engine::Ref {
public:
    // Reply tags: the int each request carries back to the completion handler.
    enum HttpTag {
        TagRegister = -1,
        TagUserState = 0,
        TagRank = 1,
        TagTime = 2,
        TagReward1 = 3,
        TagReward2 = 4,
        TagRank123 = 5,
        TagLevelRank = 6,
        TagMatchScore = 7,
        TagLevelScore = 8,
        // Picture downloads; the VIP month-card report carries it too, so the
        // request's text tag ("image") is what marks a picture.
        TagPicture = 9,
        TagVIP = 10,
        TagMatchReward = 11,
        TagPlayReport = 12,
        TagUpgrade = 13,
        TagNotice = 14,
    };

    // A reply body longer than this is refused: no reply of these servers
    // comes near it.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

    static HTTPManager* getInstance();

    // ---- Requests ----
    // Player state (VIP values), tag 0.
    void UserState();
    // Registers a new player under a generated nickname, stored first, tag -1;
    // a player who has chosen a nickname ("ISLOGIN") keeps it and the avatar.
    void login();
    // Competition board around the player, tag 1.
    void getRank();
    // Adventure board around the player, tag 6.
    void getLevelRank();
    // Announcement switch, server version and upgrade link, tag 14.
    void Notice_Up();
    // The server's date of today, tag 2.
    void getTime();
    // Competition event texts, tag 3.
    void getReward_1();
    // Unclaimed competition rewards, tag 4.
    void getReward_2();
    // Competition top three, tag 5.
    void getRank123();
    // Reports the VIP month card, tag 9 (the reply is not used).
    void PostVIP();
    // The VIP month card's state (days left, today's reward), tag 10.
    void getVIP();
    // Collects the competition reward, tag 11.
    void getMR();
    // Posts the run's result score when it beats the best competition score, tag 7.
    void postMatchScore();
    // Posts the sum of the best adventure level scores, tag 8; sent every time.
    void postLevelScore();
    // The play report to the statistics server after a clear, tag 12.
    void PostScore();
    // The upgrade report to the configuration server, tag 13.
    void up();
    // Sends the stored nickname and avatar ("NAME", "PHOTONAME"), tag -1.
    void nicknameUpdate();

    // ---- Transport ----
    void sendGetRequest(const std::string& url, const std::string& logTag, int tag);
    void PostData(const std::string& url, const std::string& logTag, const std::string& body, int tag);

    // ---- Replies ----
    // The completion of every request; response may be null.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response, int tag);
    // Writes the body to fileName in the writable folder and parses it. A
    // picture download replaces the picture file instead, and only with a PNG
    // or JPEG of at most 2 MiB; it is not parsed.
    void writeFileFromRequest(engine::HttpResponse* response, const std::string& fileName, int tag);
    // Parses a reply file and stores what it finds in the profile.
    void readJson(const std::string& path, int tag);
    // Parses one reply text (any bytes) and stores what it finds in the
    // profile. Of its "image" addresses only the first is fetched, and only an
    // http(s) one.
    void parseReply(const std::string& text, int tag);

    // ---- Gift-pack offer ----
    // Clears packageLayer only if it still names this offer; the offer calls it
    // when it is destroyed so nobody reaches a dead offer through the client.
    void clearPackageLayer(const PackageLayer* offer);

    // No request has failed since the flag was last set; the title sets it again.
    bool online = true;
    // The player is known to the game server; follows the last reply's "ret".
    bool registered = true;
    // Replies to the competition reward claim parsed so far in this process.
    int matchRewardReplies = 0;
    // The last constructed gift-pack offer (set by its constructor), or null.
    PackageLayer* packageLayer = nullptr;

private:
    HTTPManager() = default;

    // One request with its reply tag; body is null for a GET.
    void send(engine::HttpRequest::Type type, const std::string& url, const std::string& logTag,
              const std::string* body, int tag);
    // The game server's URL for the path.
    std::string gameUrl(const std::string& path) const;
    // "gameid=..&channel=..&accountid=.." from the profile.
    std::string playerQuery() const;
    // A score report posted to the path: the JSON after "?data=" and as the body.
    void postScoreReport(const std::string& path, int score, int tag);
    // The player record posted as a "data=" form body.
    void postPlayerRecord(const std::string& path, int face);
};
