/*
 * Runs the exchange functions and the project list against real folders on disk, comparing exact
 * bytes, names and rows. The fixture gives each test a project folder in two forms: a disk path
 * for planting and inspecting files, and the module's own backslash name for the calls under test.
 * File times are set by hand so that the newest-file choice does not depend on how fast a test
 * runs. File dialogs are answered by a driver, whose answer has to be queued before the call that
 * opens the dialog.
 */
#include "module/production/csp_exchange.h"

#include <filesystem>

#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "core/files/files.h"
#include "platform/os/fs.h"
#include "platform/win/common_dialogs.h"

namespace vrk::ui::testing {
namespace {

using namespace vrk::ui::csp;

class ExchangeTest : public DialogTest {
protected:
    // A project's folder on disk and as the module names it.
    std::filesystem::path folder(const std::string& project) const { return libs.lib("Cutting Stock") / project; }
    static Vrk_String named(const std::string& project) { return projectFolder(Vrk_String::fromUtf8(project)); }
    // The ASSERT inside only leaves this helper, so after a failure the calling test still goes on
    // with the wrong time.
    void setTime(const std::filesystem::path& file, int secondsAfter2020) {
        const auto t = std::chrono::system_clock::from_time_t(1577836800 + secondsAfter2020);
        ASSERT_TRUE(os::setModificationTime(file.string(), t).ok());
    }

