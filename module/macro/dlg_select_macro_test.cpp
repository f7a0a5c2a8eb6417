/*
 * Drives the modal macro selection dialog through StartDlgSelectMacro and checks what a person
 * sees and what the caller gets back. Each test hands the driver a callback first and then calls
 * open(), which returns only after that callback has ended the dialog; results are read from the
 * fixture's members afterwards. The fixture points the settings at a temporary copy of the sample
 * macros, so the previews that the dialog makes land in that copy. The expected captions and grid
 * cells rest on the modules and properties of those samples.
 */
#include "module/macro/dlg_select_macro.h"

#include <filesystem>

#include "core/dialogs/dialog_helpers.h"
#include "core/settings/scoped_settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/spread/window/spread_api.h"
#include "platform/win/controls/list_ctrl.h"

namespace vrk::ui::testing {
namespace {

namespace fs = std::filesystem;
using D = CDlgSelectMacro;

class SelectMacroTest : public MacroDetailTest {
protected:
    void SetUp() override {
        MacroDetailTest::SetUp();
        fs::copy(fs::path(VORKAN_SOURCE_DIR) / "samples/library/Macros", library_ / "Macros");
        // The empty last component makes the path end in a separator, because library paths are
        // built by plain concatenation with libDir().
        settings_.emplace((library_.path() / "").string());
    }
    void TearDown() override {
        settings_.reset();
        MacroDetailTest::TearDown();
    }
    // An empty array means no flags and takes the overload that enables every name, so the
    // overload with flags is reached only with a filled array.
    bool open(const AcArray<bool>& enabled = AcArray<bool>()) {
        return enabled.isEmpty() ? StartDlgSelectMacro(title, names, 96, 72, selected, altExit, showNote)
                                 : StartDlgSelectMacro(title, names, enabled, 96, 72, selected, altExit, showNote);
    }
    static CListCtrl& list(win::Dlg& d) { return dynamic_cast<CListCtrl&>(*d.control(D::IDC_MACROS)); }
    static std::vector<std::u16string> captions(win::Dlg& d) {
        std::vector<std::u16string> out;
        for (int i = 0; i < list(d).GetItemCount(); ++i)
            out.push_back(list(d).GetItemText(i, 0));
        return out;
    }
    static CRect rectOf(win::Dlg& d, int id) {
        CRect r;
        d.control(id)->GetWindowRect(&r);
        return r;
    }
    // Scrolls the cell into view, as a person does, and clicks it.
    static void clickShownCell(win::Dlg& d, int col, int row) {
        SSShowCell(gridOf(d, D::IDC_GRID).GetSafeHwnd(), col, row);
        clickCell(d, D::IDC_GRID, col, row);
    }
    bool fileInLibrary(const std::string& name) const { return fs::exists(library_.path() / "Macros" / name); }

    vrk::testing::TempDir library_{"vorkan-macros"};
    std::optional<vrk::testing::ScopedSettings> settings_;
    Vrk_String title;
    // The second name carries its extension and the others do not: both forms must give the same
    // kind of caption and a result with exactly one ".dwg".
    Vrk_StringArray names{u"Macros\\Beam splice 1", u"Macros\\Beam splice 2.dwg", u"Macros\\End plate",
                          u"Macros\\Base plate", u"Macros\\Fin plate"};
    // A marker that is no drawing path: if it survives, the dialog did not write the result.
    Vrk_String selected{u"unchanged"};
    bool altExit = false;
    bool showNote = false;
};

TEST_F(SelectMacroTest, ShowsEveryMacroWithItsPictureOrAPreviewMadeForIt) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(1116).str());
        EXPECT_EQ(d.text(D::IDC_FILTER_GROUP), dialString(1644).str() + u"  ");
        EXPECT_FALSE(d.enabled(D::IDC_ALT_EXIT));
        EXPECT_FALSE(d.visible(D::IDC_NOTE));
        EXPECT_TRUE(d.dialog()->IsDlgButtonChecked(D::IDC_FILTER_ON));
        // Two names that differ only in their last digits: every caption is the full name.
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{u"Beam splice 1", u"Beam splice 2", u"End plate",
                                                            u"Base plate", u"Fin plate"}));
        snapshot(d, "select-macro");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
    EXPECT_EQ(selected, u"unchanged");
    EXPECT_TRUE(fileInLibrary("Beam splice 2.abm"));
    EXPECT_TRUE(fileInLibrary("Fin plate.abm"));
    EXPECT_FALSE(fileInLibrary("End plate.abm")) << "a drawing with a picture needs no preview";
}

