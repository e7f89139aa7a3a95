/*
 * Writes sheets and images into a temporary asset folder, loads them through the sprite frame
 * cache, and checks what is registered, refused, replaced, removed or purged. The text helpers
 * paste their arguments together unchecked, so a case can spoil one piece of an otherwise good
 * sheet. Loading is all or nothing: a refused sheet logs one line and leaves no frame behind.
 * Frames hold textures that also live in the texture cache, and both caches outlast a test, so the
 * fixture empties them and restores the asset root each time.
 */
#include "engine/resource/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// The metadata goes beside the "frames" dict, not inside it. Left out, the sheet names no texture,
// and the loader has to derive one from the sheet's own name. The arguments are inserted without
// escaping, so they must already be valid XML where the case wants a readable sheet.
std::string sheet(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>\n";
}

// Writes all the keys a frame can have in these tests. The rectangle, offset and size are pasted
// as given, which lets the refusal cases pass malformed notation through the same helper.
std::string frame(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                  const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>";
}

std::string meta(const std::string& texture) {
    return "<key>metadata</key><dict><key>textureFileName</key><string>" + texture + "</string></dict>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("sheets");
        fs::create_directories(dir_ / "art");
        engine::FileUtils::instance().setAssetRoot(dir_.string());
        // Four bytes for each of 128 x 64 pixels, 32768 in all, and 128 * 4 = 512 bytes to a row.
        // The frame bounds in the sheets below are measured against this size.
        std::vector<uint8_t> px(128 * 64 * 4, 255);
        ASSERT_TRUE(stbi_write_png((dir_ / "art" / "atlas.png").string().c_str(), 128, 64, 4, px.data(), 128 * 4));
        ASSERT_TRUE(stbi_write_png((dir_ / "art" / "plain.png").string().c_str(), 128, 64, 4, px.data(), 128 * 4));
    }
    void TearDown() override {
        // The caches are singletons. An entry left here would be found by the next test under the
        // same relative name, such as art/atlas.png, though its folder is a new one.
        cache().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::Director::instance().reset();
        engine::FileUtils::instance().setAssetRoot("assets");
        fs::remove_all(dir_);
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test loads it. The folder must exist already; a failed open is not reported here.
    void put(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel, std::ios::binary) << text; }
    fs::path dir_;
};

