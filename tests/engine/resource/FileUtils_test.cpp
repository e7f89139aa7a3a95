/*
 * Checks how file names are turned into paths, how files are read and how they are written. Lookup
 * goes through the search paths in order and then the asset root, and the read calls build on it,
 * logging a line when nothing is found. Writing goes to full paths outside that lookup and must
 * replace a file completely or fail without traces. The FileUtils object is a singleton, so the
 * fixture sets its root, search paths and writable path anew around each test.
 */
#include "engine/resource/FileUtils.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        dir_ = testsupport::freshTempDir("fileutils");
        fs::create_directories(dir_ / "assets" / "hd");
        fs::create_directories(dir_ / "assets" / "sub");
        fu().setAssetRoot((dir_ / "assets").string());
        // Search paths left from elsewhere in the process would be tried before the root and could
        // change the results.
        fu().setSearchPaths({});
    }
    // The settings outlive the test, so they are restored before the folder they point to is
    // deleted.
    void TearDown() override {
        fu().setAssetRoot("assets");
        fu().setSearchPaths({});
        fu().setWritablePath("");
        fs::remove_all(dir_);
    }
    static FileUtils& fu() { return FileUtils::instance(); }
    // The path is relative to the temporary folder and not to the asset root, so asset files need
    // the "assets/" prefix.
    void put(const fs::path& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    put("assets/hd/a.txt", "hd");
    put("assets/a.txt", "root");
    put("assets/b.txt", "root b");
    put("assets/sub/c.txt", "nested");
    // A relative search path lies under the asset root. a.txt exists in both places and the copy
    // in hd wins, while b.txt is found only by falling back to the root.
    fu().setSearchPaths({"hd"});

    std::string root = (dir_ / "assets").string();
    EXPECT_EQ(fu().fullPathForFilename("a.txt"), root + "/hd/a.txt");
    EXPECT_EQ(fu().getStringFromFile("a.txt"), "hd");
    EXPECT_EQ(fu().getStringFromFile("b.txt"), "root b");
    EXPECT_EQ(fu().getStringFromFile("sub/c.txt"), "nested");
    // An absolute search path is not put under the root.
    fu().setSearchPaths({(dir_ / "assets" / "sub").string()});
    EXPECT_EQ(fu().getStringFromFile("c.txt"), "nested");
    // An absolute file name is taken as it is.
    EXPECT_EQ(fu().fullPathForFilename(root + "/b.txt"), root + "/b.txt");
}

// Asking whether a file exists, or for its path, is silent; only an attempt to read a missing file
// logs.
TEST_F(FileUtilsTest, MissingFileIsEmptyWithOneLogLineOnlyWhenRead) {
    engine::LogCapture cap;
    EXPECT_FALSE(fu().isFileExist("nope.txt"));
    EXPECT_FALSE(fu().isFileExist("sub"));  // a folder is not a file
    EXPECT_EQ(fu().fullPathForFilename("nope.txt"), "");
    EXPECT_TRUE(cap.lines().empty());

    EXPECT_EQ(fu().getStringFromFile("nope.txt"), "");
    EXPECT_EQ(cap.take().size(), 1u);
    // Both outputs start with old content, to show that a failed read clears them instead of
    // leaving stale data behind.
    std::string text = "stale";
    EXPECT_FALSE(fu().readText("nope.txt", text));
    EXPECT_EQ(text, "");
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(fu().readBytes("nope.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    auto lines = cap.take();
    // One line each from readText and readBytes, since the earlier take() removed the first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nope.txt"), std::string::npos);
}

TEST_F(FileUtilsTest, ReadsBytesExactlyIncludingZerosAndEmptyFiles) {
    // The length of 4 is given explicitly, because a string built from the literal alone would end
    // at the zero byte.
    put("assets/bin", std::string("a\0b\n", 4));
    put("assets/empty", "");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fu().readBytes("bin", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b', '\n'}));
    std::string text = "x";
    // An empty file is a success with empty text, which the return value tells apart from a
    // missing file.
    EXPECT_TRUE(fu().readText("empty", text));
    EXPECT_EQ(text, "");
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    fs::path w = dir_ / "deep" / "save";
    fu().setWritablePath(w.string());
    std::string path = fu().getWritablePath();
    EXPECT_EQ(path, w.string() + "/");
    EXPECT_TRUE(fs::is_directory(w));

    // A slash that is already there must not be doubled.
    fu().setWritablePath(w.string() + "/");
    EXPECT_EQ(fu().getWritablePath(), w.string() + "/");
}

TEST_F(FileUtilsTest, DefaultWritablePathIsSaveUnderTheCurrentFolder) {
    fs::path old = fs::current_path();
    // The default path depends on the current folder, so it must be asked for while the temporary
    // folder is current. The old folder is restored before TearDown deletes this one.
    fs::current_path(dir_);
    fu().setWritablePath("");
    std::string path = fu().getWritablePath();
    fs::current_path(old);
    EXPECT_EQ(path, dir_.string() + "/save/");
    EXPECT_TRUE(fs::is_directory(dir_ / "save"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTempFile) {
    std::string target = (dir_ / "profile.json").string();
    // The old text is longer than the new, so a write that did not cut the file would leave a
    // visible tail.
    put("profile.json", "old content that is longer");
    ASSERT_TRUE(fu().writeStringAtomically(target, "new"));
    std::ifstream in(target, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "new");

    // Zero bytes are valid content and give an existing, empty file.
    ASSERT_TRUE(fu().writeFileAtomically(target, "", 0));
    EXPECT_EQ(fs::file_size(target), 0u);

    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // The iteration order of a directory is unspecified, so the names are sorted before comparing.
    // A leftover temporary file would show up as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"assets", "profile.json"}));
}

TEST_F(FileUtilsTest, AtomicWriteIntoMissingFolderFailsWithOneLine) {
    engine::LogCapture cap;
    std::string target = (dir_ / "missing" / "x.json").string();
    // The missing parent folder is not created. This failure and the one with the empty target log
    // one line each.
    EXPECT_FALSE(fu().writeStringAtomically(target, "data"));
    EXPECT_FALSE(fu().writeStringAtomically("", "data"));
    EXPECT_EQ(cap.lines().size(), 2u);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

} // namespace

// Names are judged by their text, part by part. Any part that is exactly ".." is refused, even in
// "ui/../box.png", which would end up inside the folder again, while "..box.png" merely begins
// with dots. A leading slash is refused too. The last name has an explicit length of 13, so the
// check must look beyond its zero byte.
TEST(FileUtilsNames, DataFileNamesStayInsideTheAssetFolders) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"box.png", true},
        {"ui/box.png", true},
        {"ui/./box.png", true},
        {"..box.png", true},
        {"ui/..box/x.png", true},
        {"box..png", true},
        {"", true},
        {"/etc/passwd", false},
        {"/", false},
        {"..", false},
        {"../box.png", false},
        {"ui/../box.png", false},
        {"ui/../../box.png", false},
        {"ui/..", false},
        {"ui//../box.png", false},
        {std::string("box.png\0/../x", 13), false},
    };
    // The loop goes on after a mismatch, so one run reports every name that is judged wrongly.
    for (const Case& c : cases) EXPECT_EQ(FileUtils::isSafeDataFileName(c.name), c.safe) << c.name;
}
