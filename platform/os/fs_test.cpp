/*
 * Exercises the file functions against a real file system: saves that succeed, fail or are killed
 * part way, saves through links, listings, copies and times, then the lookup of user folders and
 * home-platform paths. The names and leftovers helpers list a folder so that a stray temporary
 * file shows up by name. Three things act beyond the statement that sets them, so a test has to
 * undo them: a live WriteFault, the environment variables and the installed path resolver.
 */
#include "platform/os/fs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/temp_dir.h"

using namespace vrk::os;
using vrk::testing::TempDir;

namespace {

std::string str(const std::filesystem::path& p) {
    return p.string();
}

std::vector<std::string> names(const std::string& dir) {
    std::vector<std::string> out;
    auto entries = listDirectory(dir);
    // ASSERT cannot stand in a function that returns a value. After a failed listing value() is a
    // default, empty vector, so the loop runs zero times and the caller gets no names.
    EXPECT_TRUE(entries) << entries.message();
    for (const DirEntry& e : entries.value())
        out.push_back(e.name);
    return out;
}

// The temporary files that saves of `name` left in `dir`.
std::vector<std::string> leftovers(const std::string& dir, const std::string& name) {
    std::vector<std::string> out;
    // The leading dot keeps the saved file itself out: for keep.txt the prefix is ".keep.txt.",
    // which ".keep.txt.vrksave-AbC123" starts with and "keep.txt" does not.
    for (const std::string& n : names(dir))
        if (n.starts_with("." + name + "."))
            out.push_back(n);
    return out;
}

}  // namespace