TEST_F(SpriteFrameCacheTest, GoodSheetRegistersEveryFrame) {
    put("art/hero.plist", sheet(frame("run_01.png", "{{2,2},{40,30}}", "{1,-2}", false, "{44,36}") +
                                    frame("jump.png", "{{50, 4}, {20, 60}}", "{0,0}", true, "{60,20}"),
                                meta("atlas.png")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/hero.plist"));
    EXPECT_TRUE(cache().isLoaded("art/hero.plist"));
    EXPECT_EQ(cache().size(), 2u);

    SpriteFrame* run = cache().getSpriteFrameByName("run_01.png");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getRect(), Rect(2, 2, 40, 30));
    EXPECT_EQ(run->getOffset(), Vec2(1, -2));
    EXPECT_FALSE(run->isRotated());
    EXPECT_EQ(run->getOriginalSize(), Size(44, 36));
    // The texture is found beside the sheet.
    ASSERT_NE(run->getTexture(), nullptr);
    // The sheet says only "atlas.png"; the folder "art/" comes from the sheet's own path.
    EXPECT_EQ(run->getTexture()->getPath(), "art/atlas.png");
    EXPECT_EQ(run->getTexture()->getPixelsWide(), 128);

    SpriteFrame* jump = cache().getSpriteFrameByName("jump.png");
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->isRotated());
    // The rectangle is reported as the sheet writes it, 20 by 60, with no swap of width and height
    // for the rotated frame.
    EXPECT_EQ(jump->getRect(), Rect(50, 4, 20, 60));
    EXPECT_EQ(jump->getOriginalSize(), Size(60, 20));
    EXPECT_EQ(cache().getSpriteFrameByName("nope.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, OptionalKeysTakeTheirDefaultsAndTextureFollowsTheSheetName) {
    // The frame has no offset, rotated or sourceSize key and the sheet has no metadata. The
    // original size then comes from the rectangle, 10 by 12, and the texture name from
    // art/plain.plist with its extension changed to png.
    put("art/plain.plist", sheet("<key>a</key><dict><key>frame</key><string>{{0,0},{10,12}}</string></dict>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/plain.plist"));
    SpriteFrame* a = cache().getSpriteFrameByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getOffset(), Vec2(0, 0));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(a->getOriginalSize(), Size(10, 12));
    EXPECT_EQ(a->getTexture()->getPath(), "art/plain.png");
}

TEST_F(SpriteFrameCacheTest, BadSheetsAreRefusedWithOneLineAndNothingRegistered) {
    // Put ahead of the broken frame "b" in the cases below, so a loader that registered frames
    // while reading would leave "good.png" behind.
    const std::string good = frame("good.png", "{{0,0},{10,10}}", "{0,0}", false, "{10,10}");
    // The two bounds cases follow from the 128 x 64 image. The plain one ends at x = 100 + 40 =
    // 140, past 128. The rotated one is 70 by 10 and would fit as written, but rotated it covers
    // 10 by 70 pixels, and 70 is past the height of 64.
    struct Case {
        const char* what;
        std::string text;
        const char* expect;  // part of the log line
    } cases[] = {
        {"not XML", "<plist><dict><key>frames</key>", "not XML"},
        {"no plist", "<dict/>", "no <plist>"},
        {"top is array", "<plist><array/></plist>", "not a dict"},
        {"no frames", "<plist><dict>" + meta("atlas.png") + "</dict></plist>", "no \"frames\""},
        {"frames is string", "<plist><dict><key>frames</key><string>x</string></dict></plist>", "\"frames\" is not"},
        {"frame missing", sheet(good + "<key>b</key><dict><key>offset</key><string>{0,0}</string></dict>", meta("atlas.png")),
         "has no \"frame\""},
        {"bad rect", sheet(good + frame("b", "{{0,0},{10}}", "{0,0}", false, "{1,1}"), meta("atlas.png")), "bad rectangle"},
        {"rect not numbers", sheet(good + frame("b", "{{a,0},{10,10}}", "{0,0}", false, "{1,1}"), meta("atlas.png")),
         "bad rectangle"},
        {"negative size", sheet(good + frame("b", "{{0,0},{-10,10}}", "{0,0}", false, "{1,1}"), meta("atlas.png")),
         "bad rectangle"},
        {"bad offset", sheet(good + frame("b", "{{0,0},{10,10}}", "0,0", false, "{1,1}"), meta("atlas.png")), "bad offset"},
        {"rotated as string",
         sheet(good + "<key>b</key><dict><key>frame</key><string>{{0,0},{1,1}}</string><key>rotated</key>"
                      "<string>yes</string></dict>",
               meta("atlas.png")),
         "rotated"},
        {"frame rect is integer",
         sheet(good + "<key>b</key><dict><key>frame</key><integer>3</integer></dict>", meta("atlas.png")),
         "bad rectangle"},
        {"outside texture", sheet(good + frame("b", "{{100,0},{40,10}}", "{0,0}", false, "{40,10}"), meta("atlas.png")),
         "outside"},
        {"rotated outside texture",
         sheet(good + frame("b", "{{0,0},{70,10}}", "{0,0}", true, "{70,10}"), meta("atlas.png")), "outside"},
        {"texture missing", sheet(good, meta("gone.png")), "texture not found"},
        {"metadata not dict", sheet(good, "<key>metadata</key><string>x</string>"), "\"metadata\" is not"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same path, so a refusal must not leave the sheet marked as
        // loaded, or the following text would not be judged on its own.
        put("art/bad.plist", c.text);
        // Made anew for each case, after the file is written, so the single line counted below
        // belongs to this load alone.
        engine::LogCapture cap;
        EXPECT_FALSE(cache().addSpriteFramesWithFile("art/bad.plist")) << c.what;
        ASSERT_EQ(cap.lines().size(), 1u) << c.what;
        EXPECT_NE(cap.lines()[0].find(c.expect), std::string::npos) << c.what << ": " << cap.lines()[0];
        EXPECT_FALSE(cache().isLoaded("art/bad.plist")) << c.what;
        EXPECT_EQ(cache().getSpriteFrameByName("good.png"), nullptr) << c.what;
        EXPECT_EQ(cache().size(), 0u) << c.what;
    }
    engine::LogCapture cap;
    EXPECT_FALSE(cache().addSpriteFramesWithFile("art/missing.plist"));
    EXPECT_EQ(cap.lines().size(), 1u);
    // bad.plist still holds the last case, a good frame with a string for its metadata. Passing an
    // explicit null texture must not get it accepted. The capture spans both calls, so the count
    // goes from 1 to 2.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("art/bad.plist", nullptr));
    EXPECT_EQ(cap.lines().size(), 2u);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesStillHeldAlive) {
    put("art/one.plist", sheet(frame("a", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}") +
                                   frame("b", "{{8,0},{8,8}}", "{0,0}", false, "{8,8}"),
                               meta("atlas.png")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/one.plist"));
    engine::RefPtr<SpriteFrame> held(cache().getSpriteFrameByName("a"));
    cache().removeSpriteFramesFromFile("art/one.plist");
    EXPECT_FALSE(cache().isLoaded("art/one.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("a"), nullptr);
    // A count of 1 is the reference in held, so the cache has given up every reference of its own,
    // both for the name and for the sheet.
    EXPECT_EQ(held->referenceCount(), 1);
    // The frame in turn keeps its texture usable after the sheet is gone.
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 128);
}

TEST_F(SpriteFrameCacheTest, PurgeDropsOnlySheetsNothingUses) {
    put("art/one.plist", sheet(frame("a", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), meta("atlas.png")));
    put("art/two.plist", sheet(frame("b", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), meta("plain.png")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/one.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/two.plist"));
    // This one outside reference is what makes the first sheet count as used. Nothing but the
    // cache refers to frame "b".
    engine::RefPtr<SpriteFrame> held(cache().getSpriteFrameByName("a"));
    // The one call has to clear both caches. The frame cache must let go of "b" before unused
    // textures are looked for, since that frame would otherwise still be holding plain.png.
    engine::Director::instance().purgeCachedData();
    EXPECT_TRUE(cache().isLoaded("art/one.plist"));
    EXPECT_FALSE(cache().isLoaded("art/two.plist"));
    // The unused sheet's texture went with it; the used one stays.
    EXPECT_NE(engine::TextureCache::instance().getTextureForKey("art/atlas.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().getTextureForKey("art/plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, LaterSheetReplacesAFrameOfTheSameName) {
    put("art/one.plist", sheet(frame("a", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), meta("atlas.png")));
    put("art/two.plist", sheet(frame("a", "{{4,4},{16,16}}", "{0,0}", false, "{16,16}"), meta("atlas.png")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/one.plist"));
    // The second load is accepted although the name "a" is taken, and from then on the name
    // belongs to the later sheet.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/two.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("a")->getRect(), Rect(4, 4, 16, 16));
    // Removing the first sheet no longer takes the frame away.
    cache().removeSpriteFramesFromFile("art/one.plist");
    // Removing a sheet may take away only the names that are still its own. Erasing by name alone
    // would drop the second sheet's frame here.
    ASSERT_NE(cache().getSpriteFrameByName("a"), nullptr);
    cache().removeSpriteFramesFromFile("art/two.plist");
    EXPECT_EQ(cache().getSpriteFrameByName("a"), nullptr);
}

TEST_F(SpriteFrameCacheTest, WithAGivenTexture) {
    // No gone.png exists, so this load can succeed only if the texture passed in is used in place
    // of the one the metadata names.
    put("art/one.plist", sheet(frame("a", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), meta("gone.png")));
    // A plain pointer is enough, as the texture cache holds the texture until TearDown.
    engine::Texture* tex = engine::TextureCache::instance().addImage("art/plain.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("art/one.plist", tex));
    EXPECT_EQ(cache().getSpriteFrameByName("a")->getTexture(), tex);
}

} // namespace

TEST_F(SpriteFrameCacheTest, TextureNamesLeavingTheAssetFoldersAreRefused) {
    // Each names an image that exists, but by a way out of the asset folders.
    fs::create_directories(dir_ / "outside");
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    ASSERT_TRUE(stbi_write_png((dir_ / "outside" / "o.png").string().c_str(), 16, 16, 4, px.data(), 16 * 4));
    const std::string good = frame("f.png", "{{0,0},{10,10}}", "{0,0}", false, "{10,10}");
    // One absolute path, two that begin by going up, and one that climbs in the middle. The last
    // goes up from art past the asset root and comes back down through the temporary folder's own
    // name, so a check of the first characters alone would miss it.
    const std::string names[] = {(dir_ / "art" / "atlas.png").string(), "../art/atlas.png", "../outside/o.png",
                                 "art/../../" + dir_.filename().string() + "/art/atlas.png"};
    for (const std::string& name : names) {
        put("art/away.plist", sheet(good, meta(name)));
        engine::LogCapture capture;
        EXPECT_FALSE(cache().addSpriteFramesWithFile("art/away.plist")) << name;
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        // The whole line is compared, and it quotes the name as the sheet wrote it, not a resolved
        // path.
        EXPECT_EQ(capture.lines()[0], "SpriteFrameCache: bad sheet art/away.plist: \"textureFileName\" \"" + name +
                                          "\" leaves the asset folders");
        EXPECT_FALSE(cache().isLoaded("art/away.plist"));
        EXPECT_EQ(cache().getSpriteFrameByName("f.png"), nullptr);
        // Still empty, so the name was turned down before its image could enter the texture cache.
        EXPECT_EQ(engine::TextureCache::instance().size(), 0u) << name;
    }
}
