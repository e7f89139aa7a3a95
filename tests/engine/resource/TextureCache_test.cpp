/*
 * Loads images from a temporary folder into the texture cache, both directly and through its
 * worker thread. A direct load returns the texture at once and gives the same pointer on the next
 * request. An asynchronous load is read in the background, but its callback, its log line and its
 * cache entry appear only when the main queue is drained, so the tests wait for the worker and
 * then run a frame. Callbacks hold references to locals of the test, so they have to be delivered
 * before the test returns. The remaining tests tie removal and purging to reference counts.
 */
#include "engine/resource/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::Director;
using engine::Texture;
using engine::TextureCache;

namespace {

void writePng(const fs::path& p, int w, int h) {
    // The product is formed in int before the cast, so the sizes have to stay small; the largest
    // used here is 640 x 480 x 4 = 1228800.
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
    // An ASSERT in a helper returns from the helper only. The test is marked as failed, but the
    // caller carries on.
    ASSERT_TRUE(stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4));
}

void writeJpeg(const fs::path& p, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 3), 90);
    ASSERT_TRUE(stbi_write_jpg(p.string().c_str(), w, h, 3, px.data(), 80));
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        Director::instance().reset();
        dir_ = testsupport::freshTempDir("texcache");
        engine::FileUtils::instance().setAssetRoot(dir_.string());
        writePng(dir_ / "box.png", 100, 50);
        writeJpeg(dir_ / "bg.jpg", 800, 480);
        // The height is 2 * 256 + 5, so a reader that took only its low byte would report 5.
        writePng(dir_ / "tall.png", 3, 517);
        std::ofstream(dir_ / "junk.png") << "this is not an image";
        // A DHT segment that claims 256 bytes of a 10-byte file.
        const char badJpeg[] = {'\xff', '\xd8', '\xff', '\xc4', '\x01', '\x00', '\x00', '\xb6', '\x08', '\xb9'};
        // The array has zero bytes and no terminator, so it is written with an explicit length;
        // streaming it with << would stop at the first zero.
        std::ofstream(dir_ / "bad.jpg", std::ios::binary).write(badJpeg, sizeof badJpeg);
    }
    void TearDown() override {
        // The order matters. The worker has to finish before the drain can deliver everything, and
        // the drain has to come before the clearing, or a late completion would put a texture back
        // into the cache for the next test.
        cache().waitForAsync();
        engine::MainQueue::instance().drain();
        cache().removeAllTextures();
        Director::instance().reset();
        engine::FileUtils::instance().setAssetRoot("assets");
        fs::remove_all(dir_);
    }
    static TextureCache& cache() { return TextureCache::instance(); }
    static void frame() { Director::instance().mainLoop(1.0 / 60); }
    fs::path dir_;
};

