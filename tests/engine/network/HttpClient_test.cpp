/*
 * Sends real HTTP requests through the client to a server on the loopback interface and checks
 * order, bodies, failure texts, log lines, lifetimes and shutdown. The fixture's helpers hand over
 * a request whose callback copies the response into a list, and the test thread then runs frames
 * until enough copies are there, since completions run only inside a frame. The client and the
 * director are process-wide singletons, so the fixture resets the director and shuts the client
 * down around its tests. A derived fixture also begins the client's frames by hand and notes the
 * frame in which a completion ran. The exit test runs in a child process and reports through its
 * exit code.
 */
#include "engine/network/HttpClient.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::FramePump;
using testsupport::HttpReply;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;

namespace {

// A copy of what a callback saw, so that checks can run after the frame in which the response is
// released. The code starts at -1 because 0 is a real result here: it is what a request without
// any HTTP status reports.
struct Reply {
    std::string tag;
    long code = -1;
    bool succeed = false;
    std::string error;
    std::string body;
    std::thread::id thread;
};

// Lines the client logged, without the ones other code logged.
std::vector<std::string> clientLines(engine::LogCapture& capture) {
    std::vector<std::string> out;
    for (auto& line : capture.take()) {
        // rfind with position 0 can only match at the start of the line, so this is a prefix test
        // and not a search through the whole text.
        if (line.rfind("HttpClient:", 0) == 0) out.push_back(line);
    }
    return out;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        HttpClient& client = HttpClient::instance();
        // Set again for each test because the client outlives the fixture and some tests change
        // these values, for example to a read timeout of 0.3.
        client.setTimeoutForConnect(2);
        client.setTimeoutForRead(5);
        // Taking the log also empties it, so entries from an earlier test cannot show up in this
        // one.
        client.takeSentLog();
    }

    void TearDown() override {
        // The callbacks capture the fixture, so pending requests must be dropped here, while
        // replies_ and server_ still exist. The fixture's members are destroyed only after
        // TearDown.
        HttpClient::instance().shutdown();
        Director::instance().reset();
    }

    // The returned pointer is not owned by the caller. A test may still replace the callback after
    // this returns, because completions wait for a frame and frames run on the same thread.
    HttpRequest* send(HttpRequest::Type type, const std::string& url, const std::string& tag,
                      const std::string& body = "") {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        // The size is passed along with the pointer, so a body with zero bytes in it is not cut at
        // the first one.
        if (type == HttpRequest::Type::Post) request->setRequestData(body.data(), body.size());
        request->setResponseCallback([this](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, &HttpClient::instance());
            const auto& data = response->getResponseData();
            // Everything is copied out here, since the response does not outlive the frame that
            // delivers it. The thread id is recorded to show where the completion ran.
            replies_.push_back({response->getHttpRequest()->getTag(), response->getResponseCode(),
                                response->isSucceed(), response->getErrorBuffer(),
                                std::string(data.begin(), data.end()), std::this_thread::get_id()});
        });
        HttpClient::instance().send(request);
        return request;
    }
    HttpRequest* get(const std::string& url, const std::string& tag) { return send(HttpRequest::Type::Get, url, tag); }
    HttpRequest* post(const std::string& url, const std::string& body, const std::string& tag) {
        return send(HttpRequest::Type::Post, url, tag, body);
    }

    bool waitForReplies(size_t count) {
        // One frame can deliver several replies, so the count may be passed within a single step.
        // Tests that need an exact number assert the size as well.
        return FramePump::runUntil([&] { return replies_.size() >= count; });
    }

    LoopbackServer server_;
    std::vector<Reply> replies_;
};

