/*
 * Checks the path mapping on real folders, since the spelling of a result depends on what the disk
 * holds. The first test reaches its temporary folder through drive Z:, the second points drive C:
 * at one with a scoped settings file and leaves D: to its default. Nothing here installs the
 * resolver, so the final checks also show that loading the library did.
 */
#include "core/files/home_path.h"

#include <gtest/gtest.h>

#include "core/settings/scoped_settings.h"
#include "platform/os/utf.h"
#include "testing/temp_dir.h"

using vrk::files::toHomePath;
using vrk::files::toLinuxPath;
using vrk::testing::ScopedSettings;
using vrk::testing::TempDir;

namespace {

std::u16string u16(const std::string& s) {
    return vrk::os::utf8ToUtf16(s);
}

// "Z:" and the Linux path with backslashes.
std::u16string onZ(const std::string& linux) {
    return toHomePath(linux).str();
}

}  // namespace

TEST(HomePath, ZIsTheLinuxRootAndComponentsAreFoundIgnoringCase) {
    TempDir dir;
    std::string root = dir.path().string();
    ASSERT_TRUE(vrk::os::createDirectories(root + "/Dialog Templates/Dialog Design"));
    ASSERT_TRUE(vrk::os::writeFileAtomic(root + "/Dialog Templates/Dialog Design/Plate.TXT", "x"));

    EXPECT_EQ(*toLinuxPath(onZ(root) + u"\\Dialog Templates\\Dialog Design\\Plate.TXT"),
              root + "/Dialog Templates/Dialog Design/Plate.TXT");
    // Wrong case everywhere, slashes mixed in, "." and ".." on the way.
    EXPECT_EQ(*toLinuxPath(onZ(root) + u"\\DIALOG templates/.\\x\\..\\dialog design\\plate.txt"),
              root + "/Dialog Templates/Dialog Design/Plate.TXT");
    // What does not exist yet keeps the case it was given, below what was found.
    EXPECT_EQ(*toLinuxPath(onZ(root) + u"\\dialog templates\\New\\Fresh.txt"),
              root + "/Dialog Templates/New/Fresh.txt");
    // With no components left the root stands alone, without a second slash.
    EXPECT_EQ(*toLinuxPath(u"z:\\"), "/");
    EXPECT_EQ(*toLinuxPath(onZ(root) + u"\\dialog templates\\"), root + "/Dialog Templates/");
    // Paths that are already Linux ones get the same search ignoring case.
    EXPECT_EQ(*toLinuxPath(u16(root) + u"/dialog templates"), root + "/Dialog Templates");

    EXPECT_EQ(toHomePath("/work/main/samples/library/").str(), u"Z:\\work\\main\\samples\\library\\");
}

TEST(HomePath, DriveLettersMapToFoldersAndClimbingAboveTheirRootIsRefused) {
    TempDir c;
    ScopedSettings settings;
    ASSERT_TRUE(settings.writeFile("drive.C = " + c.path().string() + "\n"));
    ASSERT_TRUE(vrk::os::createDirectories(c.path().string() + "/a"));

    EXPECT_EQ(*toLinuxPath(u"C:\\a\\t3.sss"), c.path().string() + "/a/t3.sss");
    // "A" is cancelled by ".." before any look-up, and b.txt does not exist, so it keeps its
    // spelling.
    EXPECT_EQ(*toLinuxPath(u"c:\\A\\..\\b.txt"), c.path().string() + "/b.txt");
    EXPECT_EQ(*toLinuxPath(u"C:"), c.path().string() + "/");

    // Drives without a setting live under the user's data folder, made on first use.
    std::string d = vrk::os::userDataDir() + "/vorkan/drives/d/";
    EXPECT_EQ(*toLinuxPath(u"D:\\out\\bill.sss"), d + "out/bill.sss");
    // Translating the path above made the drive's own folder; this check therefore has to come
    // after it.
    EXPECT_TRUE(vrk::os::isDirectory(d));

    // In the second path the first ".." removes "a" and the next finds nothing left. "1:" fails
    // because a drive needs a letter from A to Z.
    const char16_t* refused[] = {
        u"C:\\..\\secret",       u"C:\\a\\..\\..\\secret", u"c:/../x",  u"Z:\\..\\etc",
        u"relative\\file.txt",  u"C:file.txt",            u"\\\\server\\share\\x",
        u"",                     u"1:\\x",
    };
    for (const char16_t* p : refused) {
        auto r = toLinuxPath(p);
        EXPECT_FALSE(r) << vrk::os::utf16ToUtf8(p);
    }
    // Looking at the reason makes sure that the climb was refused, not some other trait of the
    // path.
    EXPECT_NE(toLinuxPath(u"C:\\..\\secret").message().find("climbs above"), std::string::npos);
    // The length 6 is given because the text would otherwise end at the embedded null.
    EXPECT_FALSE(toLinuxPath(std::u16string(u"C:\\a\0b", 6)));

    // Platform code reaches the same mapping through its hook.
    EXPECT_EQ(*vrk::os::resolveHomePath(u"C:\\a\\t3.sss"), c.path().string() + "/a/t3.sss");
    // A refusal comes through the hook as a failure too.
    EXPECT_FALSE(vrk::os::resolveHomePath(u"C:\\..\\x"));
}
