#include "engine/network/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <thread>

namespace engine {

struct HttpClient::Job {
    uint64_t id = 0;
    bool post = false;
    std::string url;
    std::string body;
    std::string tag;
    long connectMs = 0;
    long totalMs = 0;
    // Set when the URL was refused: the job is answered without being sent.
    std::string refusal;
};

struct HttpClient::Result {
    uint64_t id = 0;
    long code = 0;
    bool succeed = false;
    std::string error;
    std::vector<char> data;
    // The worker was stopped in the middle of the transfer.
    bool aborted = false;
    // A transport failure, logged on the main thread when it is delivered.
    bool logFailure = false;
    std::string tag;
    // libcurl's longer text, or why a URL was refused.
    std::string detail;
    // libcurl's text: it may hold elapsed times.
    bool timedDetail = false;
};

struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::atomic<bool> stopping{false};
    // Deterministic delivery: finished results wait in `done` for the main
    // thread instead of going to MainQueue; `finished` wakes its wait.
    bool holding = false;
    std::map<uint64_t, Result> done;
    std::condition_variable finished;
    // The job being performed, 0 while none.
    uint64_t current = 0;

    // Under mutex: the job is queued or being performed, so its result is still to come.
    bool owes(uint64_t id) const {
        if (current == id) return true;
        for (const Job& j : jobs)
            if (j.id == id) return true;
        return false;
    }
    // Valid while the worker runs; guarded by mutex so shutdown can wake it.
    CURLM* multi = nullptr;
    std::thread thread;

    void run();
    Result perform(CURLM* handle, const Job& job);
};

// Joins the worker when the process ends, before MainQueue (created first) is
// destroyed. The client itself is never destroyed, so Refs still pending at
// exit stay reachable and are never released from a static destructor.
class HttpClient::ExitGuard {
public:
    explicit ExitGuard(HttpClient* client) : client_(client) {}
    ~ExitGuard() { client_->stopWorker(); }
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;

private:
    HttpClient* client_;
};

namespace {

constexpr const char* kRefusedUrl = "refused URL";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.data(), prefix, n) == 0;
}

// Why the URL must not be sent, or empty when it may.
std::string refusalReason(const std::string& url) {
    size_t schemeLength = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (schemeLength == 0) return "not http:// or https://";
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "space or control character";
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') return "no host";
    return {};
}

long toMilliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

struct Sink {
    std::vector<char> data;
    bool tooLarge = false;
};

size_t writeBody(char* ptr, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    size_t room = HttpClient::kMaxReplyBytes - sink->data.size();
    if (bytes > room) {
        // Keep what fits; anything but `bytes` makes curl stop with a write error.
        sink->data.insert(sink->data.end(), ptr, ptr + room);
        sink->tooLarge = true;
        return 0;
    }
    sink->data.insert(sink->data.end(), ptr, ptr + bytes);
    return bytes;
}

void logFailure(const std::string& tag, const std::string& error, const std::string& detail) {
    if (detail.empty() || detail == error) {
        log("HttpClient: request '%s' failed: %s", tag.c_str(), error.c_str());
    } else {
        log("HttpClient: request '%s' failed: %s (%s)", tag.c_str(), error.c_str(), detail.c_str());
    }
}

} // namespace

HttpClient& HttpClient::instance() {
    // Leaked on purpose; MainQueue is created first so that it outlives the guard.
    static HttpClient* client = [] {
        MainQueue::instance();
        return new HttpClient();
    }();
    static ExitGuard guard(client);
    return *client;
}

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

void HttpClient::setTimeoutForConnect(double seconds) {
    if (!(seconds > 0)) {
        log("HttpClient: ignoring connect timeout %g", seconds);
        return;
    }
    connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (!(seconds > 0)) {
        log("HttpClient: ignoring read timeout %g", seconds);
        return;
    }
    readTimeout_ = seconds;
}

void HttpClient::setDeterministicDelivery(bool on, uint64_t frames) {
    deterministic_ = on;
    deliveryFrames_ = std::max<uint64_t>(1, frames);
    if (!worker_) return;
    std::lock_guard lock(worker_->mutex);
    worker_->holding = on;
    if (on) return;
    // Posted under the lock, so that nothing the worker finishes next can
    // overtake what was held.
    for (auto& entry : worker_->done) {
        MainQueue::instance().post([r = std::move(entry.second)]() mutable { HttpClient::instance().deliver(r); });
    }
    worker_->done.clear();
}