    LibraryFolders libs;
};

TEST_F(ExchangeTest, ProjectIdentifiersAndNames) {
    DlgCSP2Data d;
    EXPECT_EQ(d.addProject(u"A"), 1);
    EXPECT_EQ(d.addProject(u"B"), 2);
    EXPECT_EQ(d.addProject(u"A"), 3);  // a name in use is taken: such projects share a folder
    // Rows are stored under the identifier but removeProject takes a position: position 2 is the
    // second "A" with identifier 3, so "x" goes and "y" of project 1 stays. Afterwards 3 is free
    // and goes to "C", while position 3 is past the end of the three projects.
    d.tables[1].storeProject(3, tableRows({{u"x"}}));
    d.tables[1].storeProject(1, tableRows({{u"y"}}));
    ASSERT_TRUE(d.removeProject(2));
    EXPECT_EQ(d.tables[1].rows, tableRows({{u"y"}}));
    EXPECT_EQ(d.addProject(u"C"), 3);
    EXPECT_FALSE(d.removeProject(3));
    // Names that would put a project's files outside its own folder.
    for (const char16_t* bad : {u"", u"..", u"..\\x", u"a\\b", u"a/b", u"c:"})
        EXPECT_EQ(d.addProject(bad), -1) << Vrk_String(bad).toUtf8();
    EXPECT_EQ(d.projectCount(), 3);
}

TEST_F(ExchangeTest, NextStockFileName) {
    const Vrk_String f = named("P");
    EXPECT_EQ(nextStockFileName(f, u"shp"), f + u"Stock1.shp");  // no folder yet
    const struct {
        std::vector<std::string> files;
        // Numbers compare by value and only within the extension: 10 beats 2, and 30 belongs to a
        // .buy file, so 11 follows. Names without a number count for nothing, which gives 1. The
        // last case exceeds any 64-bit integer.
        const char16_t* next;
    } cases[] = {
        {{"Stock2.shp", "Stock10.shp", "Stock30.buy"}, u"Stock11.shp"},
        {{"Stockx.shp", "other.shp"}, u"Stock1.shp"},
        {{"stock7.SHP", "Stock007b.shp"}, u"Stock8.shp"},
        {{"Stock99999999999999999999999.shp", "Stock5.shp"}, u"Stock100000000000000000000000.shp"},
    };
    for (const auto& c : cases) {
        // Files left by the case before would raise the number: Stock10.shp from the first case
        // would turn the second one's Stock1 into Stock11.
        std::filesystem::remove_all(folder("P"));
        for (const std::string& name : c.files)
            LibraryFolders::writeText(folder("P") / name, "");
        EXPECT_EQ(nextStockFileName(f, u"shp"), f + c.next) << Vrk_String(c.next).toUtf8();
    }
    EXPECT_EQ(nextStockFileName(f, u"shpx"), u"");
}

TEST_F(ExchangeTest, ChosenPathsAreLowerCaseWithTheirExtension) {
    EXPECT_EQ(exchangePath(u"D:\\Out\\X.SHP", u"shp"), u"d:\\out\\x.shp");
    EXPECT_EQ(exchangePath(u"results", u"shp"), u"results.shp");
    // A different extension is kept and the wanted one added after it, not swapped.
    EXPECT_EQ(exchangePath(u"results.buy", u"shp"), u"results.buy.shp");
}

TEST_F(ExchangeTest, FilesAreReadAndWrittenByteForByte) {
    DlgCSP2Table t;
    t.storeProject(1, tableRows({{u"1", u"2", u""}, {u"a", u"b"}}));
    t.storeProject(2, tableRows({{u"other"}}));
    const Vrk_String f = named("P");
    ASSERT_TRUE(ObjectExportCreateDirectory(f));
    ASSERT_TRUE(writeTableFile(f + u"out.shp", t, 1));
    // The empty last cell shows as a separator right before the line end. The literals are split
    // after each \xbf because a hex escape would swallow a following digit or letter such as 2 or
    // b.
    EXPECT_EQ(LibraryFolders::readText(folder("P") / "out.shp"), "1\xbf" "2\xbf\r\na\xbf" "b\r\n");

    // A row ends at the line feed, with or without a carriage return before it. A carriage return
    // inside a line is dropped without splitting it, so "x\ry" becomes the one cell "xy".
    LibraryFolders::writeText(folder("P") / "in.shp", "a\xbf" "b\xbf" "c\nHEA 100\xbf" "6000\r\nx\ry\r\n");
    ASSERT_TRUE(readTableFile(f + u"in.shp", t, 1));
    EXPECT_EQ(t.projectRows(1), tableRows({{u"a", u"b", u"c"}, {u"HEA 100", u"6000"}, {u"xy"}}));
    EXPECT_EQ(t.projectRows(2), tableRows({{u"other"}}));
}

TEST_F(ExchangeTest, FailedReadsAndWritesKeepTheRows) {
    DlgCSP2Table t;
    t.storeProject(1, tableRows({{u"kept"}}));
    const DlgCSP2Table before = t;
    const Vrk_String f = named("P");
    EXPECT_FALSE(readTableFile(f + u"missing.shp", t, 1));
    // The UTF-8 mark is followed by C3 28, which is not valid UTF-8 since 28 cannot continue a
    // sequence, so the read is refused as a whole.
    LibraryFolders::writeText(folder("P") / "marked.shp", "\xef\xbb\xbf\xc3\x28\n");
    EXPECT_FALSE(readTableFile(f + u"marked.shp", t, 1));
    EXPECT_EQ(t, before);
    // A folder stands where the file should go.
    std::filesystem::create_directories(folder("P") / "taken.shp");
    EXPECT_FALSE(writeTableFile(f + u"taken.shp", t, 1));
}

TEST_F(ExchangeTest, NewestFileTakesTheFirstListedAmongEqualTimes) {
    const Vrk_String f = named("P");
    Vrk_String path;
    std::time_t time = 0;
    EXPECT_FALSE(newestFile(f, u"buy", path, time));
    for (const char* name : {"b.buy", "a.buy", "c.shp"}) {
        // b.buy is written before a.buy with the same time, so a.buy winning shows that listing
        // order decides, not creation order. One second more is enough for b.buy to win.
        LibraryFolders::writeText(folder("P") / name, "");
        setTime(folder("P") / name, 100);
    }
    ASSERT_TRUE(newestFile(f, u"buy", path, time));
    EXPECT_EQ(path, f + u"a.buy");
    setTime(folder("P") / "b.buy", 101);
    ASSERT_TRUE(newestFile(f, u"buy", path, time));
    EXPECT_EQ(path, f + u"b.buy");
    EXPECT_EQ(time, 1577836800 + 101);
}

TEST_F(ExchangeTest, FileDialogOffersTheDefaultNameAndLowerCasesTheChoice) {
    DlgCSP2Data d;
    d.addProject(u"P");
    d.tables[1].storeProject(1, tableRows({{u"HEA100", u"6000"}}));
    FileRequest save{0, 1, u"shp", u"Stock (*.shp)", u"Save file", false, true};
    const Vrk_String f = named("P");
    driver.onFileDialog(std::u16string((f + u"Mine.SHP").view()));
    Vrk_String used;
    EXPECT_EQ(exchangeFile(d, save, nullptr, &used), FileResult::Done);
    ASSERT_EQ(driver.fileDialogs().size(), 1u);
    const win::FileDialogRequest& asked = driver.fileDialogs()[0];
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.title, u"Save file");
    EXPECT_EQ(asked.filter, u"Stock (*.shp)|*.shp||");
    EXPECT_EQ(asked.defaultExt, u"shp");
    EXPECT_EQ(Vrk_String(asked.fileName), f + u"Stock1.shp");
    EXPECT_EQ(asked.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST),
              DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(used, f.toLower() + u"mine.shp");
    // The path used was lower-cased including its folder, yet the file is found in the folder "P".
    EXPECT_EQ(LibraryFolders::readText(folder("P") / "mine.shp"), "HEA100\xbf" "6000\r\n");

    // Opening offers the newest file and must find it; Cancel changes nothing.
    FileRequest open{0, 1, u"shp", u"Stock (*.shp)", u"Open file", true, true};
    driver.onFileDialogCancel();
    // Emptied first, so that rows appearing after Cancel would show that a file had been read.
    d.tables[1].storeProject(1, {});
    EXPECT_EQ(exchangeFile(d, open, nullptr), FileResult::Cancelled);
    EXPECT_EQ(Vrk_String(driver.fileDialogs()[1].fileName), f + u"mine.shp");
    EXPECT_TRUE(driver.fileDialogs()[1].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(d.tables[1].rows.isEmpty());
    // Without the dialog the default, here the newest file, is read directly.
    open.showDialog = false;
    EXPECT_EQ(exchangeFile(d, open, nullptr), FileResult::Done);
    EXPECT_EQ(d.tables[1].rows, tableRows({{u"HEA100", u"6000"}}));

    // Nothing runs for a project outside the list or an unsuitable extension.
    EXPECT_EQ(exchangeFile(d, {1, 1, u"shp", u"", u"", true, false}, nullptr), FileResult::NotRun);
    EXPECT_EQ(exchangeFile(d, {0, 1, u"sh", u"", u"", true, false}, nullptr), FileResult::NotRun);
}

}  // namespace
}  // namespace vrk::ui::testing
