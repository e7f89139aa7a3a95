#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

// What came back for one request. Built by HttpClient on the main thread.
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_.get(); }

    // The HTTP status, or 0 when no status line arrived.
    long getResponseCode() const { return code_; }
    // The transfer worked and the status is 2xx.
    bool isSucceed() const { return succeed_; }
    // Why it failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }
    // The body bytes exactly as received.
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }

    void setResponseCode(long code) { code_ = code; }
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }

private:
    explicit HttpResponse(HttpRequest* request);

    RefPtr<HttpRequest> request_;
    long code_ = 0;
    bool succeed_ = false;
    std::string error_;
    std::vector<char> data_;
};

} // namespace engine
