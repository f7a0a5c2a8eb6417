/*
 * Runs the file helpers against real files in temporary folders. The file tests build their trees
 * with put, which takes Linux paths, then hand the same places to the helpers as the home-platform
 * paths that homePath makes. Bytes on disk are read and written through vrk::os where the exact
 * encoding matters, so a helper's reader cannot hide a mistake of its writer. Steps inside a test
 * build on each other: later checks rely on files and arrays that earlier ones left behind.
 */
#include "core/files/files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/files/home_path.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

using vrk::testing::TempDir;

namespace {

Vrk_String homePath(const std::filesystem::path& p) {
    return vrk::files::toHomePath(p.string());
}

// Makes the parent folders first, so a name such as "sub/deeper/e.txt" needs no preparation. A
// failed ASSERT leaves only this function: the failure is recorded, but the calling test goes on.
void put(const std::filesystem::path& p, const std::string& bytes = "x") {
    ASSERT_TRUE(vrk::os::createDirectories(p.parent_path().string()));
    ASSERT_TRUE(vrk::os::writeFileAtomic(p.string(), bytes));
}

}  // namespace

// A dot counts only inside the file name and not at its start: the folder "x.y" gives "plate" no
// extension, and ".hidden" becomes ".hidden.bmp". The colon of "C:name.txt" ends the folder part
// as a separator does.
TEST(FileNames, SplitAndChangeTheTextOfPaths) {
    struct Case {
        const char16_t* path;
        const char16_t* name;
        const char16_t* folder;
        const char16_t* noExtension;
        const char16_t* bmp;
    } cases[] = {
        {u"c:\\a\\t3.sss", u"t3.sss", u"c:\\a\\", u"c:\\a\\t3", u"c:\\a\\t3.bmp"},
        {u"Z:\\lib\\x.y\\plate", u"plate", u"Z:\\lib\\x.y\\", u"Z:\\lib\\x.y\\plate", u"Z:\\lib\\x.y\\plate.bmp"},
        {u"a/b/c.tar.gz", u"c.tar.gz", u"a/b/", u"a/b/c.tar", u"a/b/c.tar.bmp"},
        {u"name.txt", u"name.txt", u"", u"name", u"name.bmp"},
        {u"C:name.txt", u"name.txt", u"C:", u"C:name", u"C:name.bmp"},
        {u"d:\\.hidden", u".hidden", u"d:\\", u"d:\\.hidden", u"d:\\.hidden.bmp"},
        {u"d:\\folder\\", u"", u"d:\\folder\\", u"d:\\folder\\", u"d:\\folder\\.bmp"},
        {u"", u"", u"", u"", u".bmp"},
    };
    for (const auto& c : cases) {
        Vrk_String p = c.path;
        EXPECT_EQ(getFileName(p), c.name) << p.toUtf8();
        EXPECT_EQ(getPath(p), c.folder) << p.toUtf8();
        EXPECT_EQ(removeExtension(p), c.noExtension) << p.toUtf8();
        EXPECT_EQ(changeExtension(p, u"bmp"), c.bmp) << p.toUtf8();
        EXPECT_EQ(changeExtension(p, u".bmp"), c.bmp) << p.toUtf8();
    }
    EXPECT_EQ(getFileName(u"c:\\a\\t3.sss", false), u"t3");

    Vrk_String folder = u"Z:\\lib";
    // A variable that is not const selects the overload that changes its argument in place, so the
    // next line can look at `folder` itself.
    ensureEndBSlash(folder);
    EXPECT_EQ(folder, u"Z:\\lib\\");
    EXPECT_EQ(ensureEndBSlash(folder), u"Z:\\lib\\");
    // A temporary binds to the const overload, which returns a new string. The slash already
    // counts as an end separator, so no backslash follows it.
    EXPECT_EQ(ensureEndBSlash(Vrk_String(u"a/")), u"a/");
    EXPECT_EQ(ensureEndBSlash(Vrk_String()), u"");
}

