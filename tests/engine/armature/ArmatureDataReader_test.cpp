/*
 * Feeds JSON texts to ArmatureDataReader::parse and checks the ArmatureData it fills or the error
 * text it gives. The accepted texts cover field values, lookups by name, and the fallback from a
 * per-movement box or display to the bone's own. The refused texts check two promises at once: the
 * message says where and why the text is wrong, and the output object keeps its old content. The
 * last tests do this at large sizes, with 40,000 movements and with up to a million nested
 * brackets, where a slow lookup or a recursive parser would show.
 */
#include "engine/armature/ArmatureDataReader.h"

#include "ArmatureTestSupport.h"

#include <gtest/gtest.h>

using engine::ArmatureData;
using engine::ArmatureDataReader;
using engine::Rect;

// The expected values are written out by hand, so a change to kTesterJson must be followed here.
TEST(ArmatureDataReader, ReadsEveryField) {
    ArmatureData d;
    std::string error;
    ASSERT_TRUE(ArmatureDataReader::parse(armaturetest::kTesterJson, d, error)) << error;
    EXPECT_EQ(d.name, "Tester");
    EXPECT_EQ(d.frameRate, 60);
    // Sizes are asserted before elements are indexed: ASSERT_EQ leaves the test at once, while
    // EXPECT_EQ would go on and read past the end of the vector.
    ASSERT_EQ(d.movements.size(), 3u);
    EXPECT_EQ(d.movements[0].name, "walk");
    EXPECT_EQ(d.movements[0].length, 30);
    EXPECT_TRUE(d.movements[0].loop);
    // Events come sorted by frame whatever their order in the file.
    ASSERT_EQ(d.movements[0].events.size(), 2u);
    EXPECT_EQ(d.movements[0].events[0].frame, 0);
    EXPECT_EQ(d.movements[0].events[0].name, "foot");
    EXPECT_EQ(d.movements[0].events[0].bone, "body");
    EXPECT_EQ(d.movements[0].events[1].frame, 10);
    EXPECT_EQ(d.movements[0].events[1].name, "hit");
    EXPECT_FALSE(d.movements[1].loop);
    // The idle movement has no "events" key at all; a missing list is read as an empty one and is
    // not an error.
    EXPECT_TRUE(d.movements[2].events.empty());
    EXPECT_EQ(d.movementIndex("idle"), 2);
    EXPECT_EQ(d.movementIndex("nope"), -1);

    ASSERT_EQ(d.bones.size(), 2u);
    const auto& arm = d.bones[1];
    EXPECT_EQ(arm.name, "arm");
    EXPECT_EQ(arm.box, Rect(10, 40, 40, 20));
    // The arm overrides only jump, so asking for walk falls back to its default box and display.
    EXPECT_EQ(arm.boxFor("walk"), Rect(10, 40, 40, 20));
    EXPECT_EQ(arm.boxFor("jump"), Rect(20, 80, 40, 20));
    EXPECT_EQ(arm.displayFor("walk"), "t_arm.png");
    EXPECT_EQ(arm.displayFor("jump"), "t_arm_up.png");
    EXPECT_EQ(d.boneIndex("body"), 0);
}

TEST(ArmatureDataReader, PerMovementBoxWithoutDisplayKeepsTheDefaultDisplay) {
    // The override for m gives a box but no display. The negative, fractional x is accepted; only
    // width and height must not be negative.
    const char* json = R"({"name":"A","frameRate":24.5,"movements":[{"name":"m","length":4,"loop":false}],
        "bones":[{"name":"b","display":"d.png","box":[-1.5,2,3,4],"byMovement":{"m":{"box":[0,0,8,9]}}}]})";
    ArmatureData d;
    std::string error;
    ASSERT_TRUE(ArmatureDataReader::parse(json, d, error)) << error;
    // The rate may be fractional, so it must not pass through an integer on its way.
    EXPECT_DOUBLE_EQ(d.frameRate, 24.5);
    EXPECT_EQ(d.bones[0].box, Rect(-1.5f, 2, 3, 4));
    EXPECT_EQ(d.bones[0].boxFor("m"), Rect(0, 0, 8, 9));
    EXPECT_EQ(d.bones[0].displayFor("m"), "d.png");
}