TEST_F(SelectMacroTest, CaptionsLoseTheirLastDigitsWhileTheyStillTellTheMacrosApart) {
    // Without Beam splice 2, dropping the final 1 leaves a caption that no other macro shares.
    // With the default names both splices would shrink to the same text, so there the digits stay.
    names = Vrk_StringArray({u"Macros\\Beam splice 1", u"Macros\\End plate"});
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{stripNumbersAtEnd(u"Beam splice 1").str(), u"End plate"}));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

// Each text takes two columns, its tick first: 4 texts, the module's name and three properties,
// make 8 columns. Property n is ticked in column 2n+1 and read in 2n+2, so Web plates, the third
// of Splice, has its tick in 7 and its text in 8.
TEST_F(SelectMacroTest, TheFilterGridShowsModulesAndPropertiesInPairsOfColumns) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = gridOf(d, D::IDC_GRID);
        // Modules of all drawings, first seen first; the longest row (Splice) has 4 texts.
        ASSERT_EQ(g.getRowCount(), 6);
        ASSERT_EQ(g.getColCount(), 8);
        Vrk_StringArray headers;
        g.getColumnHeaders(headers);
        // The header array counts from 0 but the grid's columns from 1: headers[6] stands over
        // column 7.
        EXPECT_EQ(headers[0], dialString(1119));
        EXPECT_EQ(headers[2], dialString(1120) + u" 1");
        EXPECT_EQ(headers[6], dialString(1120) + u" 3");
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 1), u"Splice");
        EXPECT_EQ(cell(d, D::IDC_GRID, 8, 1), u"Web plates");
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), u"0");
        EXPECT_EQ(cell(d, D::IDC_GRID, 4, 2), u"M20") << "a module's properties of every drawing";
        COLORREF back = 0, fore = 0;
        SSGetColor(g.GetSafeHwnd(), 7, 2, &back, &fore);
        EXPECT_EQ(back, D::kUnusedCellColor) << "beyond the module's properties";
        EXPECT_TRUE(SSGetLock(g.GetSafeHwnd(), 7, 2));
        EXPECT_GE(SSGetColWidthInPixels(g.GetSafeHwnd(), 3) + SSGetColWidthInPixels(g.GetSafeHwnd(), 4),
                  g.getCellWidth(3, Vrk_Spread::kHeader))
            << "a pair is as wide as its header needs";
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

// Ticks add up: the module cuts five drawings to two and the property to one. Unticking the module
// alone still leaves one; only without both ticks do all five return.
TEST_F(SelectMacroTest, TicksNarrowTheListAndAClickTicksOnce) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        clickShownCell(d, 1, 1);  // the module Splice
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), u"1");
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{u"Beam splice 1", u"Beam splice 2"}));
        clickShownCell(d, 7, 1);  // its property Web plates
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{stripNumbersAtEnd(u"Beam splice 1").str()}));
        clickShownCell(d, 1, 1);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), u"0");
        EXPECT_EQ(captions(d).size(), 1u) << "the ticked property still narrows";
        clickShownCell(d, 7, 1);
        EXPECT_EQ(captions(d).size(), 5u);
        // A grey cell beyond a module's properties does nothing.
        clickShownCell(d, 7, 2);
        EXPECT_EQ(captions(d).size(), 5u);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

