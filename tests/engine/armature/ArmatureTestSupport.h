/*
 * Builds the files an armature is loaded from and runs the engine one frame at a time, so that
 * tests can compare what happened at which frame number. The writers put a JSON description, a
 * plist sheet and a PNG into a temporary folder; the fixture registers the description, runs a
 * scene and adds armatures to it. EventTrace then records their callbacks as lines stamped with
 * the Director's frame count. More than one test file includes this header, so its free functions
 * are inline and stb_image_write is built with internal linkage.
 */
#pragma once

// Files and a fixture shared by the armature tests: a temporary asset folder
// with a small two-bone armature "Tester" and its sheet.

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace armaturetest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // Binary mode keeps the line ends as given. The temporary stream is closed at the end of this
    // statement, so the file can be read straight after the call.
    std::ofstream(p, std::ios::binary) << text;
}

inline void writePng(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 180);
    // ASSERT needs a function that returns void, and it leaves only this one: the caller goes on
    // after a failed write.
    ASSERT_TRUE(stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4));
}

struct SheetFrame {
    std::string name;
    int x, y, w, h;
};

// Frames are written unrotated, with no offset and a source size equal to the frame size:
// t_arm.png gives frame {{60,0},{40,20}} and sourceSize {40,20}. Names go in unescaped, so they
// must not contain XML characters such as & or <.
inline std::string sheetPlist(const std::vector<SheetFrame>& frames, const std::string& texture) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const auto& f : frames) {
        std::string size = std::to_string(f.w) + "," + std::to_string(f.h);
        s += "<key>" + f.name + "</key>\n<dict>\n<key>frame</key><string>{{" + std::to_string(f.x) + "," +
             std::to_string(f.y) + "},{" + size + "}}</string>\n<key>offset</key><string>{0,0}</string>\n" +
             "<key>rotated</key><false/>\n<key>sourceSize</key><string>{" + size + "}</string>\n</dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict>\n<key>textureFileName</key><string>" + texture +
         "</string>\n</dict>\n</dict>\n</plist>\n";
    return s;
}

// walk: 30 frames, loops, "foot" at 0 (body) and "hit" at 10 (arm).
// jump: 30 frames, once, "air" at 12 (arm); the arm's box moves up.
// idle: 6 frames, once, no events.
inline const char* const kTesterJson = R"({
  "name": "Tester",
  "frameRate": 60,
  "movements": [
    {"name": "walk", "length": 30, "loop": true,
     "events": [{"frame": 10, "name": "hit", "bone": "arm"}, {"frame": 0, "name": "foot", "bone": "body"}]},
    {"name": "jump", "length": 30, "loop": false, "events": [{"frame": 12, "name": "air", "bone": "arm"}]},
    {"name": "idle", "length": 6, "loop": false}
  ],
  "bones": [
    {"name": "body", "display": "t_body.png", "box": [-30, 0, 60, 100]},
    {"name": "arm", "display": "t_arm.png", "box": [10, 40, 40, 20],
     "byMovement": {"jump": {"box": [20, 80, 40, 20], "display": "t_arm_up.png"}}}
  ]
})";

// The rectangles fit the 150x100 sheet without overlap; t_big.png ends at x = 100 + 50 = 150. No
// bone in kTesterJson shows that one.
inline const std::vector<SheetFrame>& testerFrames() {
    static const std::vector<SheetFrame> frames{
        {"t_body.png", 0, 0, 60, 100}, {"t_arm.png", 60, 0, 40, 20}, {"t_arm_up.png", 60, 20, 40, 20},
        {"t_big.png", 100, 0, 50, 50}};
    return frames;
}

class ArmatureTest : public ::testing::Test {
protected:
    // Resetting the Director restarts its frame count, which the expected traces rely on. A
    // derived fixture must call this before it loads Tester, since the files are written here.
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("armature");
        writeArmature("Tester", kTesterJson, testerFrames());
    }

    void TearDown() override {
        // Background loads are waited for before the queue is drained, so what they posted runs
        // here and not in a later test. The folder goes last, when the loads are over.
        manager().waitForAsync();
        engine::TextureCache::instance().waitForAsync();
        engine::MainQueue::instance().drain();
        engine::Director::instance().reset();
        manager().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        fs::remove_all(dir_);
    }

    static engine::ArmatureDataManager& manager() { return engine::ArmatureDataManager::instance(); }

    // "<dir>/<base>.ExportJson" with "<base>0.plist" and a 150x100 "<base>0.png".
    std::string writeArmature(const std::string& base, const std::string& json,
                              const std::vector<SheetFrame>& frames) {
        writeFile(dir_ / (base + ".ExportJson"), json);
        writeFile(dir_ / (base + "0.plist"), sheetPlist(frames, base + "0.png"));
        writePng(dir_ / (base + "0.png"), 150, 100);
        return file(base + ".ExportJson");
    }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // Registers Tester and runs a fresh scene.
    void loadTesterAndRunScene() {
        // Registration comes before any Armature::create("Tester"). If it fails, the function
        // returns here and scene_ stays null.
        ASSERT_TRUE(manager().addArmatureFileInfo(file("Tester.ExportJson")));
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }

    // A Tester armature added to the running scene.
    engine::Armature* addTester(engine::Vec2 position = {}) {
        engine::Armature* a = engine::Armature::create("Tester");
        // ASSERT cannot be used in a function that returns a value, hence the EXPECT and the
        // separate null check. The returned pointer is borrowed: removing the armature from the
        // scene can destroy it.
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        a->setPosition(position);
        scene_->addChild(a);
        return a;
    }

    // One step is 1/60 s, which is one animation frame of Tester when time scale and speed are
    // both 1.
    static void frame() { engine::Director::instance().mainLoop(1.0 / 60); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static uint64_t frameNumber() { return engine::Director::instance().getTotalFrames(); }

    fs::path dir_;
    // Must be replaced after a Director reset, because addTester uses it without checking.
    engine::Scene* scene_ = nullptr;
};

// Writes every event of an armature as "<frame> <what>" lines.
struct EventTrace {
    std::vector<std::string> lines;

    static const char* typeName(engine::MovementEventType t) {
        switch (t) {
        case engine::MovementEventType::Start: return "Start";
        case engine::MovementEventType::Complete: return "Complete";
        case engine::MovementEventType::LoopComplete: return "LoopComplete";
        }
        return "?";
    }

    // Replaces the armature's movement and frame callbacks. The lambdas hold this, so the trace
    // must stay in place while the armature can still send events. In "12 air arm 12/12" the parts
    // are the Director's frame, event, bone, the event's own frame and the frame reached.
    void attach(engine::Armature* a) {
        a->getAnimation()->setMovementEventCallback(
            [this](engine::Armature*, engine::MovementEventType t, const std::string& id) {
                add(std::string(typeName(t)) + " " + id);
            });
        a->getAnimation()->setFrameEventCallback(
            [this](engine::Bone* bone, const std::string& name, int origin, int current) {
                add(name + " " + bone->getName() + " " + std::to_string(origin) + "/" + std::to_string(current));
            });
    }
    void add(const std::string& what) {
        lines.push_back(std::to_string(engine::Director::instance().getTotalFrames()) + " " + what);
    }
    // Empties the trace as well, so the next call returns only what came in between.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

} // namespace armaturetest