void HttpClient::beginFrame() {
    ++frame_;
    if (!deterministic_ || !worker_) return;
    for (auto& [id, entry] : pending_) {
        if (entry.dueFrame > frame_) break; // send order is kept: one due later holds back the rest
        // Queued already, but not yet drained (the director is stopped in the background).
        if (entry.released) continue;
        entry.released = true;
        std::unique_lock lock(worker_->mutex);
        // The worker answers every job it takes: the transfer timeouts bound this wait.
        // A job it answered while not holding (delivery was switched off and on
        // again meanwhile) went to MainQueue instead: nothing to wait for.
        worker_->finished.wait(lock, [&, id = id] { return worker_->done.count(id) != 0 || !worker_->owes(id); });
        auto it = worker_->done.find(id);
        if (it == worker_->done.end()) continue;
        MainQueue::instance().post([r = std::move(it->second)]() mutable { HttpClient::instance().deliver(r); });
        worker_->done.erase(it);
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send with a null request");
        return;
    }
    Job job;
    job.id = ++nextId_;
    job.post = request->getRequestType() == HttpRequest::Type::Post;
    job.url = request->getUrl();
    job.body = job.post ? request->getRequestData() : std::string();
    job.tag = request->getTag();
    job.connectMs = toMilliseconds(connectTimeout_);
    job.totalMs = toMilliseconds(readTimeout_);
    job.refusal = refusalReason(job.url);
    pending_.emplace(job.id, Pending{request, frame_ + deliveryFrames_});

    std::string line = std::string("request ") + request->getMethodName() + " " + job.url;
    if (job.post) line += " body=" + job.body;
    sentLog_.push_back(std::move(line));
    if (sentLog_.size() > kSentLogLimit) sentLog_.pop_front();

    startWorker();
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back(std::move(job));
    }
    worker_->wake.notify_one();
}

std::vector<std::string> HttpClient::takeSentLog() {
    std::vector<std::string> out(std::make_move_iterator(sentLog_.begin()), std::make_move_iterator(sentLog_.end()));
    sentLog_.clear();
    return out;
}

void HttpClient::startWorker() {
    if (worker_) return;
    worker_ = std::make_unique<Worker>();
    worker_->holding = deterministic_;
    worker_->thread = std::thread([w = worker_.get()] { w->run(); });
}

void HttpClient::stopWorker() {
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        if (worker_->multi) curl_multi_wakeup(worker_->multi);
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
    worker_.reset();
}

void HttpClient::shutdown() {
    stopWorker();
    // Taken out first: a request's destructor may call back into the client.
    std::map<uint64_t, Pending> dropped;
    dropped.swap(pending_);
    dropped.clear();
}

void HttpClient::deliver(Result& result) {
    auto it = pending_.find(result.id);
    if (it == pending_.end()) return; // dropped by shutdown()
    RefPtr<HttpRequest> request = std::move(it->second.request);
    pending_.erase(it);
    if (result.logFailure) {
        // libcurl's detail carries elapsed times, which would make a repeated run differ.
        bool keepDetail = !(deterministic_ && result.timedDetail);
        logFailure(result.tag, result.error, keepDetail ? result.detail : std::string());
    }

    HttpResponse* response = HttpResponse::create(request.get());
    response->setResponseCode(result.code);
    response->setSucceed(result.succeed);
    response->setErrorBuffer(std::move(result.error));
    response->setResponseData(std::move(result.data));
    if (const HttpCallback& callback = request->getResponseCallback()) {
        callback(this, response);
    }
}

void HttpClient::Worker::run() {
    CURLM* handle = curl_multi_init();
    {
        std::lock_guard lock(mutex);
        multi = handle;
    }
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping.load() || !jobs.empty(); });
            if (stopping) break;
            job = std::move(jobs.front());
            jobs.pop_front();
            current = job.id;
        }
        Result result;
        if (!job.refusal.empty()) {
            result.id = job.id;
            result.error = kRefusedUrl;
            result.logFailure = true;
            result.detail = job.refusal;
        } else {
            result = perform(handle, job);
            if (result.aborted) break;
        }
        result.tag = job.tag;
        std::lock_guard lock(mutex);
        current = 0;
        if (holding) {
            uint64_t id = result.id;
            done.emplace(id, std::move(result));
            finished.notify_all();
        } else {
            MainQueue::instance().post([r = std::move(result)]() mutable { HttpClient::instance().deliver(r); });
        }
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    if (handle) curl_multi_cleanup(handle);
}

HttpClient::Result HttpClient::Worker::perform(CURLM* handle, const Job& job) {
    Result result;
    result.id = job.id;
    CURL* easy = handle ? curl_easy_init() : nullptr;
    if (!easy) {
        result.error = "cannot start a transfer";
        result.logFailure = true;
        return result;
    }

    char detail[CURL_ERROR_SIZE] = {};
    Sink sink;
    curl_slist* headers = nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.totalMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
    if (job.post) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        // No 100-continue round trip for large bodies.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size goes first so that the copy is binary safe.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.body.data());
    }

    CURLcode code = CURLE_FAILED_INIT;
    if (curl_multi_add_handle(handle, easy) == CURLM_OK) {
        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(handle, &running) != CURLM_OK) break;
            if (running == 0) break;
            if (stopping) {
                result.aborted = true;
                break;
            }
            // Woken early by shutdown through curl_multi_wakeup.
            if (curl_multi_poll(handle, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(handle, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
        }
        curl_multi_remove_handle(handle, easy);
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (result.aborted) return result;

    result.data = std::move(sink.data);
    if (sink.tooLarge) {
        result.error = "reply over " + std::to_string(kMaxReplyBytes) + " bytes";
        result.logFailure = true;
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        result.logFailure = true;
        result.detail = detail;
        result.timedDetail = true;
    } else if (result.code < 200 || result.code > 299) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
    }
    return result;
}

} // namespace engine
