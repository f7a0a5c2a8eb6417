/*
 * Drives the cutting-stock dialog through a scripted driver and checks both what it shows and what
 * it leaves behind. A test first registers handlers for the dialog, its prompts, message boxes and
 * file dialogs, and then calls StartDlgCSP2, which runs them and returns once a handler clicks OK
 * or Cancel. Checks on grids and controls therefore sit inside the handler, while checks on the
 * record, the recorded boxes and the files on disk follow the call. The fixture supplies the
 * sample record and the library folders in which the projects have their files.
 */
#include "module/production/dlg_csp2.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "module/production/csp_exchange.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/os/fs.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = Vrk_DlgCSP2;
using P = Vrk_DlgPromptString;

// The test framework builds a new fixture object for each test, so a test may change `data`
// freely, for example by adding a project or setting export mode, without affecting the others.
class CuttingStockDialogTest : public DialogTest {
protected:
    // North (1) with a part, a bar and a purchase; South (2) with a part only.
    static DlgCSP2Data projects() {
        DlgCSP2Data d;
        // This is an EXPECT because the function returns a value, and the ASSERT macros compile
        // only in functions returning void.
        EXPECT_TRUE(d.fromJson(R"({"projects": [{"id": 1, "name": "North"}, {"id": 2, "name": "South"}],
            "tables": [
              {"headers": ["Section", "Length", "Count"],
               "rows": [{"project": 1, "cells": ["IPE200", "2500", "4"]}, {"project": 2, "cells": ["HEA100", "900", "1"]}]},
              {"headers": ["Section", "Length", "Count"], "rows": [{"project": 1, "cells": ["IPE200", "12000", "2"]}]},
              {"headers": ["Section", "Length", "Count"], "rows": [{"project": 1, "cells": ["IPE200", "6000", "1"]}]}]})"));
        return d;
    }
    static D& dlg(win::Dlg& d) { return *dynamic_cast<D*>(d.dialog()); }
    static CComboBox& list(win::Dlg& d) { return *static_cast<CComboBox*>(d.control(D::IDC_PROJECTS)); }
    static Vrk_Array<Vrk_StringArray> shown(win::Dlg& d, int table) {
        Vrk_Array<Vrk_StringArray> rows;
        dlg(d).grid(table).getAllRows(rows);
        return rows;
    }
    // Rectangles are taken relative to the dialog, so the edges of different controls can be
    // subtracted from each other directly.
    static CRect placed(win::Dlg& d, int id) { return d.control(id)->GetWindowRectInParent(); }
    std::filesystem::path folder(const std::string& project) const { return libs.lib("Cutting Stock") / project; }
    // Writes a file and then sets its modification time to a fixed instant plus `minute` minutes.
    // Files written one right after the other could otherwise carry times too close to tell which
    // is the newest; minute 5 is 300 seconds later than minute 0.
    void writeDated(const std::string& project, const std::string& name, const std::string& text, int minute) {
        LibraryFolders::writeText(folder(project) / name, text);
        const auto t = std::chrono::system_clock::from_time_t(1577836800 + 60 * minute);
        ASSERT_TRUE(os::setModificationTime((folder(project) / name).string(), t).ok());
    }
    // Queues one answer for the name prompt. The name is captured by value because the handler
    // runs long after this function has returned.
    void answerPrompt(std::u16string name) {
        driver.onDialog(P::IDD, [name](win::Dlg& d) {
            d.retype(P::IDC_VALUE, name);
            d.click(IDOK);
        });
    }

    LibraryFolders libs;
    DlgCSP2Data data = projects();
};

