#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <map>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The sizes are compared first; strncasecmp over a's length alone would accept a b that merely
// starts with a.
bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Headers the library adds for its own use; they never crossed the wire.
bool isLibraryHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

} // namespace

// Returns the first match. An absent header and one with an empty value both give an empty string;
// hasHeader tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& h : headers) {
        if (sameNoCase(h.first, name)) return h.second;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    for (const auto& h : headers) {
        if (sameNoCase(h.first, name)) return true;
    }
    return false;
}

// Splits the raw query without decoding escapes. "a=1&b&c=x=y" gives (a, 1), (b, empty) and (c,
// x=y), since only the first '=' separates.
std::vector<std::pair<std::string, std::string>> RecordedRequest::queryItems() const {
    std::vector<std::pair<std::string, std::string>> items;
    if (query.empty()) return items;
    size_t start = 0;
    // The <= keeps an empty last item: in "a=1&" the start reaches 4, the size, and one more pair
    // of empty strings is added.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        size_t eq = item.find('=');
        if (eq == std::string::npos) {
            items.emplace_back(item, "");
        } else {
            items.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        }
        start = end + 1;
    }
    return items;
}

std::string RecordedRequest::queryValue(const std::string& key) const {
    for (const auto& item : queryItems()) {
        if (item.first == key) return item.second;
    }
    return {};
}

std::string RecordedRequest::target() const { return query.empty() ? path : path + "?" + query; }

// The flag stopped makes stop() run once and is not guarded by the mutex; stopping is its guarded
// counterpart for the request threads.
struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    bool stopped = false;

    mutable std::mutex mutex;
    // Signalled when a request is recorded or the server stops.
    mutable std::condition_variable changed;
    std::vector<RecordedRequest> requests;
    std::map<std::string, Handler> scripts;
    HttpReply defaultReply{404, "not found"};
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res);
    void answer(const HttpReply& reply, httplib::Response& res);
};

void LoopbackServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record;
    record.method = req.method;
    // The target still carries the query; "/a?x=1" is split into path "/a" and query "x=1".
    // Without a '?' the whole target is the path.
    const std::string& target = req.target.empty() ? req.path : req.target;
    size_t mark = target.find('?');
    record.path = target.substr(0, mark);
    if (mark != std::string::npos) record.query = target.substr(mark + 1);
    for (const auto& h : req.headers) {
        if (!isLibraryHeader(h.first)) record.headers.emplace_back(h.first, h.second);
    }
    record.body = req.body;

    // The script is copied under the lock but called after it is released, so a handler may use
    // the server's own methods, which take the same mutex, without a deadlock.
    Handler handler;
    HttpReply fallback;
    {
        std::lock_guard lock(mutex);
        // Recorded before the reply goes out, so a client that has its answer can rely on the
        // request being counted.
        requests.push_back(record);
        auto it = scripts.find(record.path);
        if (it != scripts.end()) {
            handler = it->second;
        } else {
            fallback = defaultReply;
        }
    }
    changed.notify_all();

    HttpReply reply = handler ? handler(record) : fallback;
    if (reply.delaySeconds > 0) {
        std::unique_lock lock(mutex);
        // New requests notify the same condition variable; the predicate makes such wake-ups go
        // back to waiting, and only stop() ends the delay early.
        changed.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopping; });
    }
    answer(reply, res);
}

