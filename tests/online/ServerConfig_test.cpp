/*
 * Checks how the server addresses are read from server.json, validated and built into URLs. The
 * fixture points the asset root and the writable folder at two temporary folders; a test writes
 * the file into one or both, calls reload and compares the getters or the finished URL. The
 * configuration is a singleton, so TearDown puts its defaults back. Bad input is expected to have
 * one outcome throughout: a false result, one log line and the defaults in place.
 */
#include "online/ServerConfig.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class ServerConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by the tests of this process; together with the process id it gives each test a
        // folder of its own, even when several runs go on at once.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("serverconfig-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "save");
        engine::FileUtils& files = engine::FileUtils::instance();
        // The asset root and search paths belong to the whole process, so they are remembered here
        // and put back in TearDown.
        oldAssets_ = files.getAssetRoot();
        oldSearch_ = files.getSearchPaths();
        files.setAssetRoot((root_ / "assets").string());
        // Emptied so that a server.json in some other search path can't be picked up in place of
        // the test's own.
        files.setSearchPaths({});
        files.setWritablePath((root_ / "save").string());
        // The first use loads the file by itself; get that done before the files exist.
        ServerConfig::getInstance();
    }

    void TearDown() override {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetRoot(oldAssets_);
        files.setSearchPaths(oldSearch_);
        ServerConfig::getInstance().resetToDefaults();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Both helpers write the same file name, so only the folder tells the asset file from the
    // writable one.
    void writeAsset(const std::string& text) { write(root_ / "assets" / "server.json", text); }
    void writeWritable(const std::string& text) { write(root_ / "save" / "server.json", text); }
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // Looks at all three servers, not only the one a test touched, so a value left over from a
    // half-applied file is noticed.
    static void expectDefaults(const ServerConfig& config) {
        for (ServerConfig::Server s : {ServerConfig::Game, ServerConfig::Statistics, ServerConfig::Configuration}) {
            EXPECT_EQ(config.getHost(s), "127.0.0.1");
            EXPECT_EQ(config.getScheme(s), "http");
        }
        EXPECT_EQ(config.getPort(ServerConfig::Game), 8080);
        EXPECT_EQ(config.getPort(ServerConfig::Statistics), 8081);
        EXPECT_EQ(config.getPort(ServerConfig::Configuration), 8090);
    }

    std::filesystem::path root_;
    std::string oldAssets_;
    std::vector<std::string> oldSearch_;
};

TEST_F(ServerConfigTest, WithoutAFileTheServersAreOnThisMachine) {
    // Starts listening before the reload: a missing file is no error, so the result is true and
    // nothing is logged.
    engine::LogCapture capture;
    ServerConfig& config = ServerConfig::getInstance();
    EXPECT_TRUE(config.reload());
    expectDefaults(config);
    EXPECT_TRUE(capture.lines().empty());
    // The path is appended as it stands, with its closing question mark, so callers can add their
    // query to it.
    EXPECT_EQ(config.url(ServerConfig::Configuration, "/GameARGV/ARGV?"), "http://127.0.0.1:8090/GameARGV/ARGV?");
}

TEST_F(ServerConfigTest, AssetFileIsRead) {
    // Leaves gaps on purpose: statistics has a port but no host and configuration is missing, and
    // whatever is not given must keep its default.
    writeAsset(R"({"game":{"host":"game.example.net","port":80},"statistics":{"port":9000}})");
    ServerConfig& config = ServerConfig::getInstance();
    EXPECT_TRUE(config.reload());
    EXPECT_EQ(config.getHost(ServerConfig::Game), "game.example.net");
    // Port 80 is the default HTTP port: no ":80" in the URL.
    EXPECT_EQ(config.url(ServerConfig::Game, "/Mirvash/Utils/GetDate"),
              "http://game.example.net/Mirvash/Utils/GetDate");
    EXPECT_EQ(config.getHost(ServerConfig::Statistics), "127.0.0.1");
    EXPECT_EQ(config.getPort(ServerConfig::Statistics), 9000);
    EXPECT_EQ(config.getPort(ServerConfig::Configuration), 8090);
}

