#pragma once

#include "engine/core/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// Sends requests one at a time, in the order they were handed over, on one
// worker thread started on first use, and hands each reply to its completion
// on the main thread through MainQueue (drained at the start of a frame).
// Failure lines are logged there too, just before the completion runs.
// Every method is for the main thread; the worker sees only plain copies of
// a request's data, never the Ref objects.
class HttpClient {
public:
    // Replies with a longer body are cut off at this size and fail.
    static constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;
    // The sent log keeps this many lines when nobody asks for it.
    static constexpr size_t kSentLogLimit = 1024;

    static HttpClient& instance();

    // Retains the request until its completion has run. A URL that is not
    // http:// or https://, or has a space or control character, is never sent:
    // it gets a failed reply, delivered in order like any other.
    void send(HttpRequest* request);

    // Seconds; apply to requests sent from now on. Defaults 10 and 30.
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return connectTimeout_; }
    // Limits the whole transfer, not only the wait for the first byte.
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return readTimeout_; }

    // "request <METHOD> <URL>" (plus " body=<body>" for a POST) per request
    // handed to send() since the last call, refused ones included.
    std::vector<std::string> takeSentLog();

    // Requests handed over whose completion has not run yet.
    size_t pendingCount() const { return pending_.size(); }

    // Deterministic delivery, for a host that runs frames faster than real
    // time: a reply (or failure) reaches its completion exactly `frames`
    // frames after the frame its request was sent in, however long the
    // transfer took. Completed replies are held until then; beginFrame() waits
    // for the due ones, in real time if it must (at most the timeouts), and
    // queues them in send order. Failure lines then leave out libcurl's detail
    // text, which holds elapsed times. Turning it off queues what is held at once.
    void setDeterministicDelivery(bool on, uint64_t frames = 1);
    bool isDeterministicDelivery() const { return deterministic_; }
    uint64_t getDeliveryFrames() const { return deliveryFrames_; }
    // In deterministic mode, call once before each frame's MainQueue drain.
    void beginFrame();

    // Aborts the transfer in progress and joins the worker. Requests not yet
    // answered are released without a completion, and replies already queued
    // for the main thread are dropped. The next send() starts a new worker.
    void shutdown();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    struct Result;
    struct Worker;
    class ExitGuard;

    HttpClient();
    ~HttpClient() = delete;

    void startWorker();
    // Joins the worker without touching any Ref (also used at exit).
    void stopWorker();
    void deliver(Result& result);

    struct Pending {
        RefPtr<HttpRequest> request;
        // The beginFrame() count at which a deterministic reply is due.
        uint64_t dueFrame = 0;
        // Handed to MainQueue by beginFrame().
        bool released = false;
    };

    double connectTimeout_ = 10;
    double readTimeout_ = 30;
    uint64_t nextId_ = 0;
    bool deterministic_ = false;
    uint64_t deliveryFrames_ = 1;
    uint64_t frame_ = 0;
    // Main thread only: the requests in flight, by job id (so in send order).
    std::map<uint64_t, Pending> pending_;
    std::deque<std::string> sentLog_;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