TEST(ArmatureDataReader, RefusesBadDescriptionsWithTheirReason) {
    // Each case breaks one thing of a valid minimal description.
    const std::string movement = R"({"name":"m","length":4,"loop":false})";
    const std::string bone = R"({"name":"b","display":"d.png","box":[0,0,1,1]})";
    // Joins the parts into one description. The head is the inside of the top-level object,
    // without braces or a trailing comma, and an empty movements or bones string gives an empty
    // array. Cases that lack a whole array, or give it the wrong type, are put together by hand
    // instead.
    auto doc = [&](const std::string& head, const std::string& movements, const std::string& bones) {
        return "{" + head + R"(,"movements":[)" + movements + R"(],"bones":[)" + bones + "]}";
    };
    const std::string head = R"("name":"A","frameRate":30)";
    // The reason is only a part of the expected message, so a case can leave out the prefix or
    // ending that does not matter to it.
    struct Case {
        std::string text;
        std::string reason;
    };
    // A case usually replaces one argument of doc and keeps the rest valid, so that no other check
    // can answer first. Range limits follow from the valid parts: with length 4 the event frames
    // run from 0 to 3, so 4 and -1 are both refused. An event's bone can be checked only once the
    // bones are known, and they come later in the text.
    const Case cases[] = {
        {"{\"name\": \"A\",", "broken JSON at offset"},
        {"[1, 2]", "top level: expected an object"},
        {doc(R"("frameRate":30)", movement, bone), "top level: missing \"name\""},
        {doc(R"("name":7,"frameRate":30)", movement, bone), "top level.name: expected a string"},
        {doc(R"("name":"","frameRate":30)", movement, bone), "top level.name: must not be empty"},
        {doc(R"("name":"A")", movement, bone), "missing \"frameRate\""},
        {doc(R"("name":"A","frameRate":0)", movement, bone), "frameRate: expected a number above 0"},
        {doc(R"("name":"A","frameRate":"60")", movement, bone), "frameRate: expected a number above 0"},
        {"{" + head + R"(,"bones":[)" + bone + "]}", "missing \"movements\""},
        {doc(head, "", bone), "movements: expected a non-empty array"},
        {"{" + head + R"(,"movements":[)" + movement + R"(],"bones":{}})", "bones: expected a non-empty array"},
        {doc(head, movement, ""), "bones: expected a non-empty array"},
        {doc(head, "5", bone), "movements[0]: expected an object"},
        {doc(head, R"({"length":4,"loop":false})", bone), "movements[0]: missing \"name\""},
        {doc(head, R"({"name":"m","loop":false})", bone), "movements[0]: missing \"length\""},
        {doc(head, R"({"name":"m","length":0,"loop":false})", bone), "movements[0].length: expected a whole number >= 1"},
        {doc(head, R"({"name":"m","length":2.5,"loop":false})", bone), "movements[0].length: expected a whole number"},
        {doc(head, R"({"name":"m","length":4})", bone), "movements[0]: missing \"loop\""},
        {doc(head, R"({"name":"m","length":4,"loop":"yes"})", bone), "movements[0].loop: expected true or false"},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":{}})", bone), "movements[0].events: expected an array"},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"name":"e","bone":"b"}]})", bone),
         "movements[0].events[0]: missing \"frame\""},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"frame":4,"name":"e","bone":"b"}]})", bone),
         "movements[0].events[0].frame: expected a whole number from 0 to 3"},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"frame":-1,"name":"e","bone":"b"}]})", bone),
         "events[0].frame"},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"frame":1,"bone":"b"}]})", bone),
         "movements[0].events[0]: missing \"name\""},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"frame":1,"name":"e"}]})", bone),
         "movements[0].events[0]: missing \"bone\""},
        {doc(head, R"({"name":"m","length":4,"loop":false,"events":[{"frame":1,"name":"e","bone":"x"}]})", bone),
         "movement \"m\": event \"e\" names no bone \"x\""},
        {doc(head, movement + "," + movement, bone), "movements[1]: movement \"m\" appears twice"},
        {doc(head, movement, bone + "," + bone), "bones[1]: bone \"b\" appears twice"},
        {doc(head, movement, R"({"name":"b","box":[0,0,1,1]})"), "bones[0]: missing \"display\""},
        {doc(head, movement, R"({"name":"b","display":"d.png"})"), "bones[0]: missing \"box\""},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,1]})"), "bones[0].box: expected [x, y, width, height]"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":{"x":0}})"), "bones[0].box: expected [x, y, width, height]"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,"0",1,1]})"), "bones[0].box: expected [x, y, width, height] of numbers"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,-1,1]})"), "bones[0].box: width and height must not be negative"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,1,1],"byMovement":[]})"), "bones[0].byMovement: expected an object"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,1,1],"byMovement":{"m":{}}})"),
         "bones[0].byMovement.m: needs \"box\" or \"display\""},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,1,1],"byMovement":{"m":{"box":[1]}}})"),
         "bones[0].byMovement.m.box: expected"},
        {doc(head, movement, R"({"name":"b","display":"d.png","box":[0,0,1,1],"byMovement":{"z":{"box":[0,0,1,1]}}})"),
         "bones[0].byMovement: no movement \"z\""},
    };
    for (const Case& c : cases) {
        // Each case gets a new, marked object. If parse wrote to it before the whole text had
        // passed, the caller would be left with a half-read armature.
        ArmatureData d;
        d.name = "untouched";
        std::string error;
        EXPECT_FALSE(ArmatureDataReader::parse(c.text, d, error)) << c.text;
        // The text is printed with the error because the cases share this line, and its number
        // alone would not tell which one failed.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "text: " << c.text << "\nerror: " << error;
        EXPECT_EQ(d.name, "untouched") << c.text;
    }
}