TEST_F(HttpClientTest, OneAtATimeAndInOrderWhenTheFirstReplyIsSlow) {
    // Atomic because the server's handlers run on another thread than the test.
    std::atomic<bool> slowAnswered{false};
    std::atomic<bool> aArrivedEarly{false};
    server_.on("/slow", [&](const RecordedRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        slowAnswered = true;
        return HttpReply(200, "first");
    });
    server_.on("/a", [&](const RecordedRequest&) {
        // The order of the replies alone would not prove that requests go out one at a time, since
        // a client could send them together and sort the answers. This flag catches a second
        // request that arrives while the first handler is still sleeping.
        if (!slowAnswered) aArrivedEarly = true;
        return HttpReply(200, "second");
    });
    server_.on("/b", HttpReply(200, "third"));

    get(server_.url("/slow"), "slow");
    get(server_.url("/a"), "a");
    get(server_.url("/b"), "b");
    ASSERT_TRUE(waitForReplies(3));

    ASSERT_EQ(replies_.size(), 3u);
    EXPECT_EQ(replies_[0].tag, "slow");
    EXPECT_EQ(replies_[0].body, "first");
    EXPECT_EQ(replies_[1].tag, "a");
    EXPECT_EQ(replies_[1].body, "second");
    EXPECT_EQ(replies_[2].tag, "b");
    EXPECT_EQ(replies_[2].body, "third");
    EXPECT_FALSE(aArrivedEarly) << "the second request went out before the first was answered";
    auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, "/slow");
    EXPECT_EQ(seen[1].path, "/a");
    EXPECT_EQ(seen[2].path, "/b");
    // A request counts as pending until its completion has run, so the count is back at zero only
    // after the third reply.
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadInTheFrameQueueDrain) {
    std::vector<std::string> events;
    Director::instance().getScheduler().schedule([&](float) { events.push_back("timer"); }, nullptr, 0, "tick");
    // A warm-up frame: whatever the timer does in it is cleared below, so that events holds only
    // what the measured frame does.
    Director::instance().mainLoop(1.0 / 60);
    events.clear();

    server_.on("/hello", HttpReply(200, "hi"));
    HttpRequest* request = get(server_.url("/hello"), "hello");
    // Replaces the fixture's callback so that the reply and the timer write to the same list and
    // their order can be compared.
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        events.push_back("reply " + response->getResponseDataString());
        replies_.push_back({"hello", response->getResponseCode(), response->isSucceed(), "", "",
                            std::this_thread::get_id()});
    });

    // The reply reaches the main-thread queue without any frame being run...
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Only sleeps and never runs a frame, so a count above zero shows that the reply was queued
    // without the main thread's help. After five seconds the loop gives up and the assertion below
    // fails.
    while (engine::MainQueue::instance().pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(engine::MainQueue::instance().pending(), 1u);
    // Leaves time for a completion that wrongly runs off the main thread to show itself before the
    // check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(replies_.empty());

    // ...and runs at the start of the next frame, before the timers.
    Director::instance().mainLoop(1.0 / 60);
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].thread, std::this_thread::get_id());
    EXPECT_EQ(events, (std::vector<std::string>{"reply hi", "timer"}));
}