TEST_F(SelectMacroTest, OkTakesTheSelectedDrawingAndNothingSelectedKeepsTheDialogOpen) {
    // Offers the second button, so that the check after OK proves the dialog sets the flag to
    // false and does not just leave it.
    altExit = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        d.chooseIndex(D::IDC_MACROS, 3);
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(selected, gSettings.libDir() + u"Macros\\Base plate.dwg");
    EXPECT_FALSE(altExit);

    // The last argument makes the choice a double click, which ends the dialog by itself, so no OK
    // follows. Index 1 already ends in ".dwg", and the extension must not be added twice.
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.chooseIndex(D::IDC_MACROS, 1, true); });
    ASSERT_TRUE(open());
    EXPECT_EQ(selected, gSettings.libDir() + u"Macros\\Beam splice 2.dwg");
}

TEST_F(SelectMacroTest, TheSecondWayOutEndsWithOkAndLeavesThePathAlone) {
    altExit = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // A drawing is selected on purpose: even then the second button must not write the path.
        d.chooseIndex(D::IDC_MACROS, 0);
        d.click(D::IDC_ALT_EXIT);
    });
    // The answer is true here just as after OK, so a caller has to look at altExit before using
    // the path.
    ASSERT_TRUE(open());
    EXPECT_TRUE(altExit);
    EXPECT_EQ(selected, u"unchanged");
}

TEST_F(SelectMacroTest, AHiddenFilterGivesTheListItsRoomAndStaysHiddenNextTime) {
    int listHeight = 0;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        listHeight = rectOf(d, D::IDC_MACROS).Height();
        d.click(D::IDC_TOGGLE_FILTER);
        EXPECT_FALSE(d.visible(D::IDC_GRID));
        EXPECT_GT(rectOf(d, D::IDC_MACROS).Height(), listHeight);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
    // The default passed in is true, so false can only come from a stored value, and it was stored
    // although the dialog was cancelled.
    EXPECT_FALSE(readDlgRegBool(D::kSizeKey, u"LARGE_DLG", true));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_FALSE(d.visible(D::IDC_GRID));
        const int hidden = rectOf(d, D::IDC_MACROS).Height();
        d.click(D::IDC_TOGGLE_FILTER);
        EXPECT_TRUE(d.visible(D::IDC_GRID));
        // This run began with the filter hidden, yet showing it must bring back exactly the list
        // height of the first run.
        EXPECT_EQ(rectOf(d, D::IDC_MACROS).Height(), listHeight);
        EXPECT_LT(listHeight, hidden);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

TEST_F(SelectMacroTest, TheNoteShortensTheListAndADisabledNameIsNotOffered) {
    showNote = true;
    title = u"Choose the connection";
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Choose the connection");
        EXPECT_TRUE(d.visible(D::IDC_NOTE));
        EXPECT_EQ(d.text(D::IDC_NOTE), dialString(1312).str() + u"\n" + dialString(1313).str());
        const CRect list = rectOf(d, D::IDC_MACROS), note = rectOf(d, D::IDC_NOTE);
        EXPECT_LE(list.bottom, note.top) << "the note does not cover the list";
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{stripNumbersAtEnd(u"Beam splice 1").str(), u"End plate",
                                                            u"Base plate", u"Fin plate"}));
        d.click(IDCANCEL);
    });
    // Flags go by position in `names`: the false at index 1 drops Beam splice 2, which is why Beam
    // splice 1 loses its digit.
    EXPECT_FALSE(open(AcArray<bool>({true, false, true, true, true})));
}

TEST_F(SelectMacroTest, DrawingsWithoutModulesLeaveTheGridEmptyAndAreStillListed) {
    // A name without a file yields no modules, so the grid gets no columns and is not marked
    // ready, while the list still shows the name.
    names = Vrk_StringArray({u"Macros\\No such drawing"});
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(gridOf(d, D::IDC_GRID).getColCount(), 0);
        EXPECT_FALSE(dynamic_cast<D&>(*d.dialog()).gridReady);
        EXPECT_EQ(captions(d), (std::vector<std::u16string>{u"No such drawing"}));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

}  // namespace
}  // namespace vrk::ui::testing