namespace {

// 40,000 movements "m0".."m39999", each with an event on bone "b<i % 100>",
// and 100 bones, each with a per-movement display in a spread of movements.
std::string manyMovements(const std::string& extraMovement = "", const std::string& extraBone = "") {
    // Extra entries are pasted in right after the last generated one, so a non-empty argument has
    // to begin with a comma.
    std::string text = R"({"name": "Big", "frameRate": 30, "movements": [)";
    for (int i = 0; i < 40000; ++i) {
        if (i) text += ",";
        text += R"({"name": "m)" + std::to_string(i) + R"(", "length": 2, "loop": false, "events": [{"frame": 1, "name": "e", "bone": "b)" +
                std::to_string(i % 100) + R"("}]})";
    }
    text += extraMovement + R"(], "bones": [)";
    for (int i = 0; i < 100; ++i) {
        if (i) text += ",";
        // Bone i overrides movement i * 397: b0 names m0, b1 names m397 and b99 names m39303. The
        // largest is still below 40,000, so each name exists; more bones or a larger factor could
        // break that.
        text += R"({"name": "b)" + std::to_string(i) + R"(", "display": "d.png", "box": [0, 0, 1, 1], "byMovement": {"m)" +
                std::to_string(i * 397) + R"(": {"display": "x.png"}}})";
    }
    return text + extraBone + "]}";
}

} // namespace