TEST_F(ServerConfigTest, WritableFileWinsOverTheAssetFile) {
    writeAsset(R"({"game":{"host":"asset.example.net","port":81},"configuration":{"port":7000}})");
    // Has no configuration section, so the asset file's 7000 would show up if the two files were
    // combined.
    writeWritable(R"({"game":{"host":"10.0.0.2","port":8888}})");
    ServerConfig& config = ServerConfig::getInstance();
    EXPECT_TRUE(config.reload());
    EXPECT_EQ(config.url(ServerConfig::Game, "/x"), "http://10.0.0.2:8888/x");
    // The asset file is not merged in.
    EXPECT_EQ(config.getPort(ServerConfig::Configuration), 8090);
}

TEST_F(ServerConfigTest, BrokenFileGivesOneLineAndTheDefaults) {
    // A file counts as a whole. In the row with statistics port 9000 the negative configuration
    // port spoils everything, and statistics must be back at 8081. Ports 0 and 65536 lie just
    // outside the range of 1 to 65535.
    const char* const broken[] = {
        R"({"game":{"host":"a.example.net","port":81})",           // cut short
        R"([1,2])",                                                // not an object
        R"({"game":"a.example.net"})",                             // section not an object
        R"({"game":{"host":"a.example.net","port":"81"}})",        // port as text
        R"({"game":{"host":"a.example.net","port":0}})",           // port out of range
        R"({"game":{"host":"a.example.net","port":65536}})",       // port out of range
        R"({"game":{"host":5}})",                                  // host not text
        R"({"game":{"host":"evil.example.net/steal?x="}})",        // host with a path
        R"({"game":{"host":"user@evil.example.net"}})",            // host with a user
        R"({"game":{"host":""}})",                                 // empty host
        R"({"statistics":{"port":9000},"configuration":{"port":-1}})", // a good part does not survive a bad one
        R"({"game":{"scheme":"ftp"}})",                            // not a web scheme
        R"({"game":{"scheme":"HTTPS"}})",                          // schemes are written in lower case
        R"({"game":{"scheme":"https://evil.example.net/"}})",      // a scheme with more in it
        R"({"game":{"scheme":1}})",                                // scheme not text
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // The asset file is good, but the writable one decides.
        writeAsset(R"({"game":{"host":"asset.example.net"}})");
        writeWritable(text);
        // A new capture for each text, so the count of one line holds for this reload alone.
        engine::LogCapture capture;
        ServerConfig& config = ServerConfig::getInstance();
        EXPECT_FALSE(config.reload());
        ASSERT_EQ(capture.lines().size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(capture.lines()[0].rfind("ServerConfig: ", 0), 0u);
        expectDefaults(config);
    }
}

TEST_F(ServerConfigTest, SchemeIsPlainHttpUnlessTheFileSaysHttps) {
    struct Case {
        const char* file;
        const char* gameUrl;
        const char* statisticsUrl;
    };
    // The cases run on one configuration without a reset between them. The third sets statistics
    // to https and the fourth expects http again, so reload must start from the defaults each
    // time. A port is left out only if it is the scheme's own: https with 443 shows none, while
    // https with 80 keeps ":80".
    const Case cases[] = {
        {R"({})", "http://127.0.0.1:8080/p", "http://127.0.0.1:8081/p"},
        {R"({"game":{"scheme":"http","host":"g.example.net","port":80}})", "http://g.example.net/p",
         "http://127.0.0.1:8081/p"},
        // Each server has its own; the scheme's own port is left out of the URL.
        {R"({"game":{"scheme":"https","host":"g.example.net","port":443},"statistics":{"scheme":"https"}})",
         "https://g.example.net/p", "https://127.0.0.1:8081/p"},
        {R"({"game":{"scheme":"https","host":"g.example.net","port":80}})", "https://g.example.net:80/p",
         "http://127.0.0.1:8081/p"},
    };
    ServerConfig& config = ServerConfig::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeWritable(c.file);
        EXPECT_TRUE(config.reload());
        EXPECT_EQ(config.url(ServerConfig::Game, "/p"), c.gameUrl);
        EXPECT_EQ(config.url(ServerConfig::Statistics, "/p"), c.statisticsUrl);
        // No case mentions this server, so it must stay the same through all of them.
        EXPECT_EQ(config.url(ServerConfig::Configuration, "/p"), "http://127.0.0.1:8090/p");
    }
    // Created after the loop, so it holds only what the refused scheme logs.
    engine::LogCapture capture;
    // The setter applies the same rule as the file: http and https are accepted, others are
    // refused with a log line.
    EXPECT_FALSE(config.setScheme(ServerConfig::Game, "file"));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"ServerConfig: refusing scheme \"file\" for the game server"}));
    EXPECT_TRUE(config.setScheme(ServerConfig::Game, "https"));
    EXPECT_EQ(config.getScheme(ServerConfig::Game), "https");
    // Back to plain http with the defaults.
    config.resetToDefaults();
    EXPECT_EQ(config.getScheme(ServerConfig::Game), "http");
}