TEST_F(HttpClientTest, FailuresReportCodeSuccessAndErrorText) {
    server_.on("/boom", HttpReply(500, "oops"));
    // The connection closes after 4 of the 10 body bytes, so the client has a status of 200 and
    // the part \"0123\", yet the request must count as failed.
    server_.on("/cut", HttpReply(200, "0123456789").closingAfter(4));
    // The delay of 3 is far beyond the read timeout of 0.3 that the timeout case sets, so no
    // status arrives and the code stays 0.
    server_.on("/late", HttpReply(200, "late").withDelay(3));
    std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";

    struct Case {
        const char* name;
        std::string url;
        double readTimeout;
        long code;
        std::string error;
        std::string body;
        std::string logLine; // the start of the client's one line, or empty for none
    };
    // There are two kinds of failure. A 404 or 500 is a complete answer: it keeps its body, gets
    // an error text made from the status and logs nothing. A transfer that breaks down carries
    // libcurl's error text and logs one line.
    const Case cases[] = {
        {"not found", server_.url("/missing"), 5, 404, "HTTP status 404", "not found", ""},
        {"server error", server_.url("/boom"), 5, 500, "HTTP status 500", "oops", ""},
        {"refused", closed, 5, 0, "Couldn't connect to server", "",
         "HttpClient: request 'refused' failed: Couldn't connect to server"},
        {"reset", server_.url("/cut"), 5, 200, "Transferred a partial file", "0123",
         "HttpClient: request 'reset' failed: Transferred a partial file"},
        {"timeout", server_.url("/late"), 0.3, 0, "Timeout was reached", "",
         "HttpClient: request 'timeout' failed: Timeout was reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        HttpClient::instance().setTimeoutForRead(c.readTimeout);
        replies_.clear();
        get(c.url, c.name);
        ASSERT_TRUE(waitForReplies(1));
        const Reply& r = replies_[0];
        EXPECT_EQ(r.tag, c.name);
        EXPECT_EQ(r.code, c.code);
        EXPECT_FALSE(r.succeed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.body, c.body);
        auto lines = clientLines(capture);
        if (c.logLine.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // Only the start is compared, because libcurl's own detail can follow it and may hold
            // timings that differ from run to run.
            EXPECT_EQ(lines[0].rfind(c.logLine, 0), 0u) << lines[0];
        }
    }
}

TEST_F(HttpClientTest, BodyBytesAreExact) {
    std::string binary;
    // Gives 4 * (256 + 3) = 1036 bytes holding each byte value. The three added zeros meet the 0
    // that opens the next round, so there are also runs of four zeros inside the body.
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>(b));
        binary.append(3, '\0');
    }
    std::string big(100000, '\0');
    // The pattern begins 0, 138, 25 and repeats every 251 bytes, so a piece that is lost, doubled
    // or swapped moves the bytes after it out of place unless the shift is a multiple of 251.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) % 251);

    struct Case {
        const char* name;
        HttpReply reply;
    };
    const Case cases[] = {
        {"binary", HttpReply(200, binary, "application/octet-stream")},
        {"empty", HttpReply(200, "")},
        {"chunked", HttpReply(200, big, "application/octet-stream").withChunks(777)},
        {"created", HttpReply(201, "made")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.on(std::string("/") + c.name, c.reply);
        replies_.clear();
        get(server_.url(std::string("/") + c.name), c.name);
        ASSERT_TRUE(waitForReplies(1));
        EXPECT_TRUE(replies_[0].succeed);
        // The created case expects 201, so success is not tied to a status of exactly 200.
        EXPECT_EQ(replies_[0].code, c.reply.status);
        EXPECT_EQ(replies_[0].error, "");
        EXPECT_EQ(replies_[0].body.size(), c.reply.body.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of up to 100000
        // raw bytes, as EXPECT_EQ would.
        EXPECT_TRUE(replies_[0].body == c.reply.body);
    }
}

TEST_F(HttpClientTest, RequestsReachTheServerAsSent) {
    server_.setDefaultReply(HttpReply(200, "{\"ret\":0}"));
    const std::string json = "{\"gameid\":1,\"channel\":\"c1\",\"accountid\":7,\"score\":120}";
    // Holds quotes, a space and an escape that is already encoded. All must arrive unchanged,
    // because the client sends the body as given and does not form-encode it.
    const std::string form = "data={\"name\":\"a b\",\"face\":0}&x=%20";
    // The length is given because the constructor that takes only a literal would stop at the
    // first zero and leave just \"a\".
    const std::string zeros("a\0b\0", 4);
    const std::string large(5000, 'z');

    struct Case {
        const char* name;
        HttpRequest::Type type;
        std::string target;
        std::string body;
    };
    const Case cases[] = {
        {"get", HttpRequest::Type::Get, "/Mirvash/Player/Login?gameid=1&channel=c1&accountid=7", ""},
        {"json in query", HttpRequest::Type::Post, "/Mirvash/Match/RankUpdate?data=" + json, json},
        {"form", HttpRequest::Type::Post, "/Mirvash/Player/Register", form},
        {"zeros", HttpRequest::Type::Post, "/bin", zeros},
        {"large", HttpRequest::Type::Post, "/large", large},
        {"empty post", HttpRequest::Type::Post, "/empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied for each case, so that the count of one below and replies_[0]
        // refer to this case alone.
        server_.clearRequests();
        replies_.clear();
        send(c.type, server_.url(c.target), c.name, c.body);
        ASSERT_TRUE(waitForReplies(1));
        EXPECT_TRUE(replies_[0].succeed);
        auto seen = server_.requests();
        ASSERT_EQ(seen.size(), 1u);
        // The target includes the query, so the raw quotes and braces of the JSON case must pass
        // through without being percent-encoded.
        EXPECT_EQ(seen[0].target(), c.target);
        EXPECT_TRUE(seen[0].body == c.body);
        if (c.type == HttpRequest::Type::Post) {
            EXPECT_EQ(seen[0].method, "POST");
            EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
            // This holds for the empty POST too, which must announce a length of 0 and not leave
            // the header out.
            EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(c.body.size()));
            // libcurl can add \"Expect: 100-continue\" to larger POST bodies by itself, which
            // makes the client pause for an interim answer. The 5000-byte case checks that this
            // does not happen.
            EXPECT_FALSE(seen[0].hasHeader("Expect"));
        } else {
            EXPECT_EQ(seen[0].method, "GET");
            EXPECT_FALSE(seen[0].hasHeader("Content-Type"));
        }
    }
}

TEST_F(HttpClientTest, RefusedUrlsFailInOrderAndAreNeverSent) {
    server_.setDefaultReply(HttpReply(200, "ok"));
    const std::string base = server_.url();
    // The cases cover a missing scheme, a foreign scheme, an empty host, and spaces or control
    // characters, with 0x7f counted among the latter. base already ends in a slash, so most of
    // these differ from a good URL by one character only.
    const std::string bad[] = {
        "",
        "127.0.0.1/x",
        "ftp://127.0.0.1/x",
        "http://",
        "https:///path",
        base + "a b",
        base + "a\tb",
        base + "a\nb",
        base + "a\x7f",
        " " + base,
    };
    // Each bad URL goes between two good ones. This shows that a refusal waits for its turn behind
    // the earlier request and does not hold up the later one.
    for (const std::string& url : bad) {
        SCOPED_TRACE(url);
        engine::LogCapture capture;
        server_.clearRequests();
        replies_.clear();
        get(base + "before", "before");
        get(url, "bad");
        get(base + "after", "after");
        // Delivered like any reply: nothing before a frame runs.
        EXPECT_TRUE(replies_.empty());
        ASSERT_TRUE(waitForReplies(3));
        EXPECT_EQ(replies_[0].tag, "before");
        EXPECT_EQ(replies_[1].tag, "bad");
        EXPECT_EQ(replies_[1].code, 0);
        EXPECT_FALSE(replies_[1].succeed);
        EXPECT_EQ(replies_[1].error, "refused URL");
        EXPECT_EQ(replies_[1].body, "");
        EXPECT_EQ(replies_[2].tag, "after");
        auto seen = server_.requests();
        // Two requests and not three: the refused URL must not reach the server in any form, not
        // even cleaned up or cut at the bad character.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].path, "/before");
        EXPECT_EQ(seen[1].path, "/after");
        auto lines = clientLines(capture);
        ASSERT_EQ(lines.size(), 1u);
        // The reason in the brackets depends on the URL, so the comparison ends at the opening
        // bracket.
        EXPECT_EQ(lines[0].rfind("HttpClient: request 'bad' failed: refused URL (", 0), 0u) << lines[0];
    }
}

TEST_F(HttpClientTest, RepliesOverFourMebibytesAreCutOffAndFail) {
    const size_t limit = HttpClient::kMaxReplyBytes;
    ASSERT_EQ(limit, 4194304u);
    std::string exact(limit, 'x');
    // The last byte within the limit is unlike its neighbours, and the byte beyond it is a 'z'. A
    // cut that is one byte off in either direction therefore changes the size or the ending.
    exact[limit - 1] = 'y';
    std::string over = exact + "z";
    server_.on("/exact", HttpReply(200, exact));
    server_.on("/over", HttpReply(200, over));
    // A chunked reply announces no total length, so the client can notice the excess only by
    // counting the bytes as they come in.
    server_.on("/overchunked", HttpReply(200, over).withChunks(65536));

    engine::LogCapture capture;
    get(server_.url("/exact"), "exact");
    get(server_.url("/over"), "over");
    get(server_.url("/overchunked"), "overchunked");
    ASSERT_TRUE(waitForReplies(3));

    EXPECT_TRUE(replies_[0].succeed);
    EXPECT_EQ(replies_[0].body.size(), limit);
    // Both oversized replies keep their status of 200 and exactly the first 4194304 bytes, and
    // only the success flag and the error text tell them from a good one. A caller must not take
    // the status alone as success.
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(replies_[i].tag);
        EXPECT_FALSE(replies_[i].succeed);
        EXPECT_EQ(replies_[i].code, 200);
        EXPECT_EQ(replies_[i].error, "reply over 4194304 bytes");
        EXPECT_EQ(replies_[i].body.size(), limit);
        EXPECT_TRUE(replies_[i].body == exact);
    }
    // The reply of exactly the limit logs nothing, so the limit itself is still allowed.
    EXPECT_EQ(clientLines(capture), (std::vector<std::string>{
                                        "HttpClient: request 'over' failed: reply over 4194304 bytes",
                                        "HttpClient: request 'overchunked' failed: reply over 4194304 bytes",
                                    }));
}