// Checks the opening state first, then the layout after widening. Cancel ends the run, so
// StartDlgCSP2 must answer false.
TEST_F(CuttingStockDialogTest, OpensOnTheFirstProjectAndSharesTheWidthWhenResized) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(620));
        EXPECT_EQ(list(d).GetCount(), 2);
        EXPECT_EQ(list(d).GetCurSel(), 0);
        EXPECT_EQ(dlg(d).currentProject(), 1);
        EXPECT_EQ(shown(d, 0), tableRows({{u"IPE200", u"2500", u"4"}}));
        EXPECT_EQ(shown(d, 1), tableRows({{u"IPE200", u"12000", u"2"}}));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_RUN_ALL)), dialString(629));
        EXPECT_FALSE(d.visible(D::IDC_CHOOSE_FILES));
        auto& open = *dynamic_cast<CButtonST*>(d.control(D::IDC_OPEN_STOCK));
        EXPECT_TRUE(open.HasIcon());
        EXPECT_EQ(open.GetTooltipText(), dialString(618));
        snapshot(d, "cutting_stock");

        ASSERT_TRUE(d.resize(1100, 500));
        const CRect f0 = placed(d, D::IDC_FRAME_0), f1 = placed(d, D::IDC_FRAME_1), f2 = placed(d, D::IDC_FRAME_2);
        // Proportional edges share the width only nearly evenly; pixels round the gaps.
        EXPECT_GT(f0.Width(), 300);
        EXPECT_NEAR(f0.Width(), f1.Width(), f1.Width() / 20);
        EXPECT_NEAR(f1.Width(), f2.Width(), f1.Width() / 20);
        EXPECT_NEAR(f1.left - f0.right, f2.left - f1.right, 1);
        // The gap right of the third frame must match the gap left of the first one, both measured
        // against the box around the tables, give or take one pixel.
        EXPECT_NEAR(f2.right, placed(d, D::IDC_TABLES).right - (f0.left - placed(d, D::IDC_TABLES).left), 1);
        const CRect g1 = placed(d, D::IDC_GRID_1);
        EXPECT_NEAR(g1.right - f1.right, placed(d, D::IDC_GRID_0).right - f0.right, 1);
        // Row buttons under the left end of their grid, file buttons under its right end.
        EXPECT_EQ(placed(d, D::IDC_INSERT_1).left - g1.left, placed(d, D::IDC_INSERT_0).left - placed(d, D::IDC_GRID_0).left);
        EXPECT_EQ(g1.right - placed(d, D::IDC_SAVE_STOCK).right, placed(d, D::IDC_GRID_2).right - placed(d, D::IDC_SAVE_BUY).right);
        EXPECT_GT(placed(d, D::IDC_INSERT_1).top, g1.bottom);
        snapshot(d, "cutting_stock_wide");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgCSP2(data));
}

// Covers the two moments at which grid contents must reach the record: a change of project and OK.
// North is edited, left and visited again to show that its new row survived the trip through the
// record.
TEST_F(CuttingStockDialogTest, GridsAreStoredWhenTheProjectChangesAndOnOk) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_INSERT_1);  // an empty row below the active one
        // The column comes first and both count from 1: this is column 1 of row 2, the row just
        // inserted. The line break in the typed text finishes the cell edit.
        dlg(d).grid(1).SetActiveCell(1, 2);
        d.type(D::IDC_GRID_1, u"HEA100\n");
        d.choose(D::IDC_PROJECTS, u"South");
        EXPECT_EQ(dlg(d).currentProject(), 2);
        EXPECT_EQ(shown(d, 0), tableRows({{u"HEA100", u"900", u"1"}}));
        // South has no bars, so the grid must be emptied rather than go on showing North's rows.
        EXPECT_EQ(dlg(d).grid(1).getRowCount(), 0);
        d.click(D::IDC_DELETE_0);
        d.choose(D::IDC_PROJECTS, u"North");
        EXPECT_EQ(shown(d, 1), tableRows({{u"IPE200", u"12000", u"2"}, {u"HEA100", u"", u""}}));
        dlg(d).grid(2).SetActiveCell(2, 1);
        d.type(D::IDC_GRID_2, u"7000");  // still in the editor
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgCSP2(data));
    EXPECT_EQ(data.tables[1].projectRows(1), tableRows({{u"IPE200", u"12000", u"2"}, {u"HEA100", u"", u""}}));
    EXPECT_TRUE(data.tables[0].projectRows(2).isEmpty());
    EXPECT_EQ(data.tables[2].projectRows(1), tableRows({{u"IPE200", u"7000", u"1"}}));
}

