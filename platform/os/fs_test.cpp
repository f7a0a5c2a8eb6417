#include "platform/os/fs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/temp_dir.h"

using namespace vrk::os;
using vrk::testing::TempDir;

namespace {

std::string str(const std::filesystem::path& p) {
    return p.string();
}

}  // namespace

TEST(Fs, WritesReadsAndReplacesWholeFiles) {
    TempDir dir;
    std::string file = str(dir / "a.txt");
    std::string bytes("one\0two\r\n\xC2\xA4", 11);
    ASSERT_TRUE(writeFileAtomic(file, bytes));
    EXPECT_EQ(*readFile(file), bytes);
    ASSERT_TRUE(writeFileAtomic(file, "short"));
    EXPECT_EQ(*readFile(file), "short");
    ASSERT_TRUE(writeFileAtomic(file, ""));
    EXPECT_EQ(*readFile(file), "");
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(listDirectory(str(dir.path()))->size(), 1u);

    auto missing = readFile(str(dir / "none.txt"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("none.txt"), std::string::npos);
    EXPECT_FALSE(readFile(str(dir.path())));
    EXPECT_FALSE(writeFileAtomic(str(dir / "no" / "such" / "f.txt"), "x"));
}

TEST(Fs, InterruptedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string file = str(dir / "keep.txt");
    ASSERT_TRUE(writeFileAtomic(file, "the old contents"));
    for (WriteStage stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        {
            WriteFault fault(stage);
            Status st = writeFileAtomic(file, std::string(100000, 'n'));
            EXPECT_FALSE(st) << int(stage);
            EXPECT_NE(st.message().find("keep.txt"), std::string::npos);
            EXPECT_FALSE(copyFile(file, str(dir / "copy.txt")));
        }
        EXPECT_EQ(*readFile(file), "the old contents") << int(stage);
        auto entries = listDirectory(str(dir.path()));
        ASSERT_EQ(entries->size(), 1u) << int(stage);
        EXPECT_EQ((*entries)[0].name, "keep.txt");
    }
    // A new file that fails to save does not appear at all.
    {
        WriteFault fault(WriteStage::Rename);
        EXPECT_FALSE(writeFileAtomic(str(dir / "new.txt"), "x"));
    }
    EXPECT_FALSE(exists(str(dir / "new.txt")));
}

TEST(Fs, FoldersListingCopiesAndTimes) {
    TempDir dir;
    std::string root = str(dir / "x" / "y");
    ASSERT_TRUE(createDirectories(root));
    ASSERT_TRUE(createDirectories(root));  // existing is fine
    EXPECT_TRUE(isDirectory(root));
    ASSERT_TRUE(writeFileAtomic(root + "/b.txt", "b"));
    ASSERT_TRUE(writeFileAtomic(root + "/B.txt", "B"));
    ASSERT_TRUE(writeFileAtomic(root + "/a.txt", "aa"));
    ASSERT_TRUE(createDirectories(root + "/sub"));
    auto entries = listDirectory(root);
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (auto& e : *entries)
        names.push_back(e.name + (e.isDirectory ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "sub/"}));
    EXPECT_EQ((*entries)[1].size, 2u);
    std::filesystem::create_directory_symlink(root + "/sub", root + "/link");
    entries = listDirectory(root);
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_TRUE((*entries)[3].isDirectory && (*entries)[3].isLink);  // "link" sorts before "sub"
    EXPECT_FALSE((*entries)[4].isLink);
    ASSERT_TRUE(remove(root + "/link"));
    EXPECT_TRUE(isRegularFile(root + "/a.txt"));
    EXPECT_FALSE(isRegularFile(root + "/sub"));

    ASSERT_TRUE(copyFile(root + "/a.txt", root + "/b.txt"));  // overwrites
    EXPECT_EQ(*readFile(root + "/b.txt"), "aa");
    EXPECT_FALSE(copyFile(root + "/none.txt", root + "/b.txt"));
    EXPECT_EQ(*readFile(root + "/b.txt"), "aa");

    FileTime when = FileTime(std::chrono::seconds(1700000000)) + std::chrono::microseconds(250);
    ASSERT_TRUE(setModificationTime(root + "/a.txt", when));
    EXPECT_EQ(*modificationTime(root + "/a.txt"), when);
    EXPECT_FALSE(modificationTime(root + "/none"));

    ASSERT_TRUE(rename(root + "/a.txt", root + "/c.txt"));
    EXPECT_FALSE(exists(root + "/a.txt"));
    EXPECT_FALSE(remove(root + "/sub/../../y"));  // a folder that is not empty stays
    ASSERT_TRUE(removeAll(str(dir / "x")));
    EXPECT_FALSE(exists(str(dir / "x")));
    EXPECT_FALSE(listDirectory(str(dir / "x")));
}

TEST(Fs, UserFoldersFollowXdgAndFallBackToHome) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    EXPECT_EQ(userConfigDir(), "/xdg/config");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(userConfigDir(), std::string(std::getenv("HOME")) + "/.config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userConfigDir(), std::string(std::getenv("HOME")) + "/.config");
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    EXPECT_FALSE(executableDir().empty());
    EXPECT_EQ(absolutePath("/abs/x"), "/abs/x");
    EXPECT_TRUE(absolutePath("rel/x").ends_with("/rel/x"));
    EXPECT_EQ(absolutePath("rel/x").front(), '/');
}

TEST(Fs, HomePathsPassThroughOnlyWhenAbsoluteUntilAResolverIsInstalled) {
    EXPECT_EQ(*resolveHomePath(u"/tmp/b\u00E4.sss"), "/tmp/b\xC3\xA4.sss");
    EXPECT_FALSE(resolveHomePath(u"D:\\out\\bill.sss"));
    EXPECT_FALSE(resolveHomePath(u"relative/x"));
    setHomePathResolver([](std::u16string_view p) -> Result<std::string> {
        if (p.starts_with(u"D:"))
            return std::string("/drives/d");
        return Status::failure("refused");
    });
    EXPECT_EQ(*resolveHomePath(u"D:\\out"), "/drives/d");
    EXPECT_FALSE(resolveHomePath(u"/tmp"));
    setHomePathResolver(nullptr);
    EXPECT_TRUE(resolveHomePath(u"/tmp"));
}
