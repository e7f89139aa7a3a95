/*
 * Checks that a particle emitter is read correctly from a plist and then lives for the right
 * number of frames. The fixture writes small plists built from shared key fragments, and the
 * loading tests compare the values or the log line that come out. The timing tests put an emitter
 * into a running scene and step the director at 1/60 s, watching when it turns inactive and when
 * it leaves its parent. Duration, time scale, pause, restart and automatic removal are all
 * measured in such frames.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/RefPtr.h"
#include "tests/engine/render/RenderFixture.h"

using engine::ParticleSystem;

namespace {

std::string particles(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Kept apart from the other keys so that a case can leave the duration out or give a different
// one.
const std::string kDuration = "<key>duration</key><real>0.5</real>";
// The remaining keys of a complete file; joined with a duration they load without error.
const std::string kRest =
    "<key>maxParticles</key><integer>60</integer>"
    "<key>emissionRate</key><real>120</real>"
    "<key>particleLifespan</key><real>0.4</real>"
    "<key>textureFileName</key><string>spark.png</string>";

// The same numbers as kRest without the texture name, so that a case can add a path of its own
// without a duplicate key.
const std::string kTextureless =
    "<key>maxParticles</key><integer>60</integer>"
    "<key>emissionRate</key><real>120</real>"
    "<key>particleLifespan</key><real>0.4</real>";

class ParticleSystemTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The subfolder must exist before png() and put() write to it, since opening an output
        // file does not create folders.
        std::filesystem::create_directories(dir_ / "fx");
        png("fx/spark.png", 16, 16);
        // One size is written as a real and the other as an integer, so loading covers both number
        // tags.
        put("fx/spark.plist", particles(kDuration + kRest +
                                        "<key>startParticleSize</key><real>25</real>"
                                        "<key>finishParticleSize</key><integer>30</integer>"));
        // A duration of -1 marks an endless emitter. Other negative values are refused, as the -2
        // case below shows.
        put("fx/endless.plist", particles("<key>duration</key><real>-1</real>" + kRest));
    }
};

TEST_F(ParticleSystemTest, ReadsTheFile) {
    ParticleSystem* p = ParticleSystem::create("fx/spark.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getClassName(), "ParticleSystem");
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_EQ(p->getTotalParticles(), 60);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 120);
    EXPECT_FLOAT_EQ(p->getLife(), 0.4f);
    EXPECT_FLOAT_EQ(p->getStartSize(), 25);
    EXPECT_FLOAT_EQ(p->getEndSize(), 30);
    EXPECT_EQ(p->getTextureFileName(), "spark.png");
    ASSERT_NE(p->getTexture(), nullptr);
    // The texture name is looked up beside the plist: "spark.png" named in fx/spark.plist becomes
    // "fx/spark.png".
    EXPECT_EQ(p->getTexture()->getPath(), "fx/spark.png");
    EXPECT_TRUE(p->isActive());
    EXPECT_FALSE(p->isAutoRemoveOnFinish());
}

TEST_F(ParticleSystemTest, ReadingAnotherFileLetsGoOfTheOldTexture) {
    png("fx/other.png", 8, 8);
    std::string other = kRest;
    // 9 is the length of "spark.png", so exactly the file name inside the string tag is exchanged.
    other.replace(other.find("spark.png"), 9, "other.png");
    put("fx/other.plist", particles(kDuration + other));
    ParticleSystem* p = ParticleSystem::create("fx/spark.plist");
    ASSERT_NE(p, nullptr);
    engine::Texture* spark = p->getTexture();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->referenceCount(), 2);  // the cache's and the emitter's
    // Initialising a live emitter again must release its old texture. The count falls from 2 to 1,
    // which leaves the cache as the only holder.
    ASSERT_TRUE(p->initWithFile("fx/other.plist"));
    EXPECT_EQ(p->getTexture()->getPath(), "fx/other.png");
    EXPECT_EQ(spark->referenceCount(), 1);
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndOneLine) {
    // The expect field is a fragment of the log line, so a case passes only if the file is refused
    // for the intended reason and not for some other one.
    struct Case {
        const char* what;
        std::string text;
        const char* expect;
    } cases[] = {
        {"not XML", "<plist><dict><key>duration</key>", "not XML"},
        {"not a plist", "<html/>", "no <plist>"},
        {"top not dict", "<plist><array/></plist>", "not a dict"},
        {"no duration", particles(kRest), "no \"duration\""},
        {"no maxParticles",
         particles(kDuration + "<key>emissionRate</key><real>1</real><key>particleLifespan</key><real>1</real>"
                               "<key>textureFileName</key><string/>"),
         "no \"maxParticles\""},
        {"no textureFileName",
         particles(kDuration + "<key>maxParticles</key><integer>1</integer><key>emissionRate</key><real>1</real>"
                               "<key>particleLifespan</key><real>1</real>"),
         "no \"textureFileName\""},
        {"duration as string", particles("<key>duration</key><string>0.5</string>" + kRest), "not a number"},
        {"texture as number",
         particles(kDuration + "<key>maxParticles</key><integer>1</integer><key>emissionRate</key><real>1</real>"
                               "<key>particleLifespan</key><real>1</real><key>textureFileName</key><real>1</real>"),
         "not a string"},
        {"bad real", particles("<key>duration</key><real>fast</real>" + kRest), "bad <real>"},
        {"negative duration", particles("<key>duration</key><real>-2</real>" + kRest), "out of range"},
        {"fractional maxParticles",
         particles(kDuration + "<key>maxParticles</key><real>1.5</real><key>emissionRate</key><real>1</real>"
                               "<key>particleLifespan</key><real>1</real><key>textureFileName</key><string/>"),
         "out of range"},
        {"key without value", particles(kDuration + kRest + "<key>angle</key>"), "has no value"},
        // Both name the real image beside the file, by a way out of the asset folder.
        {"texture by a parent folder", particles(kDuration + kTextureless + "<key>textureFileName</key><string>../fx/spark.png</string>"),
         "\"textureFileName\" \"../fx/spark.png\" leaves the asset folders"},
        {"texture by an absolute path",
         particles(kDuration + kTextureless + "<key>textureFileName</key><string>" + (dir_ / "fx" / "spark.png").string() + "</string>"),
         "leaves the asset folders"},
    };
    // Every case overwrites the same path, so create() has to read the file anew each time. The
    // capture lives inside the loop to count the lines of one case only.
    for (const auto& c : cases) {
        put("fx/bad.plist", c.text);
        engine::LogCapture cap;
        EXPECT_EQ(ParticleSystem::create("fx/bad.plist"), nullptr) << c.what;
        // This has to be an ASSERT, because the next line reads the first log line and would go
        // past the end of an empty list.
        ASSERT_EQ(cap.lines().size(), 1u) << c.what;
        EXPECT_NE(cap.lines()[0].find(c.expect), std::string::npos) << c.what << ": " << cap.lines()[0];
    }
    engine::LogCapture cap;
    EXPECT_EQ(ParticleSystem::create("fx/none.plist"), nullptr);
    EXPECT_EQ(cap.lines().size(), 1u);
}

TEST_F(ParticleSystemTest, MissingTextureIsNoError) {
    // The named image does not exist. The emitter is still created, with a null texture and
    // without any log line, unlike a missing textureFileName key, which is an error.
    put("fx/bare.plist", particles(kDuration +
                                   "<key>maxParticles</key><integer>1</integer><key>emissionRate</key><real>1</real>"
                                   "<key>particleLifespan</key><real>1</real>"
                                   "<key>textureFileName</key><string>gone.png</string>"));
    engine::LogCapture cap;
    ParticleSystem* p = ParticleSystem::create("fx/bare.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture(), nullptr);
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(ParticleSystemTest, AutoRemoveAfterExactlyItsDuration) {
    engine::Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("fx/spark.plist");
    p->setAutoRemoveOnFinish(true);
    p->setPosition(-10, 0);
    scene->addChild(p, 2, 2);
    // A weak reference does not keep the emitter alive, so it can show that removal from the scene
    // also destroys it.
    engine::WeakRef<ParticleSystem> weak(p);
    // After 29 frames 29/60 = 0.483 s have passed, still short of 0.5 s. The weak reference is
    // checked first because the lines after it use the object.
    for (int f = 1; f <= 29; ++f) {
        frame();
        ASSERT_FALSE(weak.expired()) << "frame " << f;
        ASSERT_TRUE(weak->isActive()) << "frame " << f;
        ASSERT_EQ(scene->getChildByTag(2), p) << "frame " << f;
    }
    // Removal must come on this very frame, so the summed steps of 1/60 may not fall short of 0.5
    // through rounding.
    frame();  // frame 30: 0.5 s
    EXPECT_EQ(scene->getChildByTag(2), nullptr);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveItStaysInactiveAndCanRestart) {
    engine::Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("fx/spark.plist");
    // The setter overrides the 0.5 s from the file. 14 frames make 0.233 s, so the emitter is
    // still active then.
    p->setDuration(0.25f);
    scene->addChild(p);
    for (int f = 1; f <= 14; ++f) frame();
    EXPECT_TRUE(p->isActive());
    frame();  // 15 frames: 0.25 s
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), scene);
    // A restart sets the elapsed time back to zero, so the full 15 frames are needed again.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    for (int f = 1; f <= 14; ++f) frame();
    EXPECT_TRUE(p->isActive());
    frame();
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleSystemTest, EndlessRunsUntilStopped) {
    engine::Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("fx/endless.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getDuration(), ParticleSystem::kDurationInfinity);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    // 600 frames are 10 s, and even with automatic removal switched on an endless emitter must
    // stay.
    for (int f = 0; f < 600; ++f) frame();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParent(), scene);
    // The scene drops its reference on removal, so this one keeps the emitter alive for the checks
    // that follow.
    engine::RefPtr<ParticleSystem> keep(p);
    // Stopping makes the emitter inactive at once but does not touch the scene tree; the parent
    // changes only when the next frame runs.
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), scene);
    frame();  // leaves on its next tick
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_FALSE(p->isRunning());
}

TEST_F(ParticleSystemTest, TimeScaleAndPauseApply) {
    engine::Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("fx/spark.plist");
    scene->addChild(p);
    // Each frame now counts as 1/30 s, so 14 frames give 0.467 s and 15 give 0.5 s.
    engine::Director::instance().getScheduler().setTimeScale(2.0f);
    for (int f = 1; f <= 14; ++f) frame();
    EXPECT_TRUE(p->isActive());
    frame();  // 15 frames at double speed: 0.5 s
    EXPECT_FALSE(p->isActive());

    p->resetSystem();
    // A paused emitter gets no time at all: after 100 frames its elapsed time is still exactly
    // zero and it remains active.
    p->pause();
    for (int f = 0; f < 100; ++f) frame();
    EXPECT_TRUE(p->isActive());
    EXPECT_DOUBLE_EQ(p->getElapsed(), 0.0);
}

} // namespace