// Comparing each movement name with those before it would take about 800 million comparisons
// (40,000 * 39,999 / 2). No time limit is asserted, so such a check would show only as a very slow
// test.
TEST(ArmatureDataReader, FortyThousandMovementsAreReadAndCheckedByName) {
    ArmatureData d;
    std::string error;
    ASSERT_TRUE(ArmatureDataReader::parse(manyMovements(), d, error)) << error;
    ASSERT_EQ(d.movements.size(), 40000u);
    ASSERT_EQ(d.bones.size(), 100u);
    EXPECT_EQ(d.movements[39999].name, "m39999");
    // 39999 % 100 is 99, the last bone.
    EXPECT_EQ(d.movements[39999].events[0].bone, "b99");
    EXPECT_EQ(d.bones[99].displayFor("m39303"), "x.png");
    // Only b0 overrides m0, so b99 answers with its default.
    EXPECT_EQ(d.bones[99].displayFor("m0"), "d.png");

    // The checks still find what is wrong, at the end of a long list.
    struct Case {
        std::string extraMovement;
        std::string extraBone;
        std::string error;
    } cases[] = {
        {R"(,{"name": "m17", "length": 1, "loop": true})", "", R"(movements[40000]: movement "m17" appears twice)"},
        {"", R"(,{"name": "b42", "display": "d.png", "box": [0, 0, 1, 1]})", R"(bones[100]: bone "b42" appears twice)"},
        {"", R"(,{"name": "c", "display": "d.png", "box": [0, 0, 1, 1], "byMovement": {"m40000": {"display": "x.png"}}})",
         R"(bones[100].byMovement: no movement "m40000")"},
        {R"(,{"name": "last", "length": 3, "loop": true, "events": [{"frame": 2, "name": "e", "bone": "nobody"}]})", "",
         R"(movement "last": event "e" names no bone "nobody")"},
    };
    // Each case adds one entry behind the generated ones, at index 40000 or 100, and m40000 is the
    // first name that does not exist. In the last case frame 2 fits length 3, which leaves the
    // bone name as the only thing wrong.
    for (const Case& c : cases) {
        ArmatureData out;
        out.name = "untouched";
        std::string why;
        EXPECT_FALSE(ArmatureDataReader::parse(manyMovements(c.extraMovement, c.extraBone), out, why)) << c.error;
        EXPECT_EQ(why, c.error);
        EXPECT_EQ(out.name, "untouched");
    }
}

TEST(ArmatureDataReader, HostileNestingIsRefusedOrSkippedWithoutStackOverflow) {
    std::string deepObjects = R"({"name": "Deep", "frameRate": 30, "junk": )";
    // Wraps 100,000 objects around a single 0. A parser that calls itself for each level would
    // need at least one stack frame per object here.
    for (int i = 0; i < 100000; ++i) deepObjects += R"({"a": )";
    deepObjects += '0';
    deepObjects.append(100000, '}');
    deepObjects += ',';
    // The required arrays follow the deep value of an unknown key, so skipping it has to end at
    // exactly the right brace for them to be found.
    deepObjects += R"("movements": [{"name": "m", "length": 1, "loop": true}],
                      "bones": [{"name": "b", "display": "d.png", "box": [0, 0, 1, 1]}]})";
    ArmatureData d;
    std::string error;
    EXPECT_TRUE(ArmatureDataReader::parse(deepObjects, d, error)) << error;
    EXPECT_EQ(d.name, "Deep");

    // The text ends after a million opening brackets, and offset 1000000 shows that the reader
    // went through them all before it gave up. Calling rfind with position 0 tests that the
    // message starts with this text; the detail after it is left open.
    EXPECT_FALSE(ArmatureDataReader::parse(std::string(1000000, '['), d, error));
    EXPECT_EQ(error.rfind("broken JSON at offset 1000000: ", 0), 0u) << error;
    // This text is well-formed JSON, so the complaint is about the type of the top level and not
    // about the depth.
    EXPECT_FALSE(ArmatureDataReader::parse(std::string(100000, '[') + std::string(100000, ']'), d, error));
    EXPECT_EQ(error, "top level: expected an object");
}