TEST_F(TextureCacheTest, SizesComeFromPngAndJpegHeaders) {
    struct Case {
        const char* file;
        int w;
        int h;
    } cases[] = {{"box.png", 100, 50}, {"bg.jpg", 800, 480}, {"tall.png", 3, 517}};
    for (const auto& c : cases) {
        Texture* t = cache().addImage(c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_EQ(t->getPixelsWide(), c.w) << c.file;
        EXPECT_EQ(t->getPixelsHigh(), c.h) << c.file;
        EXPECT_EQ(t->getContentSize(), engine::Size(float(c.w), float(c.h))) << c.file;
        EXPECT_EQ(t->getPath(), c.file);
        EXPECT_EQ(cache().addImage(c.file), t) << "cached";
    }
    EXPECT_EQ(cache().size(), 3u);
}

TEST_F(TextureCacheTest, MissingOrUnreadableImageIsNullWithOneLine) {
    for (const char* file : {"none.png", "junk.png", "bad.jpg"}) {
        engine::LogCapture cap;
        EXPECT_EQ(cache().addImage(file), nullptr) << file;
        ASSERT_EQ(cap.lines().size(), 1u) << file;
        EXPECT_NE(cap.lines()[0].find(file), std::string::npos);
    }
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, AsyncCompletesOnTheMainThreadAtTheNextQueueDrain) {
    const auto mainId = std::this_thread::get_id();
    std::vector<std::string> got;
    cache().addImageAsync("bg.jpg", [&](Texture* t) {
        EXPECT_EQ(std::this_thread::get_id(), mainId);
        // Inside a lambda this returns from the lambda only. On a null texture got then stays
        // short, and the comparison after the frame fails as well.
        ASSERT_NE(t, nullptr);
        got.push_back(t->getPath() + " " + std::to_string(t->getPixelsWide()) + "x" + std::to_string(t->getPixelsHigh()));
    });
    cache().addImageAsync("box.png", [&](Texture* t) { got.push_back(t ? t->getPath() : "null"); });
    cache().waitForAsync();
    // Read, but not delivered until a frame drains the queue.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache().getTextureForKey("bg.jpg"), nullptr);
    frame();
    // Callbacks arrive in the order of the requests, and the second frame below shows that each
    // runs just once.
    EXPECT_EQ(got, (std::vector<std::string>{"bg.jpg 800x480", "box.png"}));
    EXPECT_NE(cache().getTextureForKey("bg.jpg"), nullptr);
    frame();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(TextureCacheTest, AsyncOfCachedFileCompletesAtTheNextDrainWithTheSameTexture) {
    Texture* t = cache().addImage("box.png");
    Texture* got = nullptr;
    int calls = 0;
    cache().addImageAsync("box.png", [&](Texture* tex) {
        got = tex;
        ++calls;
    });
    // Even with the texture already cached, the callback does not run inside addImageAsync, so a
    // caller sees the same order of events in both cases.
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, t);
}

TEST_F(TextureCacheTest, AsyncMissingOrBrokenFileCompletesWithNullAndOneLine) {
    engine::LogCapture cap;
    std::vector<Texture*> got;
    cache().addImageAsync("none.png", [&](Texture* t) { got.push_back(t); });
    cache().addImageAsync("junk.png", [&](Texture* t) { got.push_back(t); });
    cache().addImageAsync("bad.jpg", [&](Texture* t) { got.push_back(t); });
    cache().waitForAsync();
    // The worker has already failed on all three files, but the lines are logged only with the
    // delivery on the main thread.
    EXPECT_TRUE(cap.lines().empty());
    frame();
    EXPECT_EQ(got, (std::vector<Texture*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(cap.lines().size(), 3u);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, CompletionForADeadTargetIsDropped) {
    int calls = 0;
    {
        engine::RefPtr<engine::Node> alive(engine::Node::create());
        auto* dying = new engine::Node();
        // The amounts tell the callbacks apart: 1 means only the living target was called, 100
        // only the dead one, 101 both.
        cache().addImageAsync("box.png", dying, [&](Texture*) { calls += 100; });
        cache().addImageAsync("box.png", alive.get(), [&](Texture*) { calls += 1; });
        dying->release();  // its only reference: gone before any completion
        cache().waitForAsync();
        frame();
        EXPECT_EQ(calls, 1);
    }
    // The texture itself is still cached.
    EXPECT_NE(cache().getTextureForKey("box.png"), nullptr);
}

TEST_F(TextureCacheTest, PurgeKeepsTexturesInUse) {
    engine::RefPtr<Texture> used(cache().addImage("box.png"));
    cache().addImage("bg.jpg");
    cache().addImage("tall.png");
    Director::instance().purgeCachedData();
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().getTextureForKey("box.png"), used.get());
    EXPECT_EQ(cache().getTextureForKey("bg.jpg"), nullptr);
    used.reset();
    // With the last outside reference dropped, the texture that survived the purge counts as
    // unused.
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, RemovedTextureLivesWhileHeld) {
    engine::RefPtr<Texture> held(cache().addImage("box.png"));
    cache().removeTextureForKey("box.png");
    EXPECT_EQ(cache().getTextureForKey("box.png"), nullptr);
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_EQ(held->getPixelsWide(), 100);
    Texture* again = cache().addImage("box.png");
    // held keeps the first texture alive, so its address cannot be reused; a different pointer
    // therefore proves a new load.
    EXPECT_NE(again, held.get());
}

TEST_F(TextureCacheTest, ManyAsyncLoadsAllComplete) {
    // Appended, not "n" + ...: GCC 12 warns falsely (-Wrestrict) in release builds.
    auto name = [](int i) {
        std::string n = std::to_string(i);
        n.insert(0, 1, 'n');
        n += ".png";
        return n;
    };
    // Each file has its own size, for example 4 by 7 for n3.png, so a result delivered to the
    // wrong callback shows up.
    for (int i = 0; i < 40; ++i) writePng(dir_ / name(i), i + 1, 2 * i + 1);
    int done = 0;
    int wrong = 0;
    for (int i = 0; i < 40; ++i) {
        // The index is copied because the callback runs after the loop has ended. The counters are
        // shared by reference without a lock, since the callbacks all run on the main thread
        // within frame().
        cache().addImageAsync(name(i), [&, i](Texture* t) {
            ++done;
            if (!t || t->getPixelsWide() != i + 1 || t->getPixelsHigh() != 2 * i + 1) ++wrong;
        });
    }
    cache().waitForAsync();
    frame();
    EXPECT_EQ(done, 40);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(cache().size(), 40u);
}

// Leaves loads in flight at exit: the worker is joined during static
// destruction without a crash or a post to a dead queue.
TEST(TextureCacheExit, ExitWithLoadsInFlight) {
    // Re-run in a fresh process: a fork would inherit a worker that is not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In this style the child runs the test again from the top, so it creates its own folder,
    // named by its own process id, and its own image.
    auto dir = fs::temp_directory_path() / ("texexit_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writePng(dir / "a.png", 640, 480);
    // std::exit runs the static destructors straight after 50 requests, most likely with some of
    // them unread. Code 7 shows that the shutdown ran to its end; a crash there would end the
    // child by a signal instead.
    EXPECT_EXIT(
        {
            engine::FileUtils::instance().setAssetRoot(dir.string());
            for (int i = 0; i < 50; ++i) TextureCache::instance().addImageAsync("a.png", [](Texture*) {});
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    fs::remove_all(dir);
}

} // namespace
