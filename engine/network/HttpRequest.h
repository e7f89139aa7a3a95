#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

// Called on the main thread with the reply; the response lives until the end of the frame.
using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One request for HttpClient: set it up completely, then hand it to send().
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };

    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // "GET" or "POST".
    const char* getMethodName() const;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    // The POST body, byte for byte (zeros allowed); ignored for GET.
    void setRequestData(const char* data, size_t length) { body_.assign(data, length); }
    void setRequestData(std::string body) { body_ = std::move(body); }
    const std::string& getRequestData() const { return body_; }

    // Free text for the caller's logs; the client prints it in its failure lines.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(HttpCallback callback) { callback_ = std::move(callback); }
    const HttpCallback& getResponseCallback() const { return callback_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string body_;
    std::string tag_;
    HttpCallback callback_;
};

} // namespace engine