TEST_F(HttpClientTest, SentLogListsEveryRequestHandedOver) {
    server_.setDefaultReply(HttpReply(200, "ok"));
    HttpClient& client = HttpClient::instance();
    get(server_.url("/Mirvash/Utils/GetDate"), "ret");
    post(server_.url("/Mirvash/Player/Register"), "data={\"gameid\":1}", "ret");
    post(server_.url("/empty"), "", "ret");
    get("ftp://nowhere/x", "ret");

    std::string base = server_.url();
    // Compared before any frame has run: entries are made when send is called, not when the reply
    // comes. The refused ftp URL is listed as well, and a POST has its body part even when the
    // body is empty, while a GET has none.
    EXPECT_EQ(client.takeSentLog(), (std::vector<std::string>{
                                        "request GET " + base + "Mirvash/Utils/GetDate",
                                        "request POST " + base + "Mirvash/Player/Register body=data={\"gameid\":1}",
                                        "request POST " + base + "empty body=",
                                        "request GET ftp://nowhere/x",
                                    }));
    EXPECT_TRUE(client.takeSentLog().empty());
    ASSERT_TRUE(waitForReplies(4));
    // Still empty after the replies, so completing a request adds no entry of its own.
    EXPECT_TRUE(client.takeSentLog().empty());
}

