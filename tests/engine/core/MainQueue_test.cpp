#include "engine/core/MainQueue.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using engine::MainQueue;

namespace {

class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        MainQueue::instance().drain();
    }
    void TearDown() override {
        MainQueue::instance().drain();
        engine::Director::instance().reset();
    }
};

TEST_F(MainQueueTest, RunsPostsInOrderOnTheNextDrain) {
    std::vector<int> ran;
    MainQueue::instance().post([&] { ran.push_back(1); });
    MainQueue::instance().post([&] { ran.push_back(2); });
    EXPECT_EQ(MainQueue::instance().pending(), 2u);
    EXPECT_TRUE(ran.empty());
    MainQueue::instance().drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainQueue::instance().pending(), 0u);
}

TEST_F(MainQueueTest, PostsMadeWhileDrainingWaitForTheNextDrain) {
    std::vector<std::string> ran;
    MainQueue::instance().post([&] {
        ran.push_back("first");
        MainQueue::instance().post([&] { ran.push_back("posted by first"); });
    });
    MainQueue::instance().post([&] { ran.push_back("second"); });
    MainQueue::instance().drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    MainQueue::instance().drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST_F(MainQueueTest, PostsFromOtherThreadsRunOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    constexpr int kThreads = 4;
    constexpr int kPosts = 100;
    for (int w = 0; w < kThreads; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPosts; ++i) {
                MainQueue::instance().post([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ran.push_back(w * 1000 + i);
                });
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_TRUE(ran.empty());
    MainQueue::instance().drain();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPosts));
    EXPECT_TRUE(allOnMain);
    // Each thread's posts keep their order.
    std::vector<int> next(kThreads, 0);
    for (int v : ran) {
        int w = v / 1000;
        EXPECT_EQ(v % 1000, next[w]++) << "thread " << w;
    }
}

TEST_F(MainQueueTest, DirectorDrainsTheQueueAtTheStartOfTheFrame) {
    int ran = 0;
    std::thread worker([&] { MainQueue::instance().post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    engine::Director::instance().mainLoop(1.0 / 60);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainQueueTest, CompletionForADeadTargetIsDropped) {
    auto* alive = engine::Node::create();
    auto* doomed = engine::Node::create();
    engine::RefPtr<engine::Node> keep(alive);
    engine::WeakRef<engine::Node> weakAlive(alive);
    engine::WeakRef<engine::Node> weakDoomed(doomed);
    std::vector<engine::Node*> called;
    std::thread worker([&] {
        MainQueue::instance().postFor(weakDoomed, [&](engine::Node* n) { called.push_back(n); });
        MainQueue::instance().postFor(weakAlive, [&](engine::Node* n) { called.push_back(n); });
    });
    worker.join();
    engine::AutoreleasePool::instance().drain();  // doomed had no other owner
    EXPECT_TRUE(weakDoomed.expired());
    MainQueue::instance().drain();
    EXPECT_EQ(called, std::vector<engine::Node*>{alive});
}

TEST_F(MainQueueTest, HandWrittenWeakCaptureIsDroppedToo) {
    auto* doomed = engine::Node::create();
    engine::WeakRef<engine::Node> weak(doomed);
    bool ran = false;
    MainQueue::instance().post([weak, &ran] {
        if (engine::Node* n = weak.get()) {
            n->setTag(1);
            ran = true;
        }
    });
    engine::AutoreleasePool::instance().drain();
    engine::Director::instance().mainLoop(1.0 / 60);
    EXPECT_FALSE(ran);
}

} // namespace