TEST(FileNames, ValidNamesOnTheHomePlatform) {
    // A device name is reserved only as a whole: COM10 has a digit too many and CONSOLE merely
    // begins with CON.
    for (const char16_t* good : {u"Plate", u"HEA 100.pr", u"Stock1.shp", u".hidden", u"Сталь", u"COM10", u"CONSOLE"})
        EXPECT_TRUE(isValidFileName(good)) << Vrk_String(good).toUtf8();
    // Device names are refused in either case, and "NUL.txt" shows that an extension does not free
    // them.
    for (const char16_t* bad : {u"", u"a\\b", u"a/b", u"c:x", u"what?", u"a*", u"\"q\"", u"<x>", u"a|b",
                                u"tab\t", u"dot.", u"blank ", u"con", u"NUL.txt", u"com1", u"LPT9.dat"})
        EXPECT_FALSE(isValidFileName(bad)) << Vrk_String(bad).toUtf8();
}

TEST(FileOps, CopyDeleteExistsAndFolders) {
    TempDir dir;
    put(dir / "a.bmp", "picture");
    put(dir / "b.bmp", "old");
    const Vrk_String a = homePath(dir / "a.bmp"), b = homePath(dir / "b.bmp");
    EXPECT_TRUE(fileExists(a));
    EXPECT_FALSE(fileExists(homePath(dir.path())));
    EXPECT_TRUE(folderExists(homePath(dir.path())));

    // With `overwrite` false an existing target makes the copy fail, and the bytes read next must
    // still be the old ones.
    EXPECT_FALSE(copyFile(a, b, false));
    EXPECT_EQ(*vrk::os::readFile((dir / "b.bmp").string()), "old");
    EXPECT_TRUE(copyFile(a, b));
    EXPECT_EQ(*vrk::os::readFile((dir / "b.bmp").string()), "picture");
    EXPECT_TRUE(copyFile(a, a));  // one file: nothing to do, nothing lost
    EXPECT_EQ(*vrk::os::readFile((dir / "a.bmp").string()), "picture");
    EXPECT_FALSE(copyFile(homePath(dir / "none.bmp"), b));

    EXPECT_TRUE(deleteFile(b));
    // The file went with the first call, so deleting it again reports false.
    EXPECT_FALSE(deleteFile(b));
    EXPECT_FALSE(deleteFile(homePath(dir.path())));  // never a folder
    EXPECT_TRUE(folderExists(homePath(dir.path())));

    const Vrk_String deep = homePath(dir / "Cutting Stock" / "P1");
    EXPECT_TRUE(ObjectExportCreateDirectory(deep));
    // The second call finds the folder in place, which counts as success.
    EXPECT_TRUE(ObjectExportCreateDirectory(deep));
    EXPECT_TRUE(folderExists(deep));
    // On drive C: the ".." has no component before it to remove, so the path itself is refused.
    EXPECT_FALSE(ObjectExportCreateDirectory(u"C:\\..\\x"));
}

TEST(FileOps, FindFilesMatchesIgnoringCaseInSortedOrder) {
    TempDir dir;
    for (const char* name : {"b.txt", "A.TXT", "c.txt.bak", "Stock2.shp", "stock10.SHP", "x.shp", "sub/d.txt",
                             "sub/deeper/e.txt", "Sub2/f.txt", "other/g.bmp"})
        put(dir / name);
    ASSERT_TRUE(vrk::os::createDirectories((dir / "folder.txt").string()));  // a folder is no file
    const Vrk_String root = homePath(dir.path());  // without the final backslash

    // The old entry must vanish, which shows that the search empties its result array first.
    Vrk_StringArray found{u"stale"};
    ASSERT_TRUE(ObjectExportFindFiles(root, u"*.txt", found));
    // "c.txt.bak" is left out because the pattern has to cover the whole name. The extra
    // parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_TRUE(found == (Vrk_StringArray{root + u"\\A.TXT", root + u"\\b.txt"}));
    ASSERT_TRUE(ObjectExportFindFiles(root, u"Stock*.shp", found));
    // Names compare character by character, not by number: '1' sorts before '2', so stock10
    // precedes Stock2. A comparison that minds case would put the capital S first.
    EXPECT_TRUE(found == (Vrk_StringArray{root + u"\\stock10.SHP", root + u"\\Stock2.shp"}));
    ASSERT_TRUE(ObjectExportFindFiles(root, u"?.shp", found));
    EXPECT_TRUE(found == (Vrk_StringArray{root + u"\\x.shp"}));
    put(dir / "sub" / "noext");
    // "*.*" also takes names without a dot, such as "noext". The results keep the folder as the
    // caller spelled it, "Sub", though it is "sub" on disk.
    ASSERT_TRUE(ObjectExportFindFiles(root + u"\\Sub", u"*.*", found));
    EXPECT_TRUE(found == (Vrk_StringArray{root + u"\\Sub\\d.txt", root + u"\\Sub\\noext"}));

    // The link leads back to the top folder, so a search that followed it would list the same
    // files again at every turn.
    std::filesystem::create_directory_symlink(dir.path(), dir / "sub" / "loop");  // not followed
    // The root ends in a backslash here, and the expected paths show that no second one is added.
    ASSERT_TRUE(ObjectExportFindFilesRecursive(root + u"\\", u"*.txt", found));
    EXPECT_TRUE(found == (Vrk_StringArray{root + u"\\A.TXT", root + u"\\b.txt", root + u"\\sub\\d.txt",
                                          root + u"\\sub\\deeper\\e.txt", root + u"\\Sub2\\f.txt"}));
    // A folder that cannot be listed gives false and still empties the array, so no earlier
    // matches remain.
    EXPECT_FALSE(ObjectExportFindFiles(root + u"\\missing", u"*", found));
    EXPECT_EQ(found.length(), 0);
}