TEST_F(HttpClientTest, ShutdownDropsWhatIsPendingAndTheNextSendStartsAgain) {
    server_.on("/slow", HttpReply(200, "slow").withDelay(10));
    server_.on("/next", HttpReply(200, "next"));
    // A weak reference does not keep the request alive, so it can show when the last owner lets
    // go.
    engine::WeakRef<HttpRequest> inFlight = get(server_.url("/slow"), "slow");
    engine::WeakRef<HttpRequest> queued = get(server_.url("/next"), "queued");
    // Drops the references that create() left with the pool. From here on only the client keeps
    // the two requests alive, which is what makes the expired checks below meaningful.
    engine::AutoreleasePool::instance().drain();
    // Makes sure the first request has reached the server, so that shutdown meets one transfer in
    // progress and one request still in the queue. Both count as pending.
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(HttpClient::instance().pendingCount(), 2u);

    HttpClient::instance().shutdown();
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
    EXPECT_TRUE(inFlight.expired());
    EXPECT_TRUE(queued.expired());
    // Gives a completion that was wrongly left behind ten frames in which to run.
    for (int i = 0; i < 10; ++i) Director::instance().mainLoop(1.0 / 60);
    EXPECT_TRUE(replies_.empty());
    // Still one request: the queued one was dropped and not sent during shutdown.
    EXPECT_EQ(server_.requestCount(), 1u);

    get(server_.url("/next"), "again");
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(replies_[0].tag, "again");
    EXPECT_EQ(replies_[0].body, "next");
}

