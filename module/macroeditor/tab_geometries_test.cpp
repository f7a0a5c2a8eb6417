/*
 * Drives the geometries page inside a real editor dialog and checks it from three sides: the
 * grid's cells, the journal of core calls and the highlighted state of the drawing's objects. Each
 * test calls openOnPage() first, since the page and grid accessors go through the editor pointer
 * it sets. Tests that count calls take the journal's size just before acting, so that entries
 * written while opening do not count.
 */
#include "module/macroeditor/tab_geometries.h"

#include "core/texts/texts.h"
#include "module/macroeditor/testing/editor_fixture.h"
#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_messages.h"

namespace vrk::ui::testing {
namespace {

// The sample's geometries: 101 Column (flexible, option on), 102 Plate (free, option off),
// 103 Washer (fixed... index 1, no option).
class GeometriesTabTest : public EditorTest {
protected:
    void openOnPage() {
        editor = &open();
        showTab(*editor, CDlgEditMacro::kGeometries);
    }
    CTabGeometries& page() { return *editor->geometriesPage(); }
    Vrk_Spread& grid() { return page().grid(); }

    CDlgEditMacro* editor = nullptr;
};

TEST_F(GeometriesTabTest, RowsShowTextsFlexibilityAndOnlyTheirOwnOptions) {
    openOnPage();
    ASSERT_EQ(grid().getColCount(), 4);
    ASSERT_EQ(grid().getRowCount(), 3);
    // cell() takes the column before the row, and row 0 is the header.
    EXPECT_EQ(cell(grid(), 1, 0), dialString(889).str());
    EXPECT_EQ(cell(grid(), 4, 0), dialString(892).str());
    EXPECT_EQ(cell(grid(), 2, 1), u"HEA 200");
    // Row 2 shows the third text, index 2, and row 3 the second, index 1, so a mix-up of rows or a
    // shift of the index by one would show.
    EXPECT_EQ(cell(grid(), 3, 2), dialString(895).str());
    EXPECT_EQ(cell(grid(), 3, 3), dialString(894).str());
    EXPECT_EQ(grid().getCellType(4, 1), Vrk_Spread::kCheckBoxType);
    EXPECT_EQ(grid().getCellType(4, 2), Vrk_Spread::kCheckBoxType);
    EXPECT_NE(grid().getCellType(4, 3), Vrk_Spread::kCheckBoxType);
    win::Dlg window = editorWindow();
    snapshot(window, "macro_editor_geometries");
}

TEST_F(GeometriesTabTest, SelectingARowHighlightsItsGeometryOnce) {
    openOnPage();
    // Taken after the page has opened, so only what the clicks cause is counted.
    std::size_t from = journalSize();
    clickCell(grid(), page(), 1, 2);
    EXPECT_EQ(page().highlightedRow(), 1);
    clickCell(grid(), page(), 2, 2);
    // Neither the second column of the same row nor the header row may lead to another call: the
    // first repeats the highlighted row, the second names no geometry.
    clickCell(grid(), page(), 2, 0);
    auto lines = journalOf("HighlightObject", from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "HighlightObject id=102");
    clickCell(grid(), page(), 1, 3);
    // Moving on to row 3 must release geometry 102, and only that one.
    EXPECT_EQ(journalOf("UnHighlightObject", from), std::vector<std::string>{"UnHighlightObject id=102"});
    EXPECT_TRUE(gDrawing.object(AcDbObjectId().setFromOldId(103))->highlighted);
    // Leaving the page ends the highlighting.
    showTab(*editor, CDlgEditMacro::kConstraints);
    EXPECT_FALSE(gDrawing.object(AcDbObjectId().setFromOldId(103))->highlighted);
    EXPECT_EQ(page().highlightedRow(), -1);
}

TEST_F(GeometriesTabTest, FlexibilityAndOptionChangesGoToTheCore) {
    openOnPage();
    // This click only makes the cell active and highlights row 1; the journal position is taken
    // after it.
    clickCell(grid(), page(), 3, 1);
    std::size_t from = journalSize();
    // The person chooses the list cell's third entry.
    SSSetValue(grid().gridWindow(), 3, 1, dialString(895).view());
    // Sent by hand with column 3 and row 1, because the value above was set by code and not picked
    // in the list.
    page().SendMessage(SSM_COMBOSELCHANGE, 3, 1);
    auto lines = journalOf("UpdateGeomFlexibility", from);
    ASSERT_EQ(lines.size(), 1u);
    // The third entry is 3 for the core and index 2 in the record, which the next check but one
    // reads.
    EXPECT_EQ(lines[0], R"(UpdateGeomFlexibility macro=40 module="Base plate" geometry=101 value=1 flexibility=3)");
    EXPECT_EQ(editor->data.geomFlexibility[0], 2);
    EXPECT_EQ(cell(grid(), 3, 1), dialString(895).str());

    from = journalSize();
    // One click flips the stored 0 to 1 and must give exactly one core call, whatever number of
    // button notifications it causes.
    clickCell(grid(), page(), 4, 2);
    lines = journalOf("UpdateConstrGeom", from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"(UpdateConstrGeom macro=40 module="Base plate" geometry=102 on=true)");
    EXPECT_EQ(editor->data.geomOption[1], 1);
    // A row without an option ignores clicks in the option column.
    from = journalSize();
    clickCell(grid(), page(), 4, 3);
    EXPECT_TRUE(journalOf("UpdateConstrGeom", from).empty());
}

TEST_F(GeometriesTabTest, AModuleWithoutGeometriesShowsAnEmptyGrid) {
    // The module is chosen before the editor opens, because the page fills its grid while it is
    // being initialised.
    record.currentModule = u"Anchor bolts";
    record.setRows(record.macros[0].modules[2]);
    openOnPage();
    EXPECT_EQ(grid().getColCount(), 0);
    EXPECT_EQ(grid().getRowCount(), 0);
}

}  // namespace
}  // namespace vrk::ui::testing