TEST(FileOps, FileTimesInSeconds) {
    TempDir dir;
    put(dir / "t.shp");
    ASSERT_TRUE(vrk::os::setModificationTime((dir / "t.shp").string(),
                                             vrk::os::FileTime(std::chrono::seconds(1700000000))));
    std::time_t t = 0;
    ASSERT_TRUE(ObjectExportGetFileTime(homePath(dir / "t.shp"), t));
    EXPECT_EQ(t, 1700000000);
    // The preset 5 shows that a failed call leaves the caller's variable untouched.
    t = 5;
    EXPECT_FALSE(ObjectExportGetFileTime(homePath(dir / "none.shp"), t));
    EXPECT_EQ(t, 5);
}

TEST(FileOps, LineFilesAreWindows1252WithCrlfUnlessTheyCannotBe) {
    TempDir dir;
    const Vrk_String path = homePath(dir / "Stock1.shp");
    Vrk_StringArray lines{u"HEA100¿6000¿2", u"", u"¤ price", u"last"};
    ASSERT_TRUE(ObjectExportWriteFile(path, lines));
    // The literals are split because a hex escape swallows every hex digit after it: "\xBF6000"
    // would be one oversized escape. The last line gets its CRLF too, and the empty line is a bare
    // CRLF.
    EXPECT_EQ(*vrk::os::readFile((dir / "Stock1.shp").string()), "HEA100\xBF" "6000\xBF" "2\r\n\r\n\xA4 price\r\nlast\r\n");
    Vrk_StringArray back{u"stale"};
    ASSERT_TRUE(ObjectExportReadFile(path, back));
    EXPECT_TRUE(back == lines);

    // Text that Windows-1252 cannot hold is saved as UTF-8 with a byte-order mark.
    Vrk_StringArray wide{u"Сталь", u"鋼材¿1"};
    ASSERT_TRUE(ObjectExportWriteFile(path, wide));
    EXPECT_TRUE(vrk::os::readFile((dir / "Stock1.shp").string())->starts_with("\xEF\xBB\xBF"));
    ASSERT_TRUE(ObjectExportReadFile(path, back));
    EXPECT_TRUE(back == wide);

    // LF files, a last line without end, UTF-8 typed without a mark, and an empty file.
    put(dir / "lf.buy", "a\nb\xE9\nc");
    // The byte E9 before a line feed is not valid UTF-8, so the file is read as Windows-1252,
    // where it is é.
    ASSERT_TRUE(ObjectExportReadFile(homePath(dir / "lf.buy"), back));
    EXPECT_TRUE(back == (Vrk_StringArray{u"a", u"bé", u"c"}));
    put(dir / "typed.txt", "M12\nb\xC3\xA9\r\n\xE2\x82\xAC\n");
    ASSERT_TRUE(ObjectExportReadFile(homePath(dir / "typed.txt"), back));
    // The bytes C3 A9 and E2 82 AC form valid UTF-8, so they read as é and € even without a mark.
    // The final line feed ends the third line and starts no fourth.
    EXPECT_TRUE(back == (Vrk_StringArray{u"M12", u"bé", u"€"}));
    ASSERT_TRUE(ObjectExportWriteFile(path, {}));
    ASSERT_TRUE(ObjectExportReadFile(path, back));
    // An empty file reads as no lines, not as one empty line.
    EXPECT_EQ(back.length(), 0);

    // A line break inside a line has no form in this format: refused, the file stays.
    ASSERT_TRUE(ObjectExportWriteFile(path, lines));
    // Clearing first ensures that the file name found below comes from the refused write.
    vrk::cad::clearCommandLine();
    EXPECT_FALSE(ObjectExportWriteFile(path, {u"two\nlines"}));
    EXPECT_NE(vrk::cad::commandLineUtf8().find("Stock1.shp"), std::string::npos);
    {
        // The fault makes the write fail at its sync stage. It ends with this block, before the
        // file is read again to show that the old lines survived.
        vrk::os::WriteFault fault(vrk::os::WriteStage::Sync);
        EXPECT_FALSE(ObjectExportWriteFile(path, {u"new"}));
    }
    ASSERT_TRUE(ObjectExportReadFile(path, back));
    EXPECT_TRUE(back == lines);

    back = lines;
    EXPECT_FALSE(ObjectExportReadFile(homePath(dir / "none.shp"), back));
    // The mark settles the encoding as UTF-8, so the byte FF is an error and not a reason to fall
    // back to Windows-1252. The good first line must not reach `back` either.
    put(dir / "bad.shp", "\xEF\xBB\xBFok\n\xFF\n");
    EXPECT_FALSE(ObjectExportReadFile(homePath(dir / "bad.shp"), back));
    EXPECT_TRUE(back == lines);
}