TEST_F(HttpClientTest, RequestLivesUntilItsCompletionHasRun) {
    server_.on("/x", HttpReply(200, "x"));
    engine::WeakRef<HttpRequest> request = get(server_.url("/x"), "x");
    Director::instance().mainLoop(1.0 / 60); // drains the pool that held the first reference
    EXPECT_FALSE(request.expired());
    ASSERT_TRUE(waitForReplies(1));
    // The response (and through it the request) lasts until the end of that frame.
    EXPECT_TRUE(request.expired());
}

TEST_F(HttpClientTest, BadSettingsAreIgnoredWithOneLine) {
    HttpClient& client = HttpClient::instance();
    // Both values differ from the 2 and 5 set by the fixture, so the checks can tell a value that
    // was kept from one that went back to an earlier setting.
    client.setTimeoutForConnect(3);
    client.setTimeoutForRead(4);
    engine::LogCapture capture;
    client.setTimeoutForConnect(0);
    client.setTimeoutForRead(-1);
    client.send(nullptr);
    EXPECT_EQ(client.getTimeoutForConnect(), 3);
    EXPECT_EQ(client.getTimeoutForRead(), 4);
    EXPECT_EQ(clientLines(capture), (std::vector<std::string>{
                                        "HttpClient: ignoring connect timeout 0",
                                        "HttpClient: ignoring read timeout -1",
                                        "HttpClient: send with a null request",
                                    }));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailureLinesAreLoggedOnTheMainThreadJustBeforeTheCompletion) {
    std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";
    std::vector<std::pair<std::string, std::thread::id>> events;
    // Declared after events and so destroyed before it: the hook set below, which refers to
    // events, is gone by the time the vector is.
    engine::LogCapture capture; // restores the previous hook when it goes
    engine::setLogHook([&](const std::string& line) {
        // Forty characters reach just past \"failed: \" to the \"Co\" of libcurl's message, which
        // leaves out any detail that varies.
        if (line.rfind("HttpClient:", 0) == 0) events.emplace_back(line.substr(0, 40), std::this_thread::get_id());
    });
    HttpRequest* request = get(closed, "refused");
    request->setResponseCallback([&](HttpClient*, HttpResponse*) {
        events.emplace_back("completion", std::this_thread::get_id());
        // The content does not matter here. The entry only raises the count that waitForReplies
        // looks at.
        replies_.push_back({});
    });
    // The failure is in long before a frame asks for it, and stays unlogged till then.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(waitForReplies(1));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "HttpClient: request 'refused' failed: Co");
    EXPECT_EQ(events[1].first, "completion");
    EXPECT_EQ(events[0].second, std::this_thread::get_id());
    EXPECT_EQ(events[1].second, std::this_thread::get_id());
}

// Deterministic delivery: frames are begun by hand, as the host does.
class DeterministicDeliveryTest : public HttpClientTest {
protected:
    void TearDown() override {
        // The mode belongs to the shared client and would carry over into later tests, so it is
        // turned off before the base class shuts the client down.
        HttpClient::instance().setDeterministicDelivery(false);
        HttpClientTest::TearDown();
    }

    // One frame as the host runs it; returns its number (1 for the first).
    int frame() {
        // Comes before mainLoop so that a reply due in this frame is in the main-thread queue when
        // the loop drains it.
        HttpClient::instance().beginFrame();
        Director::instance().mainLoop(1.0 / 60);
        return ++frames_;
    }

    // Sends and records the frame in which the completion runs.
    void track(const std::string& url, const std::string& tag) {
        HttpRequest* request = get(url, tag);
        request->setResponseCallback([this, tag](HttpClient*, HttpResponse* response) {
            // frames_ goes up only after mainLoop has returned, so during a completion it still
            // holds the number of the previous frame. In the first frame it is 0 and 1 is
            // recorded.
            arrivals_.emplace_back(tag, frames_ + 1);
            replies_.push_back({tag, response->getResponseCode(), response->isSucceed(), response->getErrorBuffer(),
                                response->getResponseDataString(), std::this_thread::get_id()});
        });
    }

    int frames_ = 0;
    std::vector<std::pair<std::string, int>> arrivals_;
};