TEST(Fs, WritesReadsAndReplacesWholeFiles) {
    TempDir dir;
    std::string file = str(dir / "a.txt");
    // The length is passed because a bare literal would end at the NUL: 3 + 1 + 3 + 2 + 2 = 11
    // bytes, with a CR LF and a two-byte character that must come back unchanged.
    std::string bytes("one\0two\r\n\xC2\xA4", 11);
    ASSERT_TRUE(writeFileAtomic(file, bytes));
    EXPECT_EQ(*readFile(file), bytes);
    // Shorter than the 11 bytes before it, so a tail of the old contents would show.
    ASSERT_TRUE(writeFileAtomic(file, "short"));
    EXPECT_EQ(*readFile(file), "short");
    ASSERT_TRUE(writeFileAtomic(file, ""));
    EXPECT_EQ(*readFile(file), "");
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(listDirectory(str(dir.path()))->size(), 1u);

    auto missing = readFile(str(dir / "none.txt"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("none.txt"), std::string::npos);
    // Linux lets a folder be opened for reading, but its bytes cannot be read; that has to arrive
    // as a failure, not as an empty string.
    EXPECT_FALSE(readFile(str(dir.path())));
    // A save does not make missing parent folders; createDirectories has to come first.
    EXPECT_FALSE(writeFileAtomic(str(dir / "no" / "such" / "f.txt"), "x"));
}

TEST(Fs, InterruptedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string file = str(dir / "keep.txt");
    ASSERT_TRUE(writeFileAtomic(file, "the old contents"));
    // Kill is left out because it keeps its temporary file on purpose, which would break the count
    // of one entry below.
    for (WriteStage stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        {
            WriteFault fault(stage);
            Status st = writeFileAtomic(file, std::string(100000, 'n'));
            EXPECT_FALSE(st) << int(stage);
            EXPECT_NE(st.message().find("keep.txt"), std::string::npos);
            // copyFile saves through writeFileAtomic, so the same fault stops it. A copy.txt that
            // got through would raise the count below to 2.
            EXPECT_FALSE(copyFile(file, str(dir / "copy.txt")));
        }
        EXPECT_EQ(*readFile(file), "the old contents") << int(stage);
        auto entries = listDirectory(str(dir.path()));
        // ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(entries->size(), 1u) << int(stage);
        EXPECT_EQ((*entries)[0].name, "keep.txt");
    }
    // A new file that fails to save does not appear at all.
    {
        // At this stage the data has already been written to the temporary file, so only the
        // missing rename keeps new.txt from appearing.
        WriteFault fault(WriteStage::Rename);
        EXPECT_FALSE(writeFileAtomic(str(dir / "new.txt"), "x"));
    }
    EXPECT_FALSE(exists(str(dir / "new.txt")));
}

// A killed save leaves its temporary file; the next save of the same file takes it away, and
// nothing else that only looks like one.
TEST(Fs, TheNextSaveRemovesWhatAKilledSaveLeft) {
    TempDir dir;
    const std::string folder = str(dir.path());
    const std::string file = str(dir / "keep.txt");
    ASSERT_TRUE(writeFileAtomic(file, "old"));
    std::vector<std::string> kept;
    // The first pass leaves one temporary file; the second removes it and leaves its own. The
    // count is therefore 1 both times while the name changes, and in the first pass `kept` is
    // still empty.
    for (int killed = 0; killed < 2; ++killed) {
        WriteFault fault(WriteStage::Kill);
        EXPECT_FALSE(writeFileAtomic(file, std::string(5000, 'k')));
        // Even a save that is killed in its turn removes the one before it.
        std::vector<std::string> now = leftovers(folder, "keep.txt");
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NE(now, kept);
        // Kill strikes after the data is written, so the left-over is complete, yet the target
        // still reads "old" after the loop.
        EXPECT_EQ(*readFile(folder + "/" + now[0]), std::string(5000, 'k'));
        kept = now;
    }
    EXPECT_EQ(*readFile(file), "old");

    // Not ours to remove: another file's, a user's files of other forms, a folder, a link and the
    // temporary file of a save that is still running (it holds the lock).
    const std::string other = folder + "/.other.txt.vrksave-AbC123";
    // The form that counts, as in AbC123, is six characters without a dot. AbC12 has five, AbC1234
    // has seven and AbC.23 has a dot, so their names spare them. Folder, Linked and Runnin do have
    // the form and are spared only for being a folder, a link and a locked file.
    const std::string shortName = folder + "/.keep.txt.vrksave-AbC12";
    const std::string longName = folder + "/.keep.txt.vrksave-AbC1234";
    const std::string dotted = folder + "/.keep.txt.vrksave-AbC.23";
    const std::string folderLike = folder + "/.keep.txt.vrksave-Folder";
    const std::string link = folder + "/.keep.txt.vrksave-Linked";
    const std::string running = folder + "/.keep.txt.vrksave-Runnin";
    for (const std::string& f : {other, shortName, longName, dotted, running})
        ASSERT_TRUE(writeFileAtomic(f, "x"));
    ASSERT_TRUE(createDirectories(folderLike));
    std::filesystem::create_symlink(other, link);
    int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, not to the process, so this lock also holds
    // against a descriptor that the save opens in the same process. LOCK_NB makes a lock that is
    // already taken fail at once instead of hanging the test.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(writeFileAtomic(file, "new"));
    EXPECT_EQ(*readFile(file), "new");
    for (const std::string& n : kept)
        EXPECT_FALSE(exists(folder + "/" + n)) << n;
    for (const std::string& f : {other, shortName, longName, dotted, folderLike, running})
        EXPECT_TRUE(exists(f)) << f;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ::close(held);

    // Once the running save is gone, its file is a left-over too.
    ASSERT_TRUE(writeFileAtomic(file, "newer"));
    // Closing the only descriptor released the lock, so nothing tells this file from an abandoned
    // one any more.
    EXPECT_FALSE(exists(running));
    EXPECT_TRUE(exists(other));
}

TEST(Fs, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    TempDir dir;
    const std::string data = str(dir / "data");
    ASSERT_TRUE(createDirectories(data));
    const std::string real = data + "/real.txt";
    ASSERT_TRUE(writeFileAtomic(real, "old"));
    // The rename puts a new file in place of the old one, so its mode survives only if the save
    // carries it over; the check for 0640 below depends on this.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = str(dir / "link.txt");      // relative: data/real.txt
    const std::string chained = str(dir / "chain.txt");  // absolute, to the first link
    // A relative target counts from the folder that holds the link, not from the current folder.
    std::filesystem::create_symlink("data/real.txt", link);
    std::filesystem::create_symlink(link, chained);

    ASSERT_TRUE(writeFileAtomic(chained, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(chained));
    EXPECT_EQ(*readFile(real), "new");
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // Exact lists rather than counts: neither the folder of the links nor the folder of the real
    // file may hold a temporary.
    EXPECT_EQ(names(str(dir.path())), (std::vector<std::string>{"chain.txt", "data", "link.txt"}));
    EXPECT_EQ(names(data), std::vector<std::string>{"real.txt"});

    // A failed save through the link keeps both; a killed one is cleaned up beside the file
    // that the link names.
    for (WriteStage stage : {WriteStage::Write, WriteStage::Rename, WriteStage::Kill}) {
        // Write and Rename clean up after themselves and Kill leaves one file, hence the single
        // left-over below. Kill comes last so that no later save can clear its file before it is
        // counted.
        WriteFault fault(stage);
        EXPECT_FALSE(writeFileAtomic(link, "lost"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(*readFile(real), "new");
    EXPECT_EQ(leftovers(data, "real.txt").size(), 1u);
    ASSERT_TRUE(writeFileAtomic(link, "newer"));
    EXPECT_EQ(names(data), std::vector<std::string>{"real.txt"});
    EXPECT_EQ(*readFile(real), "newer");

    // A link to a file not made yet makes that file.
    const std::string pending = str(dir / "pending.txt");
    // The folder data exists but made.txt does not, so the link dangles until the save.
    std::filesystem::create_symlink("data/made.txt", pending);
    ASSERT_TRUE(writeFileAtomic(pending, "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(pending));
    EXPECT_EQ(*readFile(data + "/made.txt"), "made");

    // Links round in a circle have no file to write.
    std::filesystem::create_symlink("b", str(dir / "a"));
    std::filesystem::create_symlink("a", str(dir / "b"));
    // Here a leads to b and b back to a. The save has to give up with a failure that names the
    // path it was given, and must not replace the link with a plain file.
    Status loop = writeFileAtomic(str(dir / "a"), "x");
    EXPECT_FALSE(loop);
    EXPECT_NE(loop.message().find(str(dir / "a")), std::string::npos) << loop.message();
    EXPECT_TRUE(std::filesystem::is_symlink(str(dir / "a")));
}

// When no temporary file can be made the message says so and names the folder as well as the file.
TEST(Fs, ATemporaryFileThatCannotBeMadeIsNamedWithItsFolder) {
    TempDir dir;
    // Three ways to fail: /proc takes no new files, whoever asks; the second folder does not
    // exist; the third is writable and needs the injected fault.
    const struct {
        std::string file, folder;
        bool injected;
    } cases[] = {
        {"/proc/version", "/proc", false},
        {str(dir / "no" / "such" / "f.txt"), str(dir / "no" / "such"), false},
        {str(dir / "f.txt"), str(dir.path()), true},
    };
    for (const auto& c : cases) {
        // The optional lets only the marked case have a fault and ends it with the iteration.
        // WriteFault cannot be copied, so emplace builds it in place.
        std::optional<WriteFault> fault;
        if (c.injected)
            fault.emplace(WriteStage::Open);
        Status st = writeFileAtomic(c.file, "x");
        EXPECT_FALSE(st) << c.file;
        EXPECT_NE(st.message().find("\"" + c.file + "\""), std::string::npos) << st.message();
        EXPECT_NE(st.message().find("temporary file in the folder \"" + c.folder + "\""), std::string::npos)
            << st.message();
    }
    // Empty also means that the failed save below no/such did not create the folder "no".
    EXPECT_TRUE(names(str(dir.path())).empty());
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
    // This local hides the helper function of the same name for the rest of the test.
    std::vector<std::string> names;
    for (auto& e : *entries)
        names.push_back(e.name + (e.isDirectory ? "/" : ""));
    // Byte order puts capitals first: 'B' is 0x42, 'a' is 0x61.
    EXPECT_EQ(names, (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "sub/"}));
    EXPECT_EQ((*entries)[1].size, 2u);
    std::filesystem::create_directory_symlink(root + "/sub", root + "/link");
    entries = listDirectory(root);
    // The order is now B.txt, a.txt, b.txt, link, sub; ASSERT guards the indexes 3 and 4 used
    // next.
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_TRUE((*entries)[3].isDirectory && (*entries)[3].isLink);  // "link" sorts before "sub"
    EXPECT_FALSE((*entries)[4].isLink);
    // Takes away the link and not the folder behind it; the path through sub further down still
    // needs that folder.
    ASSERT_TRUE(remove(root + "/link"));
    EXPECT_TRUE(isRegularFile(root + "/a.txt"));
    EXPECT_FALSE(isRegularFile(root + "/sub"));

    ASSERT_TRUE(copyFile(root + "/a.txt", root + "/b.txt"));  // overwrites
    EXPECT_EQ(*readFile(root + "/b.txt"), "aa");
    // A missing source must fail before the target is touched, so b.txt keeps "aa".
    EXPECT_FALSE(copyFile(root + "/none.txt", root + "/b.txt"));
    EXPECT_EQ(*readFile(root + "/b.txt"), "aa");

    // The 250 microseconds are there to catch a time stored in whole seconds, which would not
    // compare equal.
    FileTime when = FileTime(std::chrono::seconds(1700000000)) + std::chrono::microseconds(250);
    ASSERT_TRUE(setModificationTime(root + "/a.txt", when));
    EXPECT_EQ(*modificationTime(root + "/a.txt"), when);
    EXPECT_FALSE(modificationTime(root + "/none"));

    ASSERT_TRUE(rename(root + "/a.txt", root + "/c.txt"));
    EXPECT_FALSE(exists(root + "/a.txt"));
    // The path climbs from sub to y and x, then back down to y, so it names root itself, which
    // still holds files and sub.
    EXPECT_FALSE(remove(root + "/sub/../../y"));  // a folder that is not empty stays
    ASSERT_TRUE(removeAll(str(dir / "x")));
    EXPECT_FALSE(exists(str(dir / "x")));
    // A folder that is gone gives a failure, not an empty list.
    EXPECT_FALSE(listDirectory(str(dir / "x")));
}

TEST(Fs, UserFoldersFollowXdgAndFallBackToHome) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = oldConfig ? oldConfig : "";
    // The final 1 means overwrite; with 0 a value already in the environment would stay.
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
    // Also checks the conversion: U+00E4 becomes the two bytes C3 A4.
    EXPECT_EQ(*resolveHomePath(u"/tmp/b\u00E4.sss"), "/tmp/b\xC3\xA4.sss");
    EXPECT_FALSE(resolveHomePath(u"D:\\out\\bill.sss"));
    EXPECT_FALSE(resolveHomePath(u"relative/x"));
    // An installed resolver replaces the default altogether: this one knows only D:, so even /tmp
    // is refused below although it passed before.
    setHomePathResolver([](std::u16string_view p) -> Result<std::string> {
        if (p.starts_with(u"D:"))
            return std::string("/drives/d");
        return Status::failure("refused");
    });
    EXPECT_EQ(*resolveHomePath(u"D:\\out"), "/drives/d");
    EXPECT_FALSE(resolveHomePath(u"/tmp"));
    // The resolver is shared by the whole process; left installed, it would also answer the tests
    // that run after this one.
    setHomePathResolver(nullptr);
    EXPECT_TRUE(resolveHomePath(u"/tmp"));
}