TEST_F(ServerConfigTest, DeeplyNestedFileDoesNotCrash) {
    // A million levels are enough to exhaust the stack of a parser that recurses without a limit,
    // which would end the process and not just return false.
    const std::string open(1000000, '[');
    const std::string close(1000000, ']');
    ServerConfig& config = ServerConfig::getInstance();
    {
        // Only opening brackets, so the text is cut short as well as deep; it still has to give a
        // single log line and the defaults.
        writeWritable(open);
        engine::LogCapture capture;
        EXPECT_FALSE(config.reload());
        EXPECT_EQ(capture.lines().size(), 1u);
        expectDefaults(config);
    }
    // Nesting in a member the file does not use is harmless.
    writeWritable(R"({"game":{"port":9000},"notes":)" + open + close + "}");
    // Here the brackets are balanced and the file is valid, so the port next to the deep member
    // must be read as usual.
    EXPECT_TRUE(config.reload());
    EXPECT_EQ(config.getPort(ServerConfig::Game), 9000);
}

TEST_F(ServerConfigTest, HostSettingsCannotReshapeTheUrl) {
    struct Case {
        const char* host;
        bool valid;
    };
    // Refused are the characters that would end the host or split it in another way, such as a
    // slash, question mark, hash, at sign, blank or line break. Colons are allowed only inside the
    // brackets of an IPv6 address, so "a:80" fails: the port has its own setting.
    const Case cases[] = {
        {"127.0.0.1", true},       {"game-1.example_net", true}, {"[::1]", true},     {"[fe80::1]", true},
        {"a/b", false},            {"a?b", false},               {"a#b", false},      {"a b", false},
        {"a:80", false},           {"[::1", false},              {"[]", false},       {"u@h", false},
        {"", false},               {"h\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(ServerConfig::isValidHost(c.host), c.valid);
    }
    ServerConfig& config = ServerConfig::getInstance();
    engine::LogCapture capture;
    // A refused call must leave both values alone. The second one has a valid host, but 70000 is
    // above 65535, so "ok" must not be kept either.
    EXPECT_FALSE(config.setServer(ServerConfig::Game, "evil/x", 80));
    EXPECT_FALSE(config.setServer(ServerConfig::Game, "ok", 70000));
    // One line for each refused call.
    EXPECT_EQ(capture.lines().size(), 2u);
    expectDefaults(config);
    EXPECT_TRUE(config.setServer(ServerConfig::Game, "[::1]", 9999));
    // The brackets stay in the URL, since without them the colons of the address could not be told
    // from the one before the port.
    EXPECT_EQ(config.url(ServerConfig::Game, "/p"), "http://[::1]:9999/p");
}

} // namespace