TEST_F(DeterministicDeliveryTest, AReplyArrivesExactlyItsFramesAfterTheRequestHoweverLongItTook) {
    server_.on("/fast", HttpReply(200, "fast"));
    // The delay is longer than the 100 ms pause below, so with a count of 1 the next frame has to
    // wait for the network rather than pass without the reply.
    server_.on("/slow", HttpReply(200, "slow").withDelay(0.3));
    std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";
    struct Case {
        const char* name;
        std::string url;
        uint64_t frames;
        bool succeed;
    };
    const Case cases[] = {
        {"fast, next frame", server_.url("/fast"), 1, true},
        {"fast, held five frames", server_.url("/fast"), 5, true},
        {"slow, waited for in the next frame", server_.url("/slow"), 1, true},
        {"slow, held three frames", server_.url("/slow"), 3, true},
        {"refused connection", closed, 2, false},
        {"refused URL", "ftp://127.0.0.1/x", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient::instance().setDeterministicDelivery(true, c.frames);
        arrivals_.clear();
        replies_.clear();
        frame(); // the request goes out in the middle of a run
        // In the second case this is 6, as the first case ended at frame 5 and one more was run.
        // With a count of 5 the reply is due in frame 11, and the loop goes on to frame 14 to
        // catch a late or repeated completion.
        int sentAfter = frames_;
        track(c.url, c.name);
        // Give a fast reply every chance to be early.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (frames_ < sentAfter + static_cast<int>(c.frames) + 3) frame();
        ASSERT_EQ(arrivals_.size(), 1u);
        EXPECT_EQ(arrivals_[0].second, sentAfter + static_cast<int>(c.frames));
        EXPECT_EQ(replies_[0].succeed, c.succeed);
        EXPECT_EQ(replies_[0].thread, std::this_thread::get_id());
    }
}

TEST_F(DeterministicDeliveryTest, RepliesKeepSendOrderAndFailureLinesHoldNoTimings) {
    server_.on("/a", HttpReply(200, "a").withDelay(0.2));
    server_.on("/b", HttpReply(200, "b"));
    std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";
    HttpClient::instance().setDeterministicDelivery(true, 2);
    engine::LogCapture capture;
    track(server_.url("/a"), "a");
    track(closed, "refused");
    frame();
    track(server_.url("/b"), "b");
    track("http://127.0.0.1/a b", "bad");
    for (int i = 0; i < 5; ++i) frame();
    // Counted from the frame after each send: \"a\" and \"refused\" go out before frame 1 and are
    // due in frame 2, while \"b\" and \"bad\" go out after frame 1 and are due in frame 3.
    // Failures keep to the same count as good replies.
    EXPECT_EQ(arrivals_, (std::vector<std::pair<std::string, int>>{{"a", 2}, {"refused", 2}, {"b", 3}, {"bad", 3}}));
    // libcurl's detail ("... after 0 ms ...") is left out; the refusal's reason is not timed and stays.
    EXPECT_EQ(clientLines(capture), (std::vector<std::string>{
                                        "HttpClient: request 'refused' failed: Couldn't connect to server",
                                        "HttpClient: request 'bad' failed: refused URL (space or control character)",
                                    }));
}

TEST_F(DeterministicDeliveryTest, ADueReplyWaitsOutAStoppedDirectorAndTurningOffReleasesWhatIsHeld) {
    server_.on("/x", HttpReply(200, "x"));
    HttpClient::instance().setDeterministicDelivery(true, 1);
    track(server_.url("/x"), "in background");
    Director::instance().stopAnimation();
    // The reply is due in the first of these frames, but a stopped director does not drain the
    // queue. It runs in frame 4, the first one after the restart.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(arrivals_.empty());
    Director::instance().startAnimation();
    frame();
    EXPECT_EQ(arrivals_, (std::vector<std::pair<std::string, int>>{{"in background", 4}}));

    HttpClient::instance().setDeterministicDelivery(true, 100);
    track(server_.url("/x"), "held");
    // The server's count includes the request from the first half of the test, so 2 means that
    // \"held\" has arrived.
    ASSERT_TRUE(server_.waitForRequests(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    frame();
    EXPECT_EQ(arrivals_.size(), 1u);
    // The reply was due 100 frames after the send. Turning the mode off lets it go at once, so it
    // runs in frame 6, right after frame 5 passed without it.
    HttpClient::instance().setDeterministicDelivery(false);
    frame();
    ASSERT_EQ(arrivals_.size(), 2u);
    EXPECT_EQ(arrivals_[1], (std::pair<std::string, int>{"held", 6}));
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

// A port that accepts connections and never answers.
int silentListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one. getsockname
    // then reads back which port it was. The caller's port is written only on success; on failure
    // the result is -1.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A global because a function registered with atexit takes no arguments.
int exitConnection = -1;

// Runs after the client's exit guard (registered later, so run earlier): by
// then the worker must have dropped the transfer and closed its connection.
void checkClientHungUp() {
    char buffer[256];
    for (;;) {
        // The request was only peeked at earlier, so its bytes are still unread and must be
        // drained before the close can be seen as 0. The call does not block: if the connection is
        // still open at this point it returns a negative value and the test fails.
        ssize_t n = ::recv(exitConnection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) return;
        // _Exit ends the process at once. Calling exit again from inside an exit handler is
        // undefined behaviour.
        if (n < 0) std::_Exit(6);
    }
}

TEST(HttpClientExitTest, ProcessEndsCleanlyWithRequestsPending) {
    // In this style the child starts the test binary afresh instead of carrying on from a fork, so
    // it does not inherit a copy of a process whose other threads have vanished.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that went wrong: 3 no listener, 4 a completion ran although
    // nothing was answered, 5 no request arrived, 6 the connection was still open at exit. The
    // handler has to be registered before the client is first used, since exit handlers run in
    // reverse order.
    EXPECT_EXIT(
        {
            std::atexit(&checkClientHungUp);
            int port = 0;
            int listener = silentListener(port);
            if (listener < 0) std::_Exit(3);
            std::string url = "http://127.0.0.1:" + std::to_string(port) + "/wait";
            for (int i = 0; i < 2; ++i) {
                HttpRequest* request = HttpRequest::create();
                request->setUrl(url);
                // The listener never answers, so any completion, including one run during exit, is
                // an error.
                request->setResponseCallback([](HttpClient*, HttpResponse*) { std::_Exit(4); });
                HttpClient::instance().send(request);
            }
            Director::instance().mainLoop(1.0 / 60);
            // Wait until the first request is on the wire, then leave.
            exitConnection = ::accept(listener, nullptr, nullptr);
            char buffer[1];
            if (exitConnection < 0 || ::recv(exitConnection, buffer, sizeof buffer, MSG_PEEK) <= 0) std::_Exit(5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

// A host that ends while a reply is on its way, and the next one that turns
// delivery on again in the same process (the host tests do this): the reply
// the worker answered in between went to the frame queue, and a frame must not
// wait for it as if the worker still owed it.
TEST_F(DeterministicDeliveryTest, AReplyAnsweredWhileDeliveryWasOffNeverHoldsUpALaterFrame) {
    server_.on("/slow", HttpReply(200, "slow").withDelay(0.2));
    server_.on("/fast", HttpReply(200, "fast"));
    HttpClient::instance().setDeterministicDelivery(true, 1);
    track(server_.url("/slow"), "slow");
    // Turned off well within the 0.2 delay, so the request was sent in one mode and is answered in
    // the other.
    HttpClient::instance().setDeterministicDelivery(false);
    // The worker answers while delivery is off: the reply waits in the frame queue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::MainQueue::instance().pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(engine::MainQueue::instance().pending(), 1u);
    HttpClient::instance().setDeterministicDelivery(true, 1);
    track(server_.url("/fast"), "fast");
    for (int i = 0; i < 3; ++i) frame();
    // Both run in frame 1. \"slow\" was already in the queue and comes first, while \"fast\" is
    // due one frame after its send. The two further frames would show a reply that was delivered
    // twice.
    EXPECT_EQ(arrivals_, (std::vector<std::pair<std::string, int>>{{"slow", 1}, {"fast", 1}}));
}
