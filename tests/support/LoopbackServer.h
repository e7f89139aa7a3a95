#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// How the server answers one request: HttpReply(200, "{\"ret\":0}", "application/json"),
// HttpReply(200, "late").withDelay(0.3), HttpReply(200, big).withChunks(100).
struct HttpReply {
    HttpReply() = default;
    HttpReply(int status_, std::string body_ = {}, std::string contentType_ = "text/plain")
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)) {}

    HttpReply& withDelay(double seconds) { delaySeconds = seconds; return *this; }
    HttpReply& withChunks(size_t size) { chunked = true; chunkSize = size; return *this; }
    HttpReply& closingAfter(long bytes) { closeAfterBytes = bytes; return *this; }
    HttpReply& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Wall-clock wait before the answer starts (cut short when the server stops).
    double delaySeconds = 0;
    // Chunked transfer encoding, the body sent in pieces of chunkSize bytes.
    bool chunked = false;
    size_t chunkSize = 1024;
    // When >= 0: the status line and headers (with the full Content-Length) go
    // out, then this many body bytes, then the connection is dropped.
    long closeAfterBytes = -1;
    std::vector<std::pair<std::string, std::string>> headers;
};

// A request as the server saw it.
struct RecordedRequest {
    std::string method;
    // The raw target split at the first '?', neither part decoded.
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, any case; empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // The query's key=value items in order, undecoded.
    std::vector<std::pair<std::string, std::string>> queryItems() const;
    // The first value for the key; empty when absent.
    std::string queryValue(const std::string& key) const;
    // path, plus "?" and the query when there is one.
    std::string target() const;
};

// An HTTP server on 127.0.0.1 at a free port, on its own threads, for tests:
// it records every request and answers from a script per path. Started by the
// constructor, stopped by the destructor (or stop()).
//
//   LoopbackServer server;
//   server.on("/Mirvash/Player/Login", {200, "{\"ret\":0}"});
//   request->setUrl(server.url("/Mirvash/Player/Login?gameid=1"));
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.requests()[0].queryValue("gameid"), "1");
//
// Unknown paths get the default reply (404 "not found"). Handlers run on the
// server's threads. Form-encoded POST bodies are limited to 8 KiB by the
// underlying library (larger ones are answered 413).
class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const RecordedRequest&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isRunning() const;
    int port() const;
    // "127.0.0.1:<port>", for code that builds "http://" + host + path itself.
    std::string host() const;
    // "http://127.0.0.1:<port>" + pathAndQuery.
    std::string url(const std::string& pathAndQuery = "/") const;

    // The reply for every request to that exact path (query ignored); replaces an earlier script.
    LoopbackServer& on(const std::string& path, HttpReply reply);
    LoopbackServer& on(const std::string& path, Handler handler);
    // Successive requests to the path get the replies in turn; the last one repeats.
    LoopbackServer& onSequence(const std::string& path, std::vector<HttpReply> replies);
    void setDefaultReply(HttpReply reply);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    size_t requestCount() const;
    // Waits (wall clock) until at least count requests have arrived.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clearRequests();

    // Ends pending delays and stops the server; safe to call twice.
    void stop();

    // A port on 127.0.0.1 where nothing listens (for refused connections).
    static int closedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport
