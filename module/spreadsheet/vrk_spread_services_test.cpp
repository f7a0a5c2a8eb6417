// Fitting the grid's columns to its window, the selection, and searching and replacing, on the
// small host dialog of the wrapper's fixture.
#include <functional>
#include <vector>

#include "module/spreadsheet/vrk_spread.h"
#include "module/spreadsheet/vrk_spread_fixture.h"

namespace vrk::ui::testing {
namespace {

constexpr int H = Vrk_Spread::kHeader;

AcArray<int> ints(std::initializer_list<int> values) {
    AcArray<int> out;
    for (int v : values) out.append(v);
    return out;
}

class VrkSpreadServicesTest : public VrkSpreadFixture {
protected:
    // An attached grid of `cols` columns and `rows` rows whose client area is `width` pixels wide.
    void make(int cols, int rows, int width, bool rowHeaders = true) {
        // The grid is attached on the first call only, so a test may call make again to give the
        // same grid another shape. Widths and texts from the earlier call can still be there. An
        // ASSERT in this helper ends the helper, not the test that called it.
        ASSERT_TRUE(grid.isAttached() || attach());
        ASSERT_TRUE(grid.SetMaxCols(cols));
        ASSERT_TRUE(grid.setRowCount(rows));
        grid.SetBool(SSB_ROWHEADERS, rowHeaders);
        resizeClient(width);
    }
    void resizeClient(int width) {
        CRect window, client;
        grid.GetWindowRect(&window);
        grid.GetClientRect(&client);
        // SetWindowPos takes the outer size, so the frame's share is added to the wanted client
        // width: a window of 404 with a client area of 400 needs 704 to give a client area of 700.
        grid.SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width(), window.Height(),
                          SWP_NOMOVE | SWP_NOZORDER);
        // The rectangle read above is stale after the resize. Reading it again shows that the
        // client area has exactly the width on which the expected column widths are based.
        grid.GetClientRect(&client);
        ASSERT_EQ(client.Width(), width);
    }
    // The widths of the header column and columns 1 to the column count.
    std::vector<int> widths() {
        std::vector<int> out;
        // Counting from 0 puts the header column first, so a grid of three columns gives four
        // numbers. This holds even when the row headers are hidden.
        for (int col = 0; col <= grid.getColCount(); ++col) out.push_back(SSGetColWidthInPixels(grid, col));
        return out;
    }
    void fillTexts(const std::vector<std::vector<Vrk_String>>& rows) {
        // The vectors count from 0 and the grid from 1, with the column first: rows[0][1] goes to
        // cell (2, 1). An inner vector that is short or empty leaves the rest of its row as it
        // was.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) grid.setCellText(int(c) + 1, int(r) + 1, rows[r][c]);
        // Filling the grid is not the change under test, so the flag is cleared and a later check
        // sees only what the tested operation did.
        SSSetBool(grid, SSB_CHANGEMADE, false);
    }
    std::u16string value(int col, int row) { return SSGetValue(grid, col, row); }
    std::pair<int, int> activeCell() {
        long col = 0, row = 0;
        grid.GetActiveCell(&col, &row);
        return {int(col), int(row)};
    }
    std::pair<int, int> editSelection() {
        int start = -1, end = -1;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. On
        // failure the test goes on with whatever start and end hold.
        EXPECT_TRUE(grid.getEditSelection(start, end));
        return {start, end};
    }
};

// ---------------------------------------------------------------- fitting to the window

TEST_F(VrkSpreadServicesTest, EachRuleGivesTheExpectedWidths) {
    // One row of the table: the shape of the grid, the client width, the rule to call and the
    // widths that must come out.
    struct Case {
        const char* name;
        int cols;
        bool rowHeaders;
        int width;
        // Calls the rule directly instead of storing it, so the widths come from this one call at
        // the current window size.
        std::function<bool(Vrk_Spread&)> fit;
        // Widths given by a list are taken off first and the rest is shared in whole pixels: with
        // 25 and 22 in a window of 400, 353 remain for two columns, which makes 176 each. When
        // every column is listed, as in 25, 22 and 160, the remaining 193 pixels stay empty.
        std::vector<int> expected;  // header column first
    };
    // The equal share is the width divided by the visible columns, rounded down: 403 over four
    // columns gives 100. A fixed width of 40 leaves 360 for three, so 120 each, but a fixed 150
    // exceeds the share of 100 and is ignored. A percentage goes to the chosen columns together:
    // 40 percent of 400 gives the last one 160 and the other three 80 each. A hidden header column
    // takes nothing from the window, so 300 pixels still give two columns 150 each although the
    // header is set to 30.
    const std::vector<Case> cases = {
        {"equal", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsEqually(true, -1); }, {100, 100, 100, 100}},
        {"equal, truncated", 3, true, 403, [](Vrk_Spread& g) { return g.fitColumnsEqually(false, 0); },
         {100, 100, 100, 100}},
        {"first fixed", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsEqually(true, 40); }, {120, 40, 120, 120}},
        {"last fixed", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsEqually(false, 40); }, {120, 120, 120, 40}},
        {"fixed wider than a share", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsEqually(true, 150); },
         {100, 100, 100, 100}},
        {"single share", 1, false, 300, [](Vrk_Spread& g) { return g.fitColumnsEqually(true, 50); }, {300, 300}},
        {"share of the last", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsByShare(-1, 40); }, {80, 80, 80, 160}},
        {"share of the first two", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsByShare(2, 50); },
         {100, 100, 100, 100}},
        {"share of all", 2, false, 400, [](Vrk_Spread& g) { return g.fitColumnsByShare(2, 100); }, {-2, 200, 200}},
        {"around column 2", 3, true, 400, [](Vrk_Spread& g) { return g.fitColumnsAroundFixed(2, 100); },
         {100, 100, 100, 100}},
        {"around column 2, no row headers", 3, false, 400,
         [](Vrk_Spread& g) { return g.fitColumnsAroundFixed(2, 20); }, {-2, 190, 20, 190}},
        {"around the header column", 2, true, 330, [](Vrk_Spread& g) { return g.fitColumnsAroundFixed(H, 30); },
         {30, 150, 150}},
        {"around a hidden header column", 2, false, 300, [](Vrk_Spread& g) { return g.fitColumnsAroundFixed(0, 30); },
         {30, 150, 150}},
        {"list", 3, true, 400,
         [](Vrk_Spread& g) { return g.fitColumnsByList(ints({0, 2}), ints({25, 22})); }, {25, 176, 22, 176}},
        {"list, extra columns ignored", 3, true, 400,
         [](Vrk_Spread& g) { return g.fitColumnsByList(ints({H, 2, 3}), ints({25, 22})); }, {25, 176, 22, 176}},
        {"list of all", 2, true, 400,
         [](Vrk_Spread& g) { return g.fitColumnsByList(ints({0, 1, 2}), ints({25, 22, 160})); }, {25, 22, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so the widths left by one case are still there when the next
        // begins.
        make(c.cols, 2, c.width, c.rowHeaders);
        // Columns that a rule leaves alone (-2 above) keep a width we know.
        grid.SetColWidthInPixels(0, 7);
        ASSERT_TRUE(c.fit(grid));
        // The case is const, so the marker is replaced in a copy. Only the header column, at index
        // 0, is ever marked with -2.
        std::vector<int> expected = c.expected;
        if (expected[0] == -2) expected[0] = 7;
        EXPECT_EQ(widths(), expected);
    }
}

TEST_F(VrkSpreadServicesTest, RulesDoNothingWithoutColumnsOrOutsideTheGrid) {
    // The grid is attached but has no columns, so there is nothing to share the width among and
    // every rule must say so by returning false.
    make(0, 0, 400);
    EXPECT_FALSE(grid.fitColumnsEqually(true, -1));
    EXPECT_FALSE(grid.fitColumnsByShare(1, 50));
    EXPECT_FALSE(grid.fitColumnsAroundFixed(0, 30));
    EXPECT_FALSE(grid.fitColumnsByList(ints({0}), ints({30})));
    // With two columns, a count of 0, the fixed column 3 and a range that ends at 3 all fall
    // outside what the rules accept.
    make(2, 1, 400);
    EXPECT_FALSE(grid.fitColumnsByShare(0, 50));
    EXPECT_FALSE(grid.fitColumnsAroundFixed(3, 30));
    EXPECT_FALSE(grid.setColumnWidths(1, 3, 30));
    // Rule 5 is refused here because it needs its lists of columns and widths; setColumnWidthRule
    // is the call that stores it, and that call in turn refuses number 6.
    EXPECT_FALSE(grid.setResizeRule(5, 0, 0));
    EXPECT_FALSE(grid.setColumnWidthRule(6, ints({}), ints({})));
    // A range may begin at the header column, so this call sets three widths, not two.
    ASSERT_TRUE(grid.setColumnWidths(H, 2, 33));
    EXPECT_EQ(widths(), (std::vector<int>{33, 33, 33}));
}

TEST_F(VrkSpreadServicesTest, TheStoredRuleFollowsEverySizeChange) {
    make(3, 2, 400);
    // Rule 4 keeps column 2 at 100. After the resize to 700 the other three columns, the header
    // among them, share 600 and get 200 each.
    ASSERT_TRUE(grid.setResizeRule(4, 2, 100));
    resizeClient(700);
    EXPECT_EQ(widths(), (std::vector<int>{200, 200, 100, 200}));

    // The header and column 3 are fixed at 25 and 22, which leaves 353 of the 400 pixels: 176 for
    // each of the two other columns.
    ASSERT_TRUE(grid.setColumnWidthRule(5, ints({0, 3}), ints({25, 22})));
    resizeClient(400);
    EXPECT_EQ(widths(), (std::vector<int>{25, 176, 176, 22}));

    ASSERT_TRUE(grid.setResizeRule(1, 0, 0));
    resizeClient(800);
    EXPECT_EQ(widths(), (std::vector<int>{200, 200, 200, 200}));

    // Rule 0 ends the fitting but does not restore earlier widths: the columns keep their 200
    // pixels although the window is halved.
    ASSERT_TRUE(grid.setResizeRule(0, 0, 0));
    resizeClient(400);
    EXPECT_EQ(widths(), (std::vector<int>{200, 200, 200, 200}));
}

TEST_F(VrkSpreadServicesTest, RuleTwoFitsTheContents) {
    make(2, 2, 400);
    fillTexts({{u"a", u"a much longer text than the other"}, {u"b", u"c"}});
    ASSERT_TRUE(grid.setResizeRule(2, 0, 0));
    // The window keeps its size here, so the layout is asked for explicitly instead of waiting for
    // a size change.
    ASSERT_TRUE(grid.relayout());
    // The long text in row 1 is the widest of column 2, so the width of the column must equal the
    // measured width of that cell.
    EXPECT_EQ(SSGetColWidthInPixels(grid, 2), grid.getCellWidth(2, 1));
    EXPECT_GT(SSGetColWidthInPixels(grid, 2), SSGetColWidthInPixels(grid, 1));
    EXPECT_EQ(grid.getCellType(1, 0), int(vrk::spread::TypeCode::Static));
}

// ---------------------------------------------------------------- selection

TEST_F(VrkSpreadServicesTest, SelectionFallsBackToTheActiveCell) {
    make(3, 3, 300);
    // Without a selected block, getSelection must answer with a block of one cell, the active one,
    // given as left column, top row, right column and bottom row.
    SSClearSelection(grid);
    ASSERT_TRUE(grid.SetActiveCell(2, 3));
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    ASSERT_TRUE(grid.getSelection(c1, r1, c2, r2));
    EXPECT_EQ((std::vector<int>{c1, r1, c2, r2}), (std::vector<int>{2, 3, 2, 3}));

    ASSERT_TRUE(grid.selectBlock(1, 2, 3, 3));
    ASSERT_TRUE(grid.getSelection(c1, r1, c2, r2));
    EXPECT_EQ((std::vector<int>{c1, r1, c2, r2}), (std::vector<int>{1, 2, 3, 3}));
    // Selecting a block also moves the active cell, to the block's upper left corner.
    EXPECT_EQ(grid.activeColumn(), 1);
    EXPECT_EQ(grid.activeRow(), 2);

    ASSERT_TRUE(grid.selectRow(3));
    ASSERT_TRUE(grid.getSelection(c1, r1, c2, r2));
    // A selected row is reported from column 0, so a caller that walks the block meets the header
    // column first.
    EXPECT_EQ((std::vector<int>{c1, r1, c2, r2}), (std::vector<int>{0, 3, 3, 3}));
    EXPECT_FALSE(grid.selectRow(4));

    // No cell is being edited at this point, so there is no text selection to report.
    int start = 0, end = 0;
    EXPECT_FALSE(grid.getEditSelection(start, end));
}

