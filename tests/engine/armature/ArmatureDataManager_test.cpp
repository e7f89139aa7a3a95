/*
 * Checks loading and unloading of armature descriptions together with their sprite sheet and
 * image, both at once and through worker threads. A load counts only when all three parts are
 * good; after a failure the manager, the sprite frame cache and the texture cache are all searched
 * for leftovers. Asynchronous loads report through a callback delivered by a frame, so those tests
 * wait for the workers and then run frames. Log captures check that failures are reported, mostly
 * as exactly one line naming the file.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "ArmatureTestSupport.h"

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <thread>

using namespace armaturetest;
using engine::Armature;
using engine::ArmatureDataManager;
using engine::Director;
using engine::LogCapture;
using engine::SpriteFrameCache;
using engine::TextureCache;

namespace {

class ArmatureDataManagerTest : public ArmatureTest {
protected:
    // One frame after the workers are done: what they posted is delivered.
    void pumpFrame() {
        // Both sets of workers are waited for before the frame, so the frame finds their results
        // ready and the tests do not depend on thread timing.
        manager().waitForAsync();
        TextureCache::instance().waitForAsync();
        frame();
    }
    // Frames until pred holds; false when it never did.
    bool pumpUntil(const std::function<bool()>& pred, int maxFrames = 10) {
        // The condition is tested before each frame and once more at the end, so a result from the
        // last allowed frame still counts. The limit turns a lost completion into a failure
        // instead of a hang.
        for (int i = 0; i < maxFrames && !pred(); ++i) pumpFrame();
        return pred();
    }
    // Looks for leftovers of a failed or cancelled load in all three stores. It expects the list
    // of registered files to be completely empty, so it fits only tests in which no other file
    // stays registered.
    void expectNothingOf(const std::string& base) {
        EXPECT_FALSE(manager().isFileRegistered(file(base + ".ExportJson")));
        EXPECT_TRUE(manager().registeredFiles().empty());
        EXPECT_FALSE(SpriteFrameCache::instance().isLoaded(file(base + "0.plist")));
        EXPECT_EQ(TextureCache::instance().getTextureForKey(file(base + "0.png")), nullptr);
    }
};

TEST_F(ArmatureDataManagerTest, SyncLoadRegistersDescriptionSheetAndImage) {
    LogCapture logs;
    const std::string f = file("Tester.ExportJson");
    ASSERT_TRUE(manager().addArmatureFileInfo(f));
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_TRUE(manager().isFileRegistered(f));
    EXPECT_EQ(manager().registeredFiles(), std::vector<std::string>{f});
    // The armature is looked up by the name inside the description, while files are registered
    // under their full path.
    auto data = manager().getArmatureData("Tester");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->movements.size(), 3u);
    EXPECT_EQ(manager().fileForArmature("Tester"), f);
    EXPECT_EQ(manager().getArmatureData("Nobody"), nullptr);

    EXPECT_TRUE(SpriteFrameCache::instance().isLoaded(file("Tester0.plist")));
    auto* body = SpriteFrameCache::instance().getSpriteFrameByName("t_body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getOriginalSize(), engine::Size(60, 100));
    auto* tex = TextureCache::instance().getTextureForKey(file("Tester0.png"));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getPixelsWide(), 150);

    // Known already: true again, nothing read, nothing logged.
    EXPECT_TRUE(manager().addArmatureFileInfo(f));
    EXPECT_EQ(manager().registeredFiles().size(), 1u);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ArmatureDataManagerTest, SheetNamesFollowTheDescriptionName) {
    // The ending is replaced by "0.plist" or "0.png", and folders and spaces are kept. In
    // "a.b/hero" the dot belongs to the folder, so nothing is cut off and the suffix is just
    // appended.
    EXPECT_EQ(ArmatureDataManager::sheetPlistFor("anim/hero.ExportJson"), "anim/hero0.plist");
    EXPECT_EQ(ArmatureDataManager::sheetImageFor("anim/hero.ExportJson"), "anim/hero0.png");
    EXPECT_EQ(ArmatureDataManager::sheetImageFor("Game start.ExportJson"), "Game start0.png");
    EXPECT_EQ(ArmatureDataManager::sheetPlistFor("a.b/hero"), "a.b/hero0.plist");
}

TEST_F(ArmatureDataManagerTest, LoadsTheBundledSample) {
    const std::string sample = std::string(GAME_SOURCE_DIR) + "/assets/sample/anim/SampleHero.ExportJson";
    ASSERT_TRUE(manager().addArmatureFileInfo(sample));
    auto data = manager().getArmatureData("SampleHero");
    ASSERT_NE(data, nullptr);
    // The sizes are asserted, not just expected, because the lines below index into the vectors.
    ASSERT_EQ(data->movements.size(), 2u);
    EXPECT_EQ(data->movements[0].name, "run");
    EXPECT_TRUE(data->movements[0].loop);
    EXPECT_EQ(data->movements[1].name, "jump");
    EXPECT_FALSE(data->movements[1].loop);
    ASSERT_EQ(data->movements[1].events.size(), 1u);
    EXPECT_EQ(data->movements[1].events[0].name, "takeoff");
    EXPECT_EQ(data->bones.size(), 2u);
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("SampleHero_body_jump.png"), nullptr);

    // The jump sends its event with the hit-box bone and then completes.
    scene_ = engine::Scene::create();
    Director::instance().runWithScene(scene_);
    Armature* hero = Armature::create("SampleHero");
    ASSERT_NE(hero, nullptr);
    scene_->addChild(hero);
    EXPECT_EQ(hero->getContentSize(), engine::Size(64, 96));
    EventTrace trace;
    trace.attach(hero);
    hero->getAnimation()->play("jump");
    // Read before any frame has run, so play() itself must have put the bone in its first pose.
    EXPECT_EQ(hero->getBone("block")->getBoundingBox(), engine::Rect(-20, 16, 40, 64));
    frames(24);
    // The leading numbers are frames: the movement starts on the 1st, sends its event on the 6th
    // and completes on the 24th.
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"1 Start jump", "6 takeoff block 6/6", "24 Complete jump"}));
}

TEST_F(ArmatureDataManagerTest, BadDescriptionsRegisterNothingAndLogOneLine) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // From text that does not parse, through an empty list and a value of the wrong type, to a
    // missing field. Each reason is only a part of the expected log line.
    const Case cases[] = {
        {"{\"name\": ", "broken JSON"},
        {R"({"name":"Tester","frameRate":60,"movements":[],"bones":[]})", "movements: expected a non-empty array"},
        {R"({"name":"Tester","frameRate":"fast","movements":[{"name":"m","length":4,"loop":true}],
             "bones":[{"name":"b","display":"t_body.png","box":[0,0,1,1]}]})",
         "frameRate"},
        {R"({"name":"Tester","frameRate":60,"movements":[{"name":"m","length":4,"loop":true}],
             "bones":[{"name":"b","display":"t_body.png"}]})",
         "bones[0]: missing \"box\""},
    };
    for (const Case& c : cases) {
        // Every case writes over the same files. A registration left behind by one case would make
        // the next return true as already known, so the checks below also keep the cases apart.
        const std::string f = writeArmature("Bad", c.json, testerFrames());
        LogCapture logs;
        EXPECT_FALSE(manager().addArmatureFileInfo(f));
        ASSERT_EQ(logs.lines().size(), 1u) << c.json;
        EXPECT_NE(logs.lines()[0].find(f), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.reason), std::string::npos) << logs.lines()[0];
        // The descriptions call the armature "Tester" although the file is "Bad", so the lookup
        // has to use the inner name.
        EXPECT_EQ(manager().getArmatureData("Tester"), nullptr);
        expectNothingOf("Bad");
    }
}

TEST_F(ArmatureDataManagerTest, MissingFilesRegisterNothingAndLogOneLine) {
    struct Case {
        const char* remove;  // the file of "Tester" taken away, or "" for a name never written
        const char* reason;
    };
    const Case cases[] = {
        {"Tester.ExportJson", "cannot find"},
        {"Tester0.png", "sheet file"},
        {"Tester0.plist", "sheet file"},
    };
    for (const Case& c : cases) {
        // Written anew each time, because the case before removed one of the files.
        writeArmature("Tester", kTesterJson, testerFrames());
        fs::remove(dir_ / c.remove);
        LogCapture logs;
        EXPECT_FALSE(manager().addArmatureFileInfo(file("Tester.ExportJson"))) << c.remove;
        ASSERT_EQ(logs.lines().size(), 1u) << c.remove;
        EXPECT_NE(logs.lines()[0].find(c.reason), std::string::npos) << logs.lines()[0];
        // The path without its ending matches whichever of the three files the line names.
        EXPECT_NE(logs.lines()[0].find(file("Tester")), std::string::npos) << logs.lines()[0];
        expectNothingOf("Tester");
        EXPECT_EQ(manager().getArmatureData("Tester"), nullptr);
    }
}

TEST_F(ArmatureDataManagerTest, DisplayMissingFromTheSheetDropsTheSheetAgain) {
    std::vector<SheetFrame> frames = testerFrames();
    frames.erase(frames.begin() + 2);  // t_arm_up.png, shown by the arm during "jump"
    writeArmature("Tester", kTesterJson, frames);
    LogCapture logs;
    // The description and sheet are each readable here; only comparing them shows the missing
    // picture. The sheet's frames must then be gone from the cache by name as well.
    EXPECT_FALSE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("bone 'arm' shows 't_arm_up.png'"), std::string::npos) << logs.lines()[0];
    expectNothingOf("Tester");
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("t_body.png"), nullptr);
}

TEST_F(ArmatureDataManagerTest, BrokenSheetOrImageFails) {
    // The plist stops in the middle, so it cannot be parsed.
    writeFile(dir_ / "Tester0.plist", "<plist><dict><key>frames</key>");
    LogCapture logs;
    EXPECT_FALSE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    // The sheet reader says what is wrong with the sheet; we name the armature file.
    EXPECT_TRUE(logs.contains(file("Tester.ExportJson")));
    expectNothingOf("Tester");

    // Restores a good description and sheet, so the image alone causes the second failure.
    writeArmature("Tester", kTesterJson, testerFrames());
    writeFile(dir_ / "Tester0.png", "not an image");
    EXPECT_FALSE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    expectNothingOf("Tester");
}

TEST_F(ArmatureDataManagerTest, SecondFileWithTheSameArmatureNameIsRefused) {
    ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    // A different path and sheet but the same name inside the description. The clash is on that
    // name, and the file loaded first keeps it.
    const std::string copy = writeArmature("Copy", kTesterJson, {{"t_body.png", 0, 0, 60, 100},
                                                                {"t_arm.png", 60, 0, 40, 20},
                                                                {"t_arm_up.png", 60, 20, 40, 20}});
    LogCapture logs;
    EXPECT_FALSE(manager().addArmatureFileInfo(copy));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("already registered"), std::string::npos);
    EXPECT_EQ(manager().fileForArmature("Tester"), file("Tester.ExportJson"));
    EXPECT_FALSE(manager().isFileRegistered(copy));
}

TEST_F(ArmatureDataManagerTest, RemovingTheFileForgetsArmatureAndSheetButLiveArmaturesKeepTheirData) {
    loadTesterAndRunScene();
    // Created before the removal, to show that its movements do not depend on the manager keeping
    // the data.
    Armature* live = addTester();
    manager().removeArmatureFileInfo(file("Tester.ExportJson"));
    EXPECT_FALSE(manager().isFileRegistered(file("Tester.ExportJson")));
    EXPECT_FALSE(SpriteFrameCache::instance().isLoaded(file("Tester0.plist")));
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("t_body.png"), nullptr);
    {
        // A scope of its own, so that the capture covers only the failed creation.
        LogCapture logs;
        EXPECT_EQ(Armature::create("Tester"), nullptr);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("no armature 'Tester'"), std::string::npos);
    }
    // The armature made before goes on playing.
    EventTrace trace;
    trace.attach(live);
    live->getAnimation()->play("idle");
    frames(6);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"1 Start idle", "6 Complete idle"}));
    // And the file loads again.
    EXPECT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    EXPECT_NE(Armature::create("Tester"), nullptr);
}

TEST_F(ArmatureDataManagerTest, RemovingTheDataForgetsTheFileButKeepsTheSheet) {
    ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    // Removal by armature name drops the description and the file's registration but leaves the
    // sheet cached. Loading the file again must therefore cope with a sheet that is already there.
    manager().removeArmatureData("Tester");
    EXPECT_EQ(manager().getArmatureData("Tester"), nullptr);
    EXPECT_FALSE(manager().isFileRegistered(file("Tester.ExportJson")));
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("t_body.png"), nullptr);
    EXPECT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    EXPECT_NE(manager().getArmatureData("Tester"), nullptr);
}

TEST_F(ArmatureDataManagerTest, RegisteredFilesKeepTheirOrder) {
    // This armature shows a picture that is also in the shared frame list, so the standard sheet
    // serves it without changes.
    const std::string b = writeArmature("Bee", R"({"name":"Bee","frameRate":30,
        "movements":[{"name":"fly","length":3,"loop":true}],
        "bones":[{"name":"wing","display":"t_big.png","box":[0,0,50,50]}]})", testerFrames());
    ASSERT_TRUE(manager().addArmatureFileInfo(b));
    ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    EXPECT_EQ(manager().registeredFiles(), (std::vector<std::string>{b, file("Tester.ExportJson")}));
}

// --- asynchronous loading ---

TEST_F(ArmatureDataManagerTest, AsyncLoadCompletesOnceAtAQueueDrainOnTheMainThread) {
    const std::string f = file("Tester.ExportJson");
    int calls = 0;
    bool result = false;
    std::thread::id thread;
    manager().addArmatureFileInfoAsync(f, [&](bool ok) {
        ++calls;
        result = ok;
        thread = std::this_thread::get_id();
    });
    // The callback must not run inside the call. Registration waits for the frame as well, so the
    // file is still unknown after the workers have finished.
    EXPECT_EQ(calls, 0);
    // The workers finishing is not enough: completions wait for a frame.
    manager().waitForAsync();
    TextureCache::instance().waitForAsync();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager().isFileRegistered(f));
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    // Extra frames give a second, unwanted completion the chance to show itself.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    // Compares the thread noted inside the callback with the test's own, which runs the frames.
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(manager().isFileRegistered(f));
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("t_arm.png"), nullptr);
    EXPECT_NE(Armature::create("Tester"), nullptr);
}

TEST_F(ArmatureDataManagerTest, AsyncLoadOfAKnownFileCompletesInsideTheCall) {
    ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    int calls = 0;
    manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    // With nothing left to load, the callback comes before the call returns. Callers must be ready
    // for that, unlike with a first load. The frame afterwards shows that it is not delivered
    // again.
    EXPECT_EQ(calls, 1);
    pumpFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ArmatureDataManagerTest, AsyncFailuresCompleteWithFalseAtTheNextDrainAndLogOneLine) {
    writeArmature("Broken", "{\"name\": [", testerFrames());
    struct Case {
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {file("Nowhere.ExportJson"), "cannot find"},
        {file("Broken.ExportJson"), "broken JSON"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        int calls = 0;
        // Starts as true, so the later check passes only if the callback really delivered false.
        bool result = true;
        manager().addArmatureFileInfoAsync(c.file, [&](bool ok) {
            ++calls;
            result = ok;
        });
        // Even a file that does not exist is not reported inside the call; the failure arrives
        // with a frame, as a success would.
        EXPECT_EQ(calls, 0) << c.file;
        ASSERT_TRUE(pumpUntil([&] { return calls > 0; })) << c.file;
        pumpFrame();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result);
        ASSERT_EQ(logs.lines().size(), 1u) << c.file;
        EXPECT_NE(logs.lines()[0].find(c.reason), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.file), std::string::npos) << logs.lines()[0];
        EXPECT_FALSE(manager().isFileRegistered(c.file));
    }
}

TEST_F(ArmatureDataManagerTest, AsyncMissingImageCompletesWithFalse) {
    // The description and plist are intact, so the load gets past them and fails only for want of
    // the image.
    fs::remove(dir_ / "Tester0.png");
    bool called = false;
    bool result = true;
    manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&](bool ok) {
        called = true;
        result = ok;
    });
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_FALSE(result);
    expectNothingOf("Tester");
}

TEST_F(ArmatureDataManagerTest, CallsForAFileOnItsWayShareOneLoad) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // The loop counter is captured by value, since it is gone when the callbacks run. The
        // order then shows that callers are answered in the order they asked, each of them once.
        manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&order, i](bool ok) {
            EXPECT_TRUE(ok);
            order.push_back(i);
        });
    }
    ASSERT_TRUE(pumpUntil([&] { return !order.empty(); }));
    // The wait above ends with the first answer; these frames let any later ones arrive before the
    // list is compared.
    frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager().registeredFiles().size(), 1u);
}

TEST_F(ArmatureDataManagerTest, ManyFilesLoadedTogetherEachCompleteOnce) {
    // As the loading screen does: every load started at once, one counter.
    constexpr int kFiles = 22;
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; ++i) {
        // Appended, not "A" + ...: GCC 12 warns falsely (-Wrestrict) in release builds.
        std::string name = "A";
        name += std::to_string(i);
        // The raw string ends just after the opening quote of the name, and the next piece begins
        // with the closing one. Each file needs its own armature name, because a repeated one
        // would be refused.
        std::string json = R"({"name":")";
        json += name;
        files.push_back(writeArmature(name, json + R"(","frameRate":30,
            "movements":[{"name":"m","length":3,"loop":true}],
            "bones":[{"name":"block","display":"t_big.png","box":[0,0,50,50]}]})", testerFrames()));
    }
    int completed = 0;
    for (const auto& f : files) {
        manager().addArmatureFileInfoAsync(f, [&](bool ok) {
            EXPECT_TRUE(ok);
            ++completed;
        });
    }
    // Twice the usual frame limit, for 22 loads. The wait stops as soon as the count is reached,
    // so the frames after it are what would reveal a file completing twice.
    ASSERT_TRUE(pumpUntil([&] { return completed == kFiles; }, 20));
    frames(2);
    EXPECT_EQ(completed, kFiles);
    EXPECT_EQ(manager().registeredFiles().size(), static_cast<size_t>(kFiles));
}

TEST_F(ArmatureDataManagerTest, RemovingAFileOnItsWayCancelsTheLoad) {
    int calls = 0;
    bool result = true;
    manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&](bool ok) {
        ++calls;
        result = ok;
    });
    // Cancelling does not answer inside the call either. The caller still gets one completion,
    // with false, at a later frame, so code that counts loads does not wait forever.
    manager().removeArmatureFileInfo(file("Tester.ExportJson"));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    // Time for work already under way to arrive; it must not register the file after the removal.
    frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    expectNothingOf("Tester");
}

TEST_F(ArmatureDataManagerTest, SyncLoadDuringAnAsyncLoadCompletesItWithTrue) {
    int calls = 0;
    bool result = false;
    manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&](bool ok) {
        ++calls;
        result = ok;
    });
    // The synchronous call does not wait for the workers' result. The earlier request then finds
    // the file registered, so it completes with true and the file is listed once.
    ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(manager().registeredFiles().size(), 1u);
}

TEST_F(ArmatureDataManagerTest, CompletionMayStartTheNextLoad) {
    const std::string b = writeArmature("Bee", R"({"name":"Bee","frameRate":30,
        "movements":[{"name":"fly","length":3,"loop":true}],
        "bones":[{"name":"wing","display":"t_big.png","box":[0,0,50,50]}]})", testerFrames());
    bool second = false;
    manager().addArmatureFileInfoAsync(file("Tester.ExportJson"), [&](bool ok) {
        // A failed ASSERT leaves only the lambda. The second load would then never start, and the
        // wait below would fail as well.
        ASSERT_TRUE(ok);
        // Starts a load while a completion is being delivered, so the manager must accept new
        // requests at that point. Path and flag are captured by reference and live until the test
        // ends.
        manager().addArmatureFileInfoAsync(b, [&](bool ok2) { second = ok2; });
    });
    ASSERT_TRUE(pumpUntil([&] { return second; }));
    EXPECT_NE(Armature::create("Bee"), nullptr);
}

} // namespace