// Two prompts open while the main handler runs, so their answers are queued beforehand and used in
// order. The first name is refused with a message box and the count stays at 3; the second is
// accepted and becomes project 4. The single recorded box at the end also shows that reading
// results without projects stays silent.
TEST_F(CuttingStockDialogTest, NewAndDeletedProjects) {
    data.addProject(u"East");
    answerPrompt(u"a\\b");
    driver.onMessageBox(IDOK);  // the name cannot name a folder
    answerPrompt(u"North");     // a name in use is taken: the two share a folder
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_NEW_PROJECT);
        EXPECT_EQ(list(d).GetCount(), 3);
        d.click(D::IDC_NEW_PROJECT);
        EXPECT_EQ(list(d).GetCount(), 4);
        EXPECT_EQ(list(d).GetCurSel(), 3);
        EXPECT_EQ(dlg(d).currentProject(), 4);
        EXPECT_EQ(dlg(d).grid(0).getRowCount(), 0);
        d.click(D::IDC_DELETE_PROJECT);  // the last: the one before it is shown
        EXPECT_EQ(list(d).GetCurSel(), 2);
        EXPECT_EQ(dlg(d).currentProject(), 3);
        d.choose(D::IDC_PROJECTS, u"North");
        // With the duplicate gone, three projects remain, so three deletions empty the list and
        // leave no current project.
        for (int i = 0; i < 3; ++i) d.click(D::IDC_DELETE_PROJECT);
        EXPECT_EQ(dlg(d).currentProject(), -1);
        EXPECT_EQ(list(d).GetCount(), 0);
        for (int t = 0; t < 3; ++t) EXPECT_EQ(dlg(d).grid(t).getRowCount(), 0);
        // Rows typed now would belong to no project.
        for (int id : {D::IDC_GRID_0, D::IDC_GRID_1, D::IDC_INSERT_1, D::IDC_DELETE_2}) EXPECT_FALSE(d.enabled(id)) << id;
        d.click(D::IDC_RUN_ALL);  // nothing to read
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgCSP2(data));
    EXPECT_EQ(data.projectCount(), 0);
    for (const DlgCSP2Table& t : data.tables) EXPECT_TRUE(t.rows.isEmpty());
    ASSERT_EQ(boxes().size(), 1u);
}

// North has two dated stock files and an unreadable purchase file, South has nothing. Only North's
// newest stock file may replace rows; a failed or missing file gets its line in the report and
// leaves the table as it was.
TEST_F(CuttingStockDialogTest, ReadAllResultsReportsWhatWasReadAndKeepsWhatWasNot) {
    // The literals are split after each separator byte because a hex escape takes every hex digit
    // that follows: "\xbf6000" would be read as one oversized escape.
    writeDated("North", "old.shp", "IPE200\xbf" "6000\xbf" "9\r\n", 0);
    writeDated("North", "new.shp", "IPE200\xbf" "12000\xbf" "3\r\nHEA100\xbf" "6000\xbf" "1\r\n", 5);
    // After the byte order mark comes 0xC3, which opens a two-byte UTF-8 sequence, but 0x28 cannot
    // continue one, so decoding has to fail.
    writeDated("North", "r.buy", "\xef\xbb\xbf\xc3\x28\r\n", 5);  // damaged: not read
    std::u16string report;
    driver.onMessageBox([&](const win::MessageBoxRequest& r) {
        report = r.text;
        EXPECT_EQ(Vrk_String(r.caption), dialString(652));
        return IDOK;
    });
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_RUN_ALL);
        EXPECT_EQ(shown(d, 1), tableRows({{u"IPE200", u"12000", u"3"}, {u"HEA100", u"6000", u"1"}}));
        EXPECT_EQ(shown(d, 2), tableRows({{u"IPE200", u"6000", u"1"}}));
        const Vrk_StringArray& lines = dlg(d).report().lines;
        ASSERT_EQ(lines.length(), 1 + 2 * 4);
        const Vrk_String rule(std::u16string(116, u'-'));
        for (int i : {0, 4, 8}) EXPECT_EQ(lines[i], rule);
        for (int i : {2, 6}) EXPECT_EQ(lines[i], u"");
        // The same instant as minute 5 above, turned into local time because the report shows
        // local time; the test thus holds in every time zone.
        std::time_t written = 1577836800 + 300;
        std::tm local{};
        ASSERT_TRUE(localtime_r(&written, &local));
        char when[64];
        std::strftime(when, sizeof when, "%d %B, %Y (%H:%M)", &local);
        EXPECT_EQ(lines[1], dialString(635) + u" \"new.shp\" " + dialString(634) + u" \"North\" " + dialString(636) +
                                Vrk_String::fromUtf8(when));
        EXPECT_EQ(lines[3], dialString(640) + u" \"r.buy\" " + dialString(634) + u" \"North\".");
        EXPECT_EQ(lines[5], dialString(633) + u" " + dialString(634) + u" \"South\".");
        EXPECT_EQ(lines[7], dialString(637) + u" " + dialString(634) + u" \"South\".");
        EXPECT_EQ(dlg(d).report().text2, dialString(285));
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgCSP2(data));
    EXPECT_NE(report.find(u"new.shp"), std::u16string::npos);
    EXPECT_EQ(data.tables[2].projectRows(1), tableRows({{u"IPE200", u"6000", u"1"}}));
    EXPECT_TRUE(std::filesystem::is_directory(folder("South")));
}

