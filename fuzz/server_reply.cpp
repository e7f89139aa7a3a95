// Server replies: any body through the server client's completion handler, as
// a successful reply to a request of any tag. The first byte picks the tag.
#include "app/GamedataUI.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "online/HTTPManager.h"
#include "online/ServerConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogQuiet(true);
    // Requests a reply sets off (a picture address, a follow-up) go nowhere:
    // every server and proxy is a closed local port.
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    ::setenv("https_proxy", "http://127.0.0.1:9", 1);
    ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    ::unsetenv("NO_PROXY");
    ::unsetenv("no_proxy");
    // Memory-backed when there is one: the handler writes each reply to a file.
    char folder[] = "/dev/shm/fuzz-reply-XXXXXX";
    char fallback[] = "/tmp/fuzz-reply-XXXXXX";
    const char* dir = ::mkdtemp(folder);
    if (!dir) dir = ::mkdtemp(fallback);
    if (!dir) std::abort();
    engine::Director::instance().reset();
    engine::FileUtils::instance().setWritablePath(dir);
    if (!engine::SettingsStore::instance().open(std::string(dir) + "/settings.db")) std::abort();
    ServerConfig& config = ServerConfig::getInstance();
    config.resetToDefaults();
    config.setServer(ServerConfig::Game, "127.0.0.1", 9);
    config.setServer(ServerConfig::Statistics, "127.0.0.1", 9);
    config.setServer(ServerConfig::Configuration, "127.0.0.1", 9);
    engine::HttpClient::instance().setTimeoutForConnect(1);
    engine::HttpClient::instance().setTimeoutForRead(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kTags[] = {
        HTTPManager::TagRegister, HTTPManager::TagUserState, HTTPManager::TagRank,        HTTPManager::TagTime,
        HTTPManager::TagReward1,  HTTPManager::TagReward2,   HTTPManager::TagRank123,     HTTPManager::TagLevelRank,
        HTTPManager::TagMatchScore, HTTPManager::TagPicture, HTTPManager::TagNotice,
    };
    if (size == 0) return 0;
    const int tag = kTags[data[0] % (sizeof kTags / sizeof kTags[0])];
    engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
    request->setUrl("http://127.0.0.1:9/fuzz");
    request->setTag("fuzz");
    engine::RefPtr<engine::HttpResponse> response(engine::HttpResponse::create(request.get()));
    response->setResponseCode(200);
    response->setSucceed(true);
    response->setResponseData(std::vector<char>(data + 1, data + size));
    HTTPManager::getInstance()->onHttpRequestCompleted(&engine::HttpClient::instance(), response.get(), tag);
    // Drop whatever the reply sent off, and what it left for the frame.
    engine::HttpClient::instance().shutdown();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