// ---------------------------------------------------------------- search and replace

TEST_F(VrkSpreadServicesTest, FindingIgnoresCaseAndMatchesWholeOrPartCells) {
    make(3, 3, 300);
    fillTexts({{u"Beam", u"plate", u"BOLT"}, {u"bolt M12", u"", u"beam"}, {u"x", u"Bolt", u"y"}});
    int col = 0, row = 0;
    // With false the whole cell must match and with true a part is enough; case is ignored in
    // both.
    ASSERT_TRUE(grid.findInRow(u"bolt", false, 1, 1, col));
    EXPECT_EQ(col, 3);
    EXPECT_FALSE(grid.findInRow(u"bolt", false, 1, 4, col));
    EXPECT_FALSE(grid.findInRow(u"bolt", false, 4, 1, col));
    // An empty text is never found, even when part of a cell would be enough.
    EXPECT_FALSE(grid.findInRow(u"", true, 1, 1, col));

    // The starting cell itself comes first; later rows are searched from column 1.
    ASSERT_TRUE(grid.findFrom(u"BOLT", true, 3, 1, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(3, 1));
    // The search starts on "bolt M12" but must pass over it, since the whole cell has to match;
    // the first such cell after it is "Bolt" in row 3.
    ASSERT_TRUE(grid.findFrom(u"bolt", false, 1, 2, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 3));
    // Parts count here, yet "bolt M12" is not found because it lies to the left of the starting
    // cell in the same row.
    ASSERT_TRUE(grid.findFrom(u"bolt", true, 2, 2, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 3));
    EXPECT_FALSE(grid.findFrom(u"nut", true, 1, 1, col, row));

    // Letters beyond ASCII, and beyond the first plane, fold too.
    grid.setCellText(2, 2, u"Öse \U00010400");
    // In UTF-16 the last letter takes two code units, D801 DC00 in the cell and D801 DC28 in the
    // search text, so folding one unit at a time would miss the match.
    ASSERT_TRUE(grid.findFrom(u"öSE \U00010428", false, 1, 1, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 2));
}

TEST_F(VrkSpreadServicesTest, FindNextMovesThroughTheHitsAndCanStartAgainFromTheTop) {
    make(2, 3, 300);
    fillTexts({{u"plate", u"a bolt, a Bolt"}, {u"", u""}, {u"BOLT", u"nut"}});
    ASSERT_TRUE(grid.SetActiveCell(1, 1));

    // The hit becomes the active cell with the found letters selected: in "a bolt, a Bolt" they
    // run from 2 to 6, the end being exclusive. That selection is where the next search resumes.
    ASSERT_TRUE(grid.findNext(u"bolt"));
    EXPECT_EQ(activeCell(), std::pair(2, 1));
    EXPECT_EQ(editSelection(), std::pair(2, 6));
    ASSERT_TRUE(grid.findNext(u"bolt"));  // the same cell, after the selection
    EXPECT_EQ(activeCell(), std::pair(2, 1));
    EXPECT_EQ(editSelection(), std::pair(10, 14));
    ASSERT_TRUE(grid.findNext(u"bolt"));
    EXPECT_EQ(activeCell(), std::pair(1, 3));
    EXPECT_EQ(editSelection(), std::pair(0, 4));

    EXPECT_FALSE(grid.findNext(u"bolt"));  // nothing after the last hit
    ASSERT_TRUE(grid.findNext(u"bolt", true));
    EXPECT_EQ(activeCell(), std::pair(2, 1));
    EXPECT_EQ(editSelection(), std::pair(2, 6));
    EXPECT_FALSE(grid.findNext(u"washer", true));
}

TEST_F(VrkSpreadServicesTest, ReplaceAllCountsTheCellsItChanged) {
    make(2, 2, 300);
    fillTexts({{u"Bolt and bolt", u"plate"}, {u"nut", u"BOLT"}});
    // The result counts cells, not occurrences: (1, 1) holds the text twice and counts once. The
    // replacement contains the search text, so what was just put in must not be searched again.
    EXPECT_EQ(grid.replaceAll(u"bolt", u"bolt bolt"), 2);
    EXPECT_EQ(value(1, 1), u"bolt bolt and bolt bolt");
    EXPECT_EQ(value(2, 1), u"plate");
    EXPECT_EQ(value(2, 2), u"bolt bolt");
    EXPECT_TRUE(SSGetBool(grid, SSB_CHANGEMADE));

    SSSetBool(grid, SSB_CHANGEMADE, false);
    EXPECT_EQ(grid.replaceAll(u"washer", u"x"), 0);
    EXPECT_EQ(grid.replaceAll(u"", u"x"), 0);
    EXPECT_FALSE(SSGetBool(grid, SSB_CHANGEMADE));
    // The cell holds "nut", so there is nothing to replace; the next call names column 3 of a grid
    // with two columns. Both give false.
    EXPECT_FALSE(grid.replaceInCell(1, 2, u"bolt", u"x"));
    EXPECT_FALSE(grid.replaceInCell(3, 1, u"plate", u"x"));
}

TEST_F(VrkSpreadServicesTest, SearchPassesOverCellsItCannotEditAndLeavesFormulasWhole) {
    make(2, 3, 300);
    fillTexts({{u"bolt", u""}, {u"", u"bolt"}, {u"", u""}});
    ASSERT_TRUE(SSSetLock(grid, 1, 1, true));
    ASSERT_TRUE(SSSetFormula(grid, 1, 3, u"B2&\"s\""));
    // Checked first because the rest relies on it: the formula appends "s" to cell (2, 2), so its
    // value contains the search text although nobody typed it.
    ASSERT_EQ(value(1, 3), u"bolts");
    // The locked first hit does not stop the search from the top.
    ASSERT_TRUE(grid.findNext(u"bolt", true));
    EXPECT_EQ(activeCell(), std::pair(2, 2));
    EXPECT_FALSE(grid.findNext(u"bolt")) << "the formula's value is no place to edit the text";
    // The only "s" in the grid comes from the formula. Writing to that cell would put a plain text
    // in place of the formula.
    EXPECT_EQ(grid.replaceAll(u"s", u"x"), 0);
    EXPECT_EQ(grid.GetFormula(1, 3), u"B2&\"s\"");
}

// Replace and Replace all change only what a person could type: a locked cell, a check box,
// a fixed list and a cell a span hides keep their "1"; a number cell takes only a number.
TEST_F(VrkSpreadServicesTest, ReplacingLeavesCellsAPersonCannotTypeIntoAlone) {
    make(2, 7, 300);
    // Rows 3 to 6 are left empty here and get their "1" only after their cell types are set.
    fillTexts({{u"a1"}, {u"b1"}, {}, {}, {}, {}, {u"x", u"1"}});
    ASSERT_TRUE(SSSetLock(grid, 1, 2, true));
    ASSERT_TRUE(grid.setCheckCell(1, 3, false));
    ASSERT_TRUE(grid.setListBlock(1, 4, 1, 4, Vrk_StringArray({u"1", u"2"}), false));
    ASSERT_TRUE(grid.setListBlock(1, 5, 1, 5, Vrk_StringArray({u"1", u"2"}), true));
    ASSERT_TRUE(grid.setNumberType(1, 6, 1, 6, 0, false));
    for (int row = 3; row <= 6; ++row) grid.setCellText(1, row, u"1");
    // The span starts at (1, 7) and covers (2, 7), whose "1" is still stored but cannot be seen or
    // reached.
    ASSERT_TRUE(grid.AddCellSpan(1, 7, 2, 1));
    SSSetBool(grid, SSB_CHANGEMADE, false);

    // One at a time from the top: the rows found are those a person could type into.
    ASSERT_TRUE(grid.SetActiveCell(1, 1));
    // Row 1 is plain text, row 5 a list that also takes typed text and row 6 a number cell that
    // accepts "2". The rows between them are locked, a check box and a fixed list.
    for (int row : {1, 5, 6}) {
        ASSERT_TRUE(grid.replaceNext(u"1", u"2"));
        EXPECT_EQ(activeCell(), std::pair(1, row));
    }
    EXPECT_FALSE(grid.replaceNext(u"1", u"2"));
    const std::vector<std::u16string> untouched{u"b1", u"1", u"1"};
    EXPECT_EQ((std::vector<std::u16string>{value(1, 2), value(1, 3), value(1, 4)}), untouched);
    EXPECT_EQ(value(2, 7), u"1");

    EXPECT_EQ(grid.replaceAll(u"2", u"1"), 3);
    EXPECT_EQ((std::vector<std::u16string>{value(1, 1), value(1, 5), value(1, 6)}),
              (std::vector<std::u16string>{u"a1", u"1", u"1"}));
    // Text is no number: the number cell keeps its value, the others take it.
    EXPECT_EQ(grid.replaceAll(u"1", u"one"), 2);
    EXPECT_EQ((std::vector<std::u16string>{value(1, 1), value(1, 5), value(1, 6)}),
              (std::vector<std::u16string>{u"aone", u"one", u"1"}));
    EXPECT_EQ((std::vector<std::u16string>{value(1, 2), value(1, 3), value(1, 4)}), untouched);
    EXPECT_EQ(value(2, 7), u"1");
    // Replace in the number cell keeps it and leaves the occurrence selected.
    ASSERT_TRUE(grid.SetActiveCell(1, 6));
    // True means that a hit was found, not that the text changed: the number cell refuses "one"
    // and keeps its "1".
    ASSERT_TRUE(grid.replaceNext(u"1", u"one"));
    EXPECT_EQ(value(1, 6), u"1");
    EXPECT_EQ(editSelection(), std::pair(0, 1));
}

TEST_F(VrkSpreadServicesTest, ReplaceNextReplacesOneHitAndSearchesOnBehindIt) {
    make(2, 2, 300);
    fillTexts({{u"a", u"plate"}, {u"A and a", u"x"}});
    // Starting at (2, 1) puts the "a" of cell (1, 1) behind the search; the last check shows that
    // it is never reached.
    ASSERT_TRUE(grid.SetActiveCell(2, 1));
    // The replacement holds the text itself: the next search must not find it again.
    ASSERT_TRUE(grid.replaceNext(u"a", u"aa"));
    EXPECT_EQ(value(2, 1), u"plaate");
    // The inserted "aa" lies from 2 to 4 and only its last letter is selected, so the next search
    // starts at 4, behind the whole replacement.
    EXPECT_EQ(editSelection(), std::pair(3, 4));
    EXPECT_TRUE(SSGetBool(grid, SSB_CHANGEMADE));
    ASSERT_TRUE(grid.replaceNext(u"a", u"aa"));
    EXPECT_EQ(activeCell(), std::pair(1, 2));
    EXPECT_EQ(value(1, 2), u"aa and a");
    // After "aa and a" the search resumes at 2 and finds the letter at 3. Replacing it with
    // nothing leaves an empty selection there, from which the next call goes on to the final "a".
    ASSERT_TRUE(grid.replaceNext(u"A", u""));
    EXPECT_EQ(value(1, 2), u"aa nd a");
    EXPECT_EQ(editSelection(), std::pair(3, 3));
    ASSERT_TRUE(grid.replaceNext(u"a", u"b"));
    EXPECT_EQ(value(1, 2), u"aa nd b");
    EXPECT_FALSE(grid.replaceNext(u"a", u"b"));
    EXPECT_EQ(value(1, 1), u"a");
}

// ---------------------------------------------------------------- Tab out of the grid

// A dialog that asks its grid about every Tab, as the tab pages do, and moves the focus on past
// the grid's last or before its first enterable cell.
class TabHostDialog : public CDialog {
public:
    // Not owned, and null until the grid is attached; until then every message goes straight to
    // CDialog.
    Vrk_Spread* grid = nullptr;
    // The answer to the last key, kept for the tests, which reset it before pressing Tab so that
    // an old answer cannot pass for a new one.
    Vrk_TabMsgHandle last = tmNotHandled;

protected:
    // When the grid keeps the Tab, the message goes on to CDialog and the control moves its own
    // active cell. When the grid gives it up, the dialog moves the focus itself.
    BOOL PreTranslateMessage(MSG* msg) override {
        // The order matters: handleTabKey fills in last, which is compared only afterwards.
        if (grid && msg->message == WM_KEYDOWN && grid->handleTabKey(UINT(msg->wParam), last) && last != tmHandled) {
            // The second argument asks for the previous tab stop, which is right only when
            // Shift+Tab leaves before the first cell.
            GotoDlgCtrl(GetNextDlgTabItem(grid, last == tmBeforeFirst));
            // TRUE ends the handling of this message; otherwise the same Tab would also reach the
            // control or the dialog's own navigation.
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }
};

class VrkSpreadTabTest : public DialogTest {
protected:
    static constexpr int kGrid = 1196, kEdit = 1000;

    // A 3 by 3 grid between the host's edit and OK. Row 1 starts with a locked span over two columns, so
    // (3, 1) is the first enterable cell; row 3 starts with an unlocked span and ends with a locked
    // cell, so the last is the span, entered at (1, 3).
    void SetUp() override {
        DialogTest::SetUp();
        // The dialog must exist before the grid can take the place of one of its items, and the
        // dialog learns of the grid only after that has succeeded.
        ASSERT_TRUE(dialog.CreateIndirect(gridHostTemplate()));
        ASSERT_TRUE(grid.attachToItem(&dialog, kGrid));
        dialog.grid = &grid;
        ASSERT_TRUE(grid.setColCount(3, false));
        ASSERT_TRUE(grid.setRowCount(3));
        ASSERT_TRUE(grid.AddCellSpan(1, 1, 2, 1));
        ASSERT_TRUE(SSSetLock(grid, 1, 1, true));
        ASSERT_TRUE(grid.AddCellSpan(1, 3, 2, 1));
        ASSERT_TRUE(SSSetLock(grid, 3, 3, true));
    }
    void TearDown() override {
        dialog.DestroyWindow();
        DialogTest::TearDown();
    }
    win::Dlg person() { return driver.window(dialog); }
    std::pair<int, int> activeCell() {
        long col = 0, row = 0;
        grid.GetActiveCell(&col, &row);
        return {int(col), int(row)};
    }

    // Declared before the grid, so the grid object is destroyed first. TearDown has destroyed the
    // dialog's window by then, so no message can follow the pointer to it.
    TabHostDialog dialog;
    Vrk_Spread grid;
};

TEST_F(VrkSpreadTabTest, TabLeavesTheGridOnlyAtItsEnterableEnds) {
    struct Case {
        int col, row;
        UINT keys;
        Vrk_TabMsgHandle result;
        int focusAfter;
    };
    const Case cases[] = {
        {1, 3, 0, tmPastLast, IDOK},          // the span that ends the grid
        {3, 1, win::kShift, tmBeforeFirst, kEdit},
        {3, 1, 0, tmHandled, kGrid},           // Tab inside the grid
        {1, 3, win::kShift, tmHandled, kGrid},
        {2, 2, 0, tmHandled, kGrid},
        {3, 2, win::kShift, tmHandled, kGrid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.col << "," << c.row << " shift " << (c.keys != 0));
        // An earlier case may have left the focus on the edit or on OK, so each case puts it back
        // into the grid.
        ASSERT_TRUE(person().focus(kGrid));
        ASSERT_TRUE(grid.SetActiveCell(c.col, c.row));
        dialog.last = tmNotHandled;
        ASSERT_TRUE(person().key(VK_TAB, c.keys));
        EXPECT_EQ(dialog.last, c.result);
        EXPECT_EQ(person().focusedId(), c.focusAfter);
        // A handled Tab keeps the focus in the grid, which alone would not show that the key did
        // anything, so the active cell must have changed too.
        if (c.result == tmHandled) {
            EXPECT_NE(activeCell(), std::pair(c.col, c.row));  // the grid moved on
        }
    }
}

TEST_F(VrkSpreadTabTest, StaticCaptionCellsAreNoEdgeAsTheControlsOwnTabSkipsThem) {
    // A value list as the macro pages lay it out: static captions before the values.
    SS_CELLTYPE caption;
    SSSetTypeStaticText(grid, &caption, 0);
    // With (3, 1) static and the span before it locked, row 1 has nothing to enter; (1, 2) becomes
    // static as well, which makes (2, 2) the first enterable cell.
    ASSERT_TRUE(grid.SetCellTypeRange(3, 1, 3, 1, caption));
    ASSERT_TRUE(grid.SetCellTypeRange(1, 2, 1, 2, caption));
    ASSERT_TRUE(person().focus(kEdit));
    ASSERT_TRUE(grid.focusEdgeCell(true));
    EXPECT_EQ(activeCell(), std::pair(2, 2));
    dialog.last = tmNotHandled;
    ASSERT_TRUE(person().key(VK_TAB, win::kShift));
    EXPECT_EQ(dialog.last, tmBeforeFirst);
    EXPECT_EQ(person().focusedId(), kEdit);
}

TEST_F(VrkSpreadTabTest, TabIsNotTheGridsWhenAnotherKeyOrWindowHasIt) {
    // Starts with the opposite answer, so that tmNotHandled below shows that the call writes its
    // result even when it returns false.
    Vrk_TabMsgHandle result = tmHandled;
    ASSERT_TRUE(person().focus(kEdit));
    EXPECT_FALSE(grid.handleTabKey(VK_TAB, result));  // the focus is in the edit
    EXPECT_EQ(result, tmNotHandled);
    ASSERT_TRUE(person().focus(kGrid));
    EXPECT_FALSE(grid.handleTabKey(VK_RETURN, result));
    EXPECT_EQ(result, tmNotHandled);
    grid.ShowWindow(SW_HIDE);
    EXPECT_FALSE(grid.handleTabKey(VK_TAB, result));
    EXPECT_FALSE(grid.focusEdgeCell(true));
    // A wrapper that was never attached has no window, and both calls must answer false.
    Vrk_Spread detached;
    EXPECT_FALSE(detached.handleTabKey(VK_TAB, result));
    EXPECT_FALSE(detached.focusEdgeCell(false));
}

TEST_F(VrkSpreadTabTest, FocusingAnEdgeSelectsItsEnterableCell) {
    ASSERT_TRUE(person().focus(kEdit));
    // True stands for the first enterable cell and false for the last. The call moves the focus
    // into the grid as well as the active cell.
    ASSERT_TRUE(grid.focusEdgeCell(true));
    EXPECT_EQ(person().focusedId(), kGrid);
    EXPECT_EQ(activeCell(), std::pair(3, 1));
    ASSERT_TRUE(grid.focusEdgeCell(false));
    // Cell (3, 3) is locked, so the last enterable cell is the span before it, reached through its
    // first cell.
    EXPECT_EQ(activeCell(), std::pair(1, 3));
    // Nothing to enter: the focus stays where it was.
    SSLockRange(grid, 1, 1, 3, 3, true);
    ASSERT_TRUE(person().focus(kEdit));
    EXPECT_FALSE(grid.focusEdgeCell(true));
    EXPECT_EQ(person().focusedId(), kEdit);
}

}  // namespace
}  // namespace vrk::ui::testing