// Runs the export twice, first with suggested names and then with a file dialog per project. The
// dialog is cancelled afterwards, yet the files must exist: they are written at the click, not on
// OK.
TEST_F(CuttingStockDialogTest, ExportModeWritesEveryProjectsStockFile) {
    data.exportMode = true;
    data.addProject(u"East");
    // Occupies number 2 in South. The suggested name must then be stock3.shp, which shows that the
    // capital letter does not hide the file and that numbering continues after the highest number
    // instead of filling the gap at 1.
    LibraryFolders::writeText(folder("South") / "Stock2.shp", "");
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.text(D::IDC_RUN_ALL)), dialString(628));
        EXPECT_TRUE(d.visible(D::IDC_CHOOSE_FILES));
        for (int id : {D::IDC_NEW_PROJECT, D::IDC_DELETE_PROJECT, D::IDC_GRID_0, D::IDC_GRID_2, D::IDC_INSERT_0,
                       D::IDC_OPEN_BUY, D::IDC_SAVE_BUY})
            EXPECT_FALSE(d.enabled(id)) << id;
        for (int id : {D::IDC_PROJECTS, D::IDC_GRID_1, D::IDC_INSERT_1, D::IDC_OPEN_STOCK, D::IDC_SAVE_STOCK,
                       D::IDC_RUN_ALL, D::IDC_CHOOSE_FILES})
            EXPECT_TRUE(d.enabled(id)) << id;
        snapshot(d, "cutting_stock_export");
        d.click(D::IDC_RUN_ALL);
        EXPECT_TRUE(driver.fileDialogs().empty());
        // With the box ticked every export asks; a cancelled one writes nothing.
        d.tick(D::IDC_CHOOSE_FILES);
        // The answers follow the order of the projects: North is cancelled, South gets a chosen
        // path and East is cancelled.
        driver.onFileDialogCancel();
        std::u16string chosen = u"Z:" + (folder("South") / "Chosen").u16string();
        std::replace(chosen.begin(), chosen.end(), u'/', u'\\');
        driver.onFileDialog(chosen);
        driver.onFileDialogCancel();
        d.click(D::IDC_RUN_ALL);
        EXPECT_EQ(driver.fileDialogs().size(), 3u);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgCSP2(data));
    EXPECT_EQ(LibraryFolders::readText(folder("North") / "stock1.shp"), "IPE200\xbf" "12000\xbf" "2\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder("South") / "stock3.shp"));
    // East has no bars and still gets its file, only an empty one.
    EXPECT_EQ(LibraryFolders::readText(folder("East") / "stock1.shp"), "");
    // The name was given as "Chosen"; the extension is added and the name is put in lower case.
    EXPECT_TRUE(std::filesystem::exists(folder("South") / "chosen.shp"));
}

// A folder bearing the file's name makes the write fail whatever the access rights are. The file
// dialog is answered with the name it suggests, so the save runs into that folder, and the one
// message must name the full path in lower case.
TEST_F(CuttingStockDialogTest, FileButtonsSayWhenAFileCannotBeWritten) {
    std::filesystem::create_directories(folder("North") / "stock1.buy");  // a folder in the way
    driver.onFileDialog([](const win::FileDialogRequest& r) { return std::optional(r.fileName); });
    driver.onMessageBox(IDOK);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_SAVE_BUY);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgCSP2(data));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(Vrk_String(boxes()[0].text), string(9111) + u"\n" + vrk::ui::csp::projectFolder(u"North").toLower() + u"stock1.buy");
    EXPECT_EQ(Vrk_String(driver.fileDialogs()[0].title), dialString(619));
    EXPECT_EQ(Vrk_String(driver.fileDialogs()[0].filter), dialString(627) + u" (*.buy)|*.buy||");
}

}  // namespace
}  // namespace vrk::ui::testing