TEST(FileOps, AddToSortedFindsThePlaceOfANewName) {
    // The list grows with each call, so the places count earlier inserts: "zz" goes to 5 because
    // five names are there by then.
    Vrk_StringArray names{u"HEA100", u"hea120", u"IPE80"};
    EXPECT_EQ(ObjectExportAddToSorted(names, u"HEA110"), 1);
    EXPECT_EQ(ObjectExportAddToSorted(names, u"a"), 0);
    EXPECT_EQ(ObjectExportAddToSorted(names, u"zz"), 5);
    EXPECT_EQ(ObjectExportAddToSorted(names, u"hea100"), 2);  // after its upper-case twin
    EXPECT_TRUE(names == (Vrk_StringArray{u"a", u"HEA100", u"hea100", u"HEA110", u"hea120", u"IPE80", u"zz"}));
    Vrk_StringArray empty;
    EXPECT_EQ(ObjectExportAddToSorted(empty, u"x"), 0);
}

TEST(Numbers, RoundToAStepAndSortWithCarriedIndices) {
    struct Case {
        double value, step, rounded;
    } cases[] = {
        {12.5, 1, 13}, {12.49, 1, 12}, {-12.5, 1, -13}, {0.4999999999999999, 1, 0},
        {7.3, 0.5, 7.5}, {100, 0, 100}, {100, -1, 100}, {1e300, 1, 1e300},
    };
    // 7.3 is 14.6 steps of 0.5, which rounds to 15 steps, hence 7.5. The value 1e300 is whole
    // already and far beyond integer types, so it must come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(ObjectExportRoundTo(c.value, c.step), c.rounded) << c.value << " by " << c.step;
    // NaN is unequal to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(ObjectExportRoundTo(NAN, 1)));

    Vrk_Array<double> xs{0.5, 0.1, 0.5, 0.3};
    Vrk_Array<int> idx{0, 1, 2, 3};
    ASSERT_TRUE(ObjectExportSort(xs, idx));
    EXPECT_TRUE(xs == (Vrk_Array<double>{0.1, 0.3, 0.5, 0.5}));
    // 0.1 came from place 1 and 0.3 from place 3, then the two 0.5 follow from 0 and 2.
    EXPECT_TRUE(idx == (Vrk_Array<int>{1, 3, 0, 2}));  // equal values keep their order
    Vrk_Array<int> shorter{0};
    EXPECT_FALSE(ObjectExportSort(xs, shorter));
    std::vector<double> v{3, 1, 2};
    std::vector<int> c{7, 8, 9};
    ASSERT_TRUE(ObjectExportSort(v, c));
    // 1 brings its 8 along, 2 its 9 and 3 its 7.
    EXPECT_EQ(c, (std::vector<int>{8, 9, 7}));
}