// Sends the body cut off, in chunks or whole. A closeAfterBytes of 0 or more takes precedence over
// chunked.
void LoopbackServer::Impl::answer(const HttpReply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& h : reply.headers) res.set_header(h.first, h.second);
    // The providers run after this function has returned, so they share ownership of a copy of the
    // body.
    auto body = std::make_shared<std::string>(reply.body);
    if (reply.closeAfterBytes >= 0) {
        // The full length is announced but only cut bytes are sent: with a body of 100 and
        // closeAfterBytes of 30, the client gets 30 bytes and then a lost connection.
        size_t cut = std::min(static_cast<size_t>(reply.closeAfterBytes), body->size());
        res.set_content_provider(body->size(), reply.contentType,
                                 [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (offset >= cut) return false; // drops the connection
                                     sink.write(body->data() + offset, std::min(length, cut - offset));
                                     return true;
                                 });
    } else if (reply.chunked) {
        // A size of 0 would write nothing and never advance the offset, so it is raised to 1. Ten
        // bytes in pieces of 4 go out as 4, 4 and 2, then done.
        size_t piece = std::max<size_t>(1, reply.chunkSize);
        res.set_chunked_content_provider(reply.contentType, [body, piece](size_t offset, httplib::DataSink& sink) {
            if (offset < body->size()) {
                sink.write(body->data() + offset, std::min(piece, body->size() - offset));
            } else {
                sink.done();
            }
            return true;
        });
    } else {
        res.set_content(*body, reply.contentType);
    }
}

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // A client that hangs up mid-reply must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // The routes keep a plain pointer to the heap object; stop() joins the server's thread before
    // that object is destroyed.
    Impl* impl = impl_.get();
    auto route = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
    impl->server.Get(".*", route);
    impl->server.Post(".*", route);
    impl->server.Put(".*", route);
    impl->server.Patch(".*", route);
    impl->server.Delete(".*", route);
    impl->server.Options(".*", route);
    // Keeps stop() quick when a client leaves a kept-alive connection idle.
    impl->server.set_keep_alive_timeout(1);

    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        ADD_FAILURE() << "LoopbackServer: cannot bind a port on 127.0.0.1";
        // No thread was started, so stop() and the destructor have nothing to do.
        impl->stopped = true;
        return;
    }
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost.
    for (int i = 0; i < 5000 && !impl->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!impl->server.is_running()) ADD_FAILURE() << "LoopbackServer: the server did not start";
}

LoopbackServer::~LoopbackServer() { stop(); }

// The order matters: delayed replies are woken first, because the join would otherwise wait for
// them to run out. Further calls do nothing.
void LoopbackServer::stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    {
        // Setting the flag under the mutex keeps a handler from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool LoopbackServer::isRunning() const { return !impl_->stopped && impl_->server.is_running(); }

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::host() const { return "127.0.0.1:" + std::to_string(impl_->port); }

std::string LoopbackServer::url(const std::string& pathAndQuery) const { return "http://" + host() + pathAndQuery; }

LoopbackServer& LoopbackServer::on(const std::string& path, HttpReply reply) {
    return on(path, Handler([reply](const RecordedRequest&) { return reply; }));
}

// The path is matched without its query, and a second script for the same path replaces the first.
// Returns the server so that calls can be chained.
LoopbackServer& LoopbackServer::on(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path] = std::move(handler);
    return *this;
}

// Gives the replies in order and repeats the last one: three replies answer four requests with
// entries 0, 1, 2 and 2.
LoopbackServer& LoopbackServer::onSequence(const std::string& path, std::vector<HttpReply> replies) {
    // An empty list would make size() - 1 wrap around, so it gets one default reply.
    if (replies.empty()) replies.push_back(HttpReply{});
    // handle copies the handler for each request, so the position is shared between the copies; it
    // has its own mutex because handlers run outside the server's lock.
    auto state = std::make_shared<std::pair<std::mutex, size_t>>();
    auto list = std::make_shared<std::vector<HttpReply>>(std::move(replies));
    return on(path, Handler([state, list](const RecordedRequest&) {
        std::lock_guard lock(state->first);
        size_t index = std::min(state->second, list->size() - 1);
        ++state->second;
        return (*list)[index];
    }));
}

void LoopbackServer::setDefaultReply(HttpReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->defaultReply = std::move(reply);
}

// Returns a copy, so the caller can walk through it while more requests arrive.
std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<RecordedRequest> LoopbackServer::requestsTo(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : impl_->requests) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts the requests since the last clearRequests. Returns at once if enough are there already,
// and false if the timeout passes first.
bool LoopbackServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

// Finds a local port on which nothing listens, or -1 if a socket call fails.
int LoopbackServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    // Bound but never listened on, then closed: connecting is refused.
    ::close(fd);
    return port;
}

} // namespace testsupport
