// The SS* calls: what they answer for a handle that is no grid, and the calls whose effect a
// person's actions do not already show (files, spans, custom functions, properties).
#include <gtest/gtest.h>

#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/window/grid_fixture.h"
#include "testing/temp_dir.h"

namespace vrk::spread {
namespace {

using Api = testing::GridFixture;

// Runs the same calls on each kind of wrong handle and expects the failing answer that suits the
// return type: -1 for counts and codes, false for actions, null for pointers and an empty text for
// data.
TEST_F(Api, CallsOnAHandleThatIsNoGridFail) {
    const HWND notGrid[] = {HWND_NULL, dialog.GetSafeHwnd(), dialog.GetDlgItem(IDOK)->GetSafeHwnd(), HWND(999999)};
    for (HWND h : notGrid) {
        SS_CELLTYPE type;
        long c = 0, r = 0;
        EXPECT_EQ(SSGetMaxRows(h), -1);
        EXPECT_EQ(SSGetMaxCols(h), -1);
        EXPECT_FALSE(SSSetData(h, 1, 1, u"x"));
        EXPECT_EQ(SSGetData(h, 1, 1), u"");
        // An empty cell could also answer an empty text, so the length of -1 is what tells a wrong
        // handle from a cell without text.
        EXPECT_EQ(SSGetDataLen(h, 1, 1), -1);
        EXPECT_EQ(SSGetCellTypeCode(h, 1, 1), -1);
        EXPECT_EQ(SSSetTypeEdit(h, &type, 0, 10), nullptr);
        EXPECT_FALSE(SSGetActiveCell(h, &c, &r));
        EXPECT_FALSE(SSSetBool(h, SSB_REDRAW, false));
        EXPECT_FALSE(SSGetBool(h, SSB_ROWHEADERS));
        EXPECT_EQ(SSGetCellSpan(h, 1, 1, nullptr, nullptr, nullptr, nullptr), -1);
        EXPECT_FALSE(SSLoadFromFile(h, u"/nowhere.sss"));
        EXPECT_EQ(SSGetSheet(h), nullptr);
    }
    // The failing calls must leave the fixture's list of errors empty as well.
    EXPECT_TRUE(expectErrors().empty());
}

TEST_F(Api, AGridSavesAndLoadsItsContentsAndRefusesADamagedFile) {
    SSSetData(hwnd, 1, 1, u"HEA 200");
    SSSetFormula(hwnd, 2, 1, u"=LEN(A1)");
    SSSetCellTag(hwnd, 0, 0, u"defaultFont\u00A44\u00A4Tahoma\u00A4");
    SSAddCellSpan(hwnd, 1, 3, 3, 1);
    vrk::testing::TempDir tmp;
    const std::u16string path = os::utf8ToUtf16((tmp / "bill.sss").string());
    ASSERT_TRUE(SSSaveToFile(hwnd, path, false));

    // Wipes the cells and cuts the rows to 2, so that what is read below can come from the file
    // alone, the row count of 20 included.
    SSClearRange(hwnd, 1, 1, 5, 20, true);
    SSSetMaxRows(hwnd, 2);
    ASSERT_TRUE(SSLoadFromFile(hwnd, path));
    EXPECT_EQ(SSGetMaxRows(hwnd), 20);
    EXPECT_EQ(SSGetFormula(hwnd, 2, 1), u"LEN(A1)");
    // The formula comes back working, not just as text: "HEA 200" has 7 characters, the space
    // counted.
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"7");
    // The tag was set at 0, 0 and is read at -32767, -32767: both pairs reach the same tag.
    EXPECT_EQ(SSGetCellTag(hwnd, -32767, -32767), u"defaultFont\u00A44\u00A4Tahoma\u00A4");
    long ac = 0, ar = 0, nc = 0, nr = 0;
    // Column 2 of row 3 lies inside the span, so the call reports the anchor (1, 3) and the size,
    // 3 columns by 1 row; asked about the anchor itself it answers a different code.
    EXPECT_EQ(SSGetCellSpan(hwnd, 2, 3, &ac, &ar, &nc, &nr), SS_SPAN_YES);
    EXPECT_EQ((std::vector<long>{ac, ar, nc, nr}), (std::vector<long>{1, 3, 3, 1}));
    EXPECT_EQ(SSGetCellSpan(hwnd, 1, 3, nullptr, nullptr, nullptr, nullptr), SS_SPAN_ANCHOR);

    // The bad file is loaded over a filled sheet, so the last check shows that a refused load
    // leaves the contents alone.
    const std::string damaged = (tmp / "damaged.sss").string();
    ASSERT_TRUE(os::writeFileAtomic(damaged, "VRKSHEET garbage").ok());
    std::string error;
    EXPECT_FALSE(SSLoadFromFile(hwnd, os::utf8ToUtf16(damaged), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"HEA 200");  // as it was
}

TEST_F(Api, ACustomFunctionGetsItsArgumentsWithKindAndValue) {
    std::vector<ArgKind> kinds;
    ASSERT_TRUE(SSAddCustomFunctionExt(
        hwnd, u"TWICE", 1, 2,
        [&](CallContext&, std::span<const FuncArg> args, FuncArg& result) {
            for (const FuncArg& a : args) kinds.push_back(a.kind);
            result.status = 0;
            result.kind = ArgKind::Float;
            // A whole argument carries its value in another field than a float does. For the 2.5
            // below the result is 2 * 2.5 = 5, shown as "5".
            result.number = 2 * (args[0].kind == ArgKind::Whole ? double(args[0].whole) : args[0].number);
            return true;
        },
        kWantCellRefs));
    SSSetData(hwnd, 1, 1, u"4");
    SSSetFormula(hwnd, 2, 1, u"=TWICE(2.5, A1)");
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"5");
    // A1 arrives as a reference, not as its value 4, because of kWantCellRefs. The exact
    // comparison also shows that the function has run once so far, so it has to come before the
    // recalculation, which may add to the list.
    EXPECT_EQ(kinds, (std::vector<ArgKind>{ArgKind::Float, ArgKind::CellRef}));
    EXPECT_TRUE(SSReCalcCell(hwnd, 2, 1));
}

TEST_F(Api, PropertiesAreKeptAndTheHeadersFollowProperty4) {
    // With the view at column 1, the left edge of the first cell is the width of the row-header
    // column.
    const int rowHeader = grid->cellRect(1, 1).left;
    EXPECT_GT(rowHeader, 0);
    SSSetBool(hwnd, SSB_ROWHEADERS, false);
    EXPECT_EQ(grid->cellRect(1, 1).left, 0);
    // Numbers without a role in this control must still read back as they were set.
    for (int n : {12, 21, 26, 34}) {
        EXPECT_TRUE(SSSetBool(hwnd, n, true));
        EXPECT_TRUE(SSGetBool(hwnd, n));
    }
    // Repainting off: changes ask for no repaint until it is on again.
    SSSetBool(hwnd, SSB_REDRAW, false);
    const unsigned before = grid->InvalidateCount();
    SSSetData(hwnd, 1, 1, u"x");
    EXPECT_EQ(grid->InvalidateCount(), before);
    SSSetBool(hwnd, SSB_REDRAW, true);
    // No cell changed since the last count, so switching repainting on must itself ask for the
    // repaint that was held back.
    EXPECT_GT(grid->InvalidateCount(), before);

    // Starts at 1 so that the 0 expected below can only have come from the call.
    UINT key = 1;
    ASSERT_TRUE(SSSetActionKey(hwnd, SS_KBA_CLEAR, false, false, 0));
    SSGetActionKey(hwnd, SS_KBA_CLEAR, nullptr, nullptr, &key);
    EXPECT_EQ(key, 0u);
    person().key(kGrid, VK_DELETE);  // switched off: the cell keeps its text
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"x");
    // The actions are numbered 0 to 2, so 3 is refused.
    EXPECT_FALSE(SSSetActionKey(hwnd, 3, false, false, VK_F9));
}

}  // namespace
}  // namespace vrk::spread

namespace vrk::spread {
namespace {

using Api = testing::GridFixture;

TEST_F(Api, ATextTipShowsTheWholeTextOfACellTooNarrowForIt) {
    // At 30 pixels the long text does not fit but "ok" does, which gives one cell with a tip and
    // one without.
    SSSetColWidthInPixels(hwnd, 1, 30);
    SSSetData(hwnd, 1, 1, u"RHS 120x80x5");
    SSSetData(hwnd, 2, 1, u"ok");
    person().mouseMove(at(1, 1));
    EXPECT_EQ(grid->shownTip(), u"");  // tips are off
    ASSERT_TRUE(SSSetTextTip(hwnd, 1, 0, nullptr, kColorKeep, kColorKeep));
    int mode = 0;
    SSGetTextTip(hwnd, &mode, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(mode, 1);
    // The same move as before, now with tips on, brings up the tip; the next move, to a cell whose
    // text fits, must take it away again.
    person().mouseMove(at(1, 1));
    EXPECT_EQ(grid->shownTip(), u"RHS 120x80x5");
    person().mouseMove(at(2, 1));
    EXPECT_EQ(grid->shownTip(), u"");
}

}  // namespace
}  // namespace vrk::spread
