// A macro tab page built from a layout file: which values get designed controls and which get
// grid rows, what the controls show, and how the values come back after a person changed them.
#include "module/macro/macro_tab_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/home_path.h"
#include "core/files/table_file.h"
#include "core/macro/section_tables.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "module/macro/testing/profile_samples.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/gdi/bmp.h"

namespace {

using namespace vrk::ui::macro;

// Powers of two keep the pixel widths of the controls exact.
constexpr int kPicW = 512, kPicH = 320, kGridId = 1001, kFirst = Vrk_DlgDesignerData::kFirstResId;

// A designed control, placed in pixels of the picture.
Vrk_DesignerControl control(Vrk_ControlType type, const char16_t* contents, const char16_t* extra = u"",
                            RECT px = {16, 16, 144, 36}) {
    // Positions are fractions of the picture, not pixels. The default rectangle from 16 to 144
    // across and 16 to 36 down becomes 0.03125 to 0.28125 and 0.05 to 0.1125.
    Vrk_DesignerControl c;
    c.type = type;
    c.topLeftX = double(px.left) / kPicW;
    c.topLeftY = double(px.top) / kPicH;
    c.bottomRightX = double(px.right) / kPicW;
    c.bottomRightY = double(px.bottom) / kPicH;
    c.contents = contents;
    // What `extra` means depends on the type: the condition cell of a caption or frame, the cell
    // of a check box or cell button, the entry number of an array entry, or the folder of a
    // drawing list.
    c.setSplitExtComboList(extra);
    return c;
}

// Controls one under another, so that each has its own row.
std::vector<Vrk_DesignerControl> stacked(std::vector<Vrk_DesignerControl> controls) {
    // Controls start 24 pixels apart from pixel 4, so with the default height of 20 the first
    // covers 4 to 24 and the second 28 to 48. Their order matters to the tests: control i of the
    // list gets the identifier kFirst + i.
    for (int i = 0; i < int(controls.size()); ++i) {
        Vrk_DesignerControl& c = controls[std::size_t(i)];
        // The height has to be taken before the top edge is overwritten, because the new bottom
        // edge is the new top plus the old height.
        const double height = c.bottomRightY - c.topLeftY;
        c.topLeftY = double(4 + i * 24) / kPicH;
        c.bottomRightY = c.topLeftY + height;
    }
    return controls;
}

// The kind decides how a value is shown and read: 1 is a number, 2 a text, 3 a list with fixed
// choices, 4 a list that also takes typed text, 5 a check box. The caption differs from the name
// on purpose, so a test can tell which of the two a grid row shows.
MacroCell cell(const char16_t* name, int kind, const char16_t* value, bool readOnly = false) {
    MacroCell c;
    c.name = name;
    c.caption = Vrk_String(u"Caption of ") + Vrk_String(name);
    c.kind = kind;
    c.value = value;
    c.readOnly = readOnly;
    return c;
}

// An empty `count2` means that the pattern has one direction only. Then a second count is neither
// bound nor given a grid cell of its own.
MacroPatternProps pattern(const char16_t* name, const char16_t* count, const char16_t* count2, bool hasButton) {
    MacroPatternProps p;
    p.name = name;
    p.caption = name;
    p.count = count;
    p.count2 = count2;
    p.hasButton = hasButton;
    return p;
}

// The caption is also the key: designed array controls name the array by it. Only in mode 1 is the
// third value bound to its control.
DynArrayData array(const char16_t* caption, const char16_t* value1 = u"", int mode = 0) {
    DynArrayData a;
    a.caption = caption;
    a.value1 = value1;
    a.mode = mode;
    return a;
}

// Gives each test a real page window with an attached grid and a temporary library folder. Tests
// fill a MacroTabData, call build() with designed controls, then look at the tab's references, the
// page's windows and the grid cells. The `layout` member has to outlive the build, since fillTab
// and readTab find the controls through it.
class MacroTabBuilderTest : public vrk::ui::testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        folders_ = std::make_unique<vrk::ui::testing::LibraryFolders>();
        scope_.emplace();
        vrk::win::DialogTemplate t;
        t.caption = u"page";
        t.cx = 350;
        t.cy = 290;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        // A bordered static item marks the place of the grid on the lower part of the page.
        // attachToItem needs it, so the page must be created before the grid is attached.
        t.items = {vrk::win::rc::control(u"", kGridId, u"STATIC", WS_BORDER, 2, 200, 340, 85)};
        ASSERT_TRUE(page.CreateIndirect(t));
        ASSERT_TRUE(grid.attachToItem(&page, kGridId));
        // Column numbers start at 1, so the number of the last column is also the number of
        // columns the page needs.
        grid.setColCount(kValue2Col, false);
    }
    // Undoes SetUp from the inside out: the drawn controls go while their page still exists, then
    // the grid, the page, the resource scope and the folders.
    void TearDown() override {
        layout.removeAllDrawnCtrls();
        grid.DestroyWindow();
        page.DestroyWindow();
        scope_.reset();
        folders_.reset();
        DialogTest::TearDown();
    }

    // The same folder that getDesignerRootFolder() names, here as a standard path for creating and
    // copying files.
    std::filesystem::path designFolder() const { return folders_->lib("Dialog Templates/Dialog Design"); }

    // Writes a layout and its picture below the layout root; its full path.
    Vrk_String writeLayout(const std::vector<Vrk_DesignerControl>& controls, const std::string& name = "page") {
        // A separate object writes the file, so the fixture's `layout` holds only what buildTab
        // reads back from disk. That way the tests cover the file format as well.
        Vrk_DlgDesignerData file;
        file.pictureWidth = kPicW;
        file.pictureHeight = kPicH;
        for (Vrk_DesignerControl c : controls)
            file.append(c);
        std::filesystem::create_directories(designFolder());
        const Vrk_String path = getDesignerRootFolder() + Vrk_String(name + ".txt");
        EXPECT_TRUE(file.writeToFile(path));
        // The picture lies beside the layout under the same base name and has the size on which
        // the fractional positions are based.
        const vrk::win::Raster picture(kPicW, kPicH, 0xFFFFFFFFu);
        EXPECT_TRUE(vrk::win::saveBmp(picture, (designFolder() / (name + ".bmp")).string()).ok());
        return path;
    }

    // An empty control list still writes a readable layout file, which is a different case from a
    // tab that names no layout. Each call replaces the previous file, and the page, grid and
    // layout objects are reused, so a second build in one test also checks that the first one is
    // cleared away.
    bool build(MacroTabData& tab, const std::vector<Vrk_DesignerControl>& controls) {
        tab.layoutFile = writeLayout(controls);
        return buildTab(&page, &tab, layout, grid, hasBoltButton);
    }

    // A missing window gives a marker text instead of an empty one, so a check for an empty
    // control fails when the control was dropped.
    std::u16string text(int id) const {
        CWnd* w = page.GetDlgItem(id);
        return w ? w->GetWindowText() : u"<no window>";
    }
    // Null both for a missing control and for one that is not a combo box, so tests can check the
    // type and the existence in one step.
    CComboBox* combo(int id) const { return dynamic_cast<CComboBox*>(page.GetDlgItem(id)); }
    std::u16string cellText(int col, int row) const {
        Vrk_String t;
        grid.getCellText(col, row, Vrk_Spread::kValue, t);
        return t.str();
    }
    // Number of columns that the cell covers when it starts a span. A single cell gives 1, and so
    // does a cell lying inside a span that starts elsewhere.
    long spanCols(int col, int row) const {
        long c = 0, r = 0, n = 0, m = 0;
        return SSGetCellSpan(grid.gridWindow(), col, row, &c, &r, &n, &m) == SS_SPAN_ANCHOR ? n : 1;
    }

    vrk::win::Dlg person() { return driver.window(page); }
    // Types into a grid cell as a person does: click it, type, Enter.
    void typeInCell(int col, int row, std::u16string_view typed) {
        // The cell rectangle is in the grid's own coordinates while the simulated person works in
        // those of the page, so the centre goes through screen coordinates. A drag with a single
        // point is a click, and Enter ends the edit so that the typed text reaches the cell.
        const CRect r = grid.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        grid.ClientToScreen(&p);
        page.ScreenToClient(&p);
        vrk::win::Dlg d = person();
        d.drag(std::vector<POINT>{p});
        d.type(typed);
        d.key(VK_RETURN);
    }

    std::unique_ptr<vrk::ui::testing::LibraryFolders> folders_;
    std::optional<vrk::ui::ModuleResourceScope> scope_;
    CDialog page;
    Vrk_Spread grid;
    Vrk_DlgDesignerData layout;
    // Starts as true so that a test expecting false proves that buildTab sets the flag even when
    // no bolt button is bound.
    bool hasBoltButton = true;
};

// ---------------------------------------------------------------- building

TEST_F(MacroTabBuilderTest, NothingIsBuiltWithoutPageOrTab) {
    MacroTabData tab;
    tab.cells.append(cell(u"A", 1, u"1"));
    // Any value that a build would not produce will do. A build clears the references first, so
    // the 7 that is still there at the end shows that the call without a page returned before it
    // touched the tab.
    tab.cells[0].ctrlRef = 7;
    EXPECT_FALSE(buildTab(nullptr, &tab, layout, grid, hasBoltButton));
    EXPECT_FALSE(buildTab(&page, nullptr, layout, grid, hasBoltButton));
    EXPECT_EQ(tab.cells[0].ctrlRef, 7);
}

TEST_F(MacroTabBuilderTest, BoundCellGetsItsControlAndAMisspeltOneAGridRow) {
    struct Case {
        const char16_t* designedName;
        int ref;
        int rows;
    };
    // Shows how references are coded: a positive one is a control identifier, a negative one is
    // minus the grid row, and 0 means not shown. "PlateH" matches the cell, so its reference is
    // 33000 and the grid stays empty and hidden. "PlateHH" matches nothing, so the control is
    // dropped and the value moves to row 1, giving -1.
    for (const Case& c : {Case{u"PlateH", kFirst, 0}, Case{u"PlateHH", -1, 1}}) {
        SCOPED_TRACE(Vrk_String(c.designedName).toUtf8());
        MacroTabData tab;
        tab.cells.append(cell(u"PlateH", 1, u"300"));
        ASSERT_TRUE(build(tab, {control(ctCellEdit, c.designedName)}));
        EXPECT_EQ(tab.cells[0].ctrlRef, c.ref);
        EXPECT_EQ(grid.getRowCount(), c.rows);
        EXPECT_EQ(bool(grid.IsWindowVisible()), c.rows > 0);
        EXPECT_EQ(layout.getNrControls(), c.rows == 0 ? 1 : 0) << "a control whose name is not found goes";
        if (c.rows == 0)
            EXPECT_EQ(text(kFirst), u"300");
        else
            EXPECT_EQ(cellText(kValueCol, 1), u"300");
    }
}

TEST_F(MacroTabBuilderTest, PatternRowsOnlyOnBoltTabs) {
    // The bolt tab, type 1, is built first. The other two types therefore also show that its two
    // rows are gone from the reused grid, not merely that no new ones were added.
    for (int tabType : {1, 0, 3}) {
        SCOPED_TRACE(tabType);
        MacroTabData tab;
        tab.tabType = tabType;
        tab.patterns.append(pattern(u"Rows", u"3", u"2", true));
        tab.patterns.append(pattern(u"Cols", u"4", u"", false));
        ASSERT_TRUE(build(tab, {}));
        if (tabType != 1) {
            EXPECT_EQ(grid.getRowCount(), 0);
            EXPECT_EQ(tab.patterns[0].buttonRef, 0);
            continue;
        }
        ASSERT_EQ(grid.getRowCount(), 2);
        // Two directions and a pattern button.
        EXPECT_EQ(tab.patterns[0].countRef, -1);
        // Both counts and the button of a pattern share one row and so one reference. What tells
        // them apart is the column: button in 2, first count in 3, second count in 4.
        EXPECT_EQ(tab.patterns[0].count2Ref, -1);
        EXPECT_EQ(tab.patterns[0].buttonRef, -1);
        EXPECT_EQ(cellText(kCaptionCol, 1), u"Rows");
        EXPECT_EQ(cellText(kValueCol, 1), u"3");
        EXPECT_EQ(cellText(kValue2Col, 1), u"2");
        EXPECT_EQ(spanCols(kCaptionCol, 1), 1);
        EXPECT_EQ(spanCols(kValueCol, 1), 1);
        SS_CELLTYPE button;
        ASSERT_TRUE(SSGetCellType(grid.gridWindow(), kButtonCol, 1, &button));
        EXPECT_EQ(button.code, vrk::spread::TypeCode::Button);
        EXPECT_EQ(button.text, dialString(1324).str());
        // One direction, no button: the caption and the count each span two columns.
        EXPECT_EQ(tab.patterns[1].countRef, -2);
        // The second count refers to the row even though this pattern has none. Its cell is
        // covered by the first count, which spans columns 3 and 4.
        EXPECT_EQ(tab.patterns[1].count2Ref, -2);
        EXPECT_EQ(spanCols(kCaptionCol, 2), 2);
        EXPECT_EQ(spanCols(kValueCol, 2), 2);
    }
}

TEST_F(MacroTabBuilderTest, PatternWithEveryPartDesignedHasNoRowAndAPartlyDesignedOneKeepsItsControls) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.patterns.append(pattern(u"Rows", u"3", u"2", true));
    tab.patterns.append(pattern(u"Cols", u"4", u"5", true));
    // "Rows" has all its parts designed and needs no grid row. "Cols" has only its first count, so
    // it gets row 1 for the second count and the button, while the first count keeps the
    // identifier 33003.
    ASSERT_TRUE(build(tab, stacked({control(ctBoltCount1, u"Rows"), control(ctBoltCount2, u"Rows"),
                                    control(ctPatternButton, u"Rows"), control(ctBoltCount1, u"Cols")})));
    EXPECT_EQ(tab.patterns[0].countRef, kFirst);
    EXPECT_EQ(tab.patterns[0].count2Ref, kFirst + 1);
    EXPECT_EQ(tab.patterns[0].buttonRef, kFirst + 2);
    // The designed contents were the pattern's name, used only to find the pattern. Once bound,
    // the button shows its own label instead.
    EXPECT_EQ(text(kFirst + 2), u"...");
    ASSERT_EQ(grid.getRowCount(), 1);
    EXPECT_EQ(tab.patterns[1].countRef, kFirst + 3) << "a designed count stays with its control";
    EXPECT_EQ(tab.patterns[1].count2Ref, -1);
    EXPECT_EQ(tab.patterns[1].buttonRef, -1);
}

TEST_F(MacroTabBuilderTest, SecondCountWithoutSecondDirectionIsDropped) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.patterns.append(pattern(u"Rows", u"3", u"", true));
    // A second direction that does not exist counts as nothing left to place. Its control is
    // dropped, its reference stays 0 instead of becoming a row number, and the two remaining
    // controls are enough to keep the pattern out of the grid.
    ASSERT_TRUE(build(tab, stacked({control(ctBoltCount1, u"Rows"), control(ctBoltCount2, u"Rows"),
                                    control(ctPatternButton, u"Rows")})));
    EXPECT_EQ(layout.getNrControls(), 2);
    EXPECT_EQ(tab.patterns[0].count2Ref, 0);
    EXPECT_EQ(grid.getRowCount(), 0);
    EXPECT_FALSE(grid.IsWindowVisible());
}

TEST_F(MacroTabBuilderTest, BoltControlsAndTheBoltButton) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.patterns.append(pattern(u"Rows", u"3", u"", false));
    tab.bolt.value1 = u"Own assembly";
    tab.bolt.value2 = u"20";
    // The pattern's name only decides whether a bolt control is kept; the values come from the
    // tab's single bolt record. The controls get 33000 to 33003 in order, and dropping 33002 for
    // "Nobody" leaves a gap, so the button keeps 33003.
    ASSERT_TRUE(build(tab, stacked({control(ctBoltValue1, u"Rows"), control(ctBoltValue2, u"Rows"),
                                    control(ctBoltValue2, u"Nobody"), control(ctBoltButton, u"Rows")})));
    EXPECT_TRUE(hasBoltButton);
    EXPECT_EQ(layout.getNrControls(), 3) << "the control of an unknown pattern goes";
    EXPECT_EQ(tab.bolt.advButtonRef, kFirst + 3) << "identifiers are given when the layout is read";
    EXPECT_EQ(tab.bolt.valueRef1, kFirst);
    EXPECT_EQ(tab.bolt.valueRef2, kFirst + 1);
    EXPECT_EQ(text(kFirst), u"Own assembly") << "the composition list takes the tab's own assembly";
    EXPECT_EQ(text(kFirst + 1), u"20");

    // The flag is still true from the build above, so this second tab shows that a button naming
    // an unknown pattern resets it to false.
    MacroTabData without;
    without.tabType = 1;
    without.patterns.append(pattern(u"Rows", u"3", u"", false));
    ASSERT_TRUE(build(without, {control(ctBoltButton, u"Other")}));
    EXPECT_FALSE(hasBoltButton);
}

TEST_F(MacroTabBuilderTest, CaptionsShowNothingWhenTheirConditionCellIsMissing) {
    MacroTabData tab;
    tab.cells.append(cell(u"Weld", 5, u"1"));
    // A caption whose condition cell is missing is emptied, not removed, which is why all five
    // controls remain. The check is for the cell's presence by name: "Weld" is among the cells,
    // "Bolts" and "Gone" are not. The first caption has no condition and must come through with
    // its digits and colon unchanged.
    ASSERT_TRUE(build(tab, stacked({control(ctText, u"Plate 10x20:"), control(ctText, u"Only with weld", u"Weld"),
                                    control(ctText, u"Only with bolts", u"Bolts"), control(ctFrame, u"Side", u"Gone"),
                                    control(ctCellEdit, u"Weld")})));
    EXPECT_EQ(layout.getNrControls(), 5);
    EXPECT_EQ(text(kFirst), u"Plate 10x20:");
    EXPECT_EQ(text(kFirst + 1), u"Only with weld");
    EXPECT_EQ(text(kFirst + 2), u"");
    EXPECT_EQ(text(kFirst + 3), u"");
}

TEST_F(MacroTabBuilderTest, ButtonLabelsShowDotsWhenTheyDoNotFit) {
    // The limit follows from the label's length, so the test holds in any language. A label of 10
    // characters, for example, needs 30 pixels: a button 30 wide shows it and one 29 wide shows
    // the dots.
    const int need = dialString(968).length() * 3;  // three pixels a character
    struct Case {
        Vrk_ControlType type;
        int width;
        bool fits;
    };
    const Case cases[] = {{ctBoltButton, need - 1, false}, {ctBoltButton, need, true},
                          {ctArrayButton, need - 2, false}, {ctArrayButton, need + 2, true},
                          {ctProfileAdvButton, need - 1, false}, {ctProfileAdvButton, need, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.type) << " " << c.width);
        MacroTabData tab;
        // The pattern, the array and the profile group all have the name "P", so one tab can bind
        // whichever button type the case asks for.
        tab.patterns.append(pattern(u"P", u"1", u"", false));
        tab.arrays.append(array(u"P"));
        tab.profGroups.append(MacroProfData());
        tab.profGroups[0].groupName = u"P";
        ASSERT_TRUE(build(tab, {control(c.type, u"P", u"", RECT{64, 16, 64 + c.width, 36})}));
        EXPECT_EQ(text(kFirst), c.fits ? dialString(968).str() : u"...");
    }
}

TEST_F(MacroTabBuilderTest, ArraysRowsAndTheirControls) {
    MacroTabData tab;
    // The three arrays hold the same values and differ only in their designed controls and in the
    // mode, so any difference in their references comes from those two.
    for (const char16_t* name : {u"Stiffeners", u"Holes", u"Plain"}) {
        DynArrayData a = array(name, u"2");
        a.value2 = u"150";
        a.value3 = u"thirty";
        for (const char16_t* v : {u"first", u"second"}) {
            DynArrayEntry e;
            e.value = v;
            a.entries.append(e);
        }
        tab.arrays.append(a);
    }
    tab.arrays[2].mode = 1;
    // Identifiers run from 33000 for the first value of "Stiffeners" to 33007 for the entry of
    // "Plain". Entry numbers in the layout start at 1, so "2" binds entries[1]. Entry "3" finds
    // nothing in an array of two, and its control 33004 is dropped.
    ASSERT_TRUE(build(tab, stacked({control(ctArrayValue1, u"Stiffeners"), control(ctArrayValue2, u"Stiffeners"),
                                    control(ctArrayValue3, u"Stiffeners"), control(ctArrayEntry, u"Stiffeners", u"2"),
                                    control(ctArrayEntry, u"Stiffeners", u"3"), control(ctArrayButton, u"Holes"),
                                    control(ctArrayValue3, u"Plain"), control(ctArrayEntry, u"Plain", u"1")})));
    EXPECT_EQ(layout.getNrControls(), 7) << "only the entry that does not exist goes";
    const DynArrayData& stiffeners = tab.arrays[0];
    EXPECT_EQ(stiffeners.valueRef2, kFirst + 1);
    EXPECT_EQ(stiffeners.valueRef3, 0) << "the third value is kept but bound only in mode 1";
    EXPECT_EQ(text(kFirst + 2), u"") << "an unbound control shows nothing, not the array's name";
    ASSERT_NE(layout.getControlFromRes(kFirst + 7), nullptr);
    EXPECT_EQ(text(kFirst + 7), u"");
    EXPECT_EQ(stiffeners.entries[1].ctrlRef, kFirst + 3);
    EXPECT_EQ(text(kFirst + 3), u"second");
    EXPECT_EQ(text(kFirst + 1), u"150");
    // Without a designed button the array has a grid row, which also takes its first value.
    EXPECT_EQ(stiffeners.buttonRef, -1);
    EXPECT_EQ(stiffeners.valueRef1, -1);
    EXPECT_EQ(tab.arrays[1].buttonRef, kFirst + 5);
    EXPECT_EQ(tab.arrays[2].valueRef3, kFirst + 6);
    // In mode 1 the entries are not bound. The control stays on the page and shows nothing, just
    // as the third value does in the other mode.
    EXPECT_EQ(tab.arrays[2].entries[0].ctrlRef, 0);
    // Only a designed button keeps an array out of the grid. "Holes" has one, so the rows go to
    // "Stiffeners" and "Plain", numbered 1 and 2 without a gap for the array that was skipped.
    ASSERT_EQ(grid.getRowCount(), 2);
    EXPECT_EQ(tab.arrays[2].buttonRef, -2);
    EXPECT_EQ(cellText(kCaptionCol, 1), u"Stiffeners");
    EXPECT_EQ(cellText(kValueCol, 1), u"2");
    EXPECT_EQ(spanCols(kValueCol, 1), 2);
    EXPECT_EQ(grid.getCellType(kButtonCol, 1), int(vrk::spread::TypeCode::Button));
}

TEST_F(MacroTabBuilderTest, CellRowsByKind) {
    MacroTabData tab;
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.cells.append(cell(u"Mark", 2, u"P1", true));
    tab.cells.append(cell(u"Grade", 3, u"S235"));
    tab.cells.append(cell(u"Finish", 4, u"Oiled"));
    tab.cells.append(cell(u"Weld", 5, u"1"));
    tab.cells[2].items = Vrk_StringArray{u"S235", u"S355"};
    tab.cells[3].items = Vrk_StringArray{u"None", u"Painted"};
    ASSERT_TRUE(build(tab, {}));
    ASSERT_EQ(grid.getRowCount(), 5);
    struct Row {
        vrk::spread::TypeCode code;
        bool editable;
        bool locked;
    };
    // One line for each of the kinds 1 to 5, in the order of the cells. The second is locked
    // because that cell is read-only, not because of its kind.
    const Row rows[] = {{vrk::spread::TypeCode::Edit, false, false},
                        {vrk::spread::TypeCode::Edit, false, true},
                        {vrk::spread::TypeCode::List, false, false},
                        {vrk::spread::TypeCode::List, true, false},
                        {vrk::spread::TypeCode::CheckBox, false, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int row = i + 1;
        EXPECT_EQ(tab.cells[i].ctrlRef, -row);
        EXPECT_EQ(cellText(kCaptionCol, row), tab.cells[i].caption.str());
        EXPECT_EQ(spanCols(kCaptionCol, row), 2);
        EXPECT_EQ(spanCols(kValueCol, row), 2);
        SS_CELLTYPE type;
        ASSERT_TRUE(SSGetCellType(grid.gridWindow(), kValueCol, row, &type));
        EXPECT_EQ(type.code, rows[i].code);
        if (type.code == vrk::spread::TypeCode::List) {
            EXPECT_EQ(type.editable, rows[i].editable);
        } else if (type.code == vrk::spread::TypeCode::Edit) {
            EXPECT_EQ(type.maxLength, 1000);
        }
        EXPECT_EQ(SSGetLock(grid.gridWindow(), kValueCol, row), rows[i].locked);
    }
    // "Oiled" is not among the choices of that cell. A list that takes typed text must still show
    // it, or the next read would lose the value.
    EXPECT_EQ(cellText(kValueCol, 4), u"Oiled");
    EXPECT_EQ(cellText(kValueCol, 5), u"1");
}

TEST_F(MacroTabBuilderTest, CellControlsOfEveryKind) {
    MacroTabData tab;
    tab.cells.append(cell(u"Grade", 3, u"S355"));
    tab.cells.append(cell(u"Weld", 5, u"1", true));
    tab.cells.append(cell(u"Top", 1, u"12", true));
    tab.cells.append(cell(u"Free", 1, u"3"));
    tab.cells[0].items = Vrk_StringArray{u"S235", u"S355"};
    // For check boxes and cell buttons the contents are the visible label and the cell's name is
    // in the extra text. The first name in "Top;Free;;1" decides the binding, so that button
    // belongs to "Top". The button for "Free" is dropped because the cell can be edited, and
    // "Free" becomes grid row 1.
    ASSERT_TRUE(build(tab, stacked({control(ctCellCombo, u"Grade"), control(ctCellCheck, u"Weld all round", u"Weld"),
                                    control(ctCellButton, u"Pick", u"Top;Free;;1"), control(ctCellButton2, u"Pick", u"Free")})));
    EXPECT_EQ(layout.getNrControls(), 3) << "a cell button needs a read-only cell";
    ASSERT_TRUE(combo(kFirst));
    EXPECT_EQ(combo(kFirst)->GetCount(), 2) << "the cell's choices";
    EXPECT_EQ(combo(kFirst)->GetCurSel(), 1);
    auto* check = dynamic_cast<CButton*>(page.GetDlgItem(kFirst + 1));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->GetCheck(), BST_CHECKED);
    EXPECT_FALSE(check->IsWindowEnabled()) << "read-only";
    EXPECT_EQ(text(kFirst + 1), u"Weld all round");
    EXPECT_EQ(tab.cells[2].ctrlRef, kFirst + 2);
    EXPECT_EQ(text(kFirst + 2), u"Pick");
    EXPECT_EQ(tab.cells[3].ctrlRef, -1);
}

TEST_F(MacroTabBuilderTest, DrawingChoiceListsTheDrawingsOfItsFolderInsideTheLibrary) {
    // The files are created with "b" before "a" and include a text file and a drawing outside the
    // folder. The list must show just the two drawings of the folder, without extension and with
    // "a" first.
    for (const char* f : {"Drawings/b.dwg", "Drawings/a.dwg", "Drawings/notes.txt", "outside.dwg"})
        vrk::ui::testing::LibraryFolders::writeText(folders_->lib(f), "x");
    struct Case {
        const char16_t* folder;
        std::vector<std::u16string> items;
    };
    const std::u16string mixed = mixedValueText().str();
    // The second folder leads up out of the library. It yields no drawings, and the list keeps
    // only the mixed-value entry that ends it in both cases.
    for (const Case& c : {Case{u"Drawings", {u"a", u"b", mixed}}, Case{u"..\\", {mixed}}}) {
        SCOPED_TRACE(Vrk_String(c.folder).toUtf8());
        MacroTabData tab;
        tab.hasDrawingChoice = true;
        tab.drawingName = u"b";
        ASSERT_TRUE(build(tab, {control(ctDrawingCombo, u"", c.folder)}));
        ASSERT_TRUE(dynamic_cast<CComboBox*>(page.GetDlgItem(kFirst)));
        auto* list = dynamic_cast<CComboBox*>(page.GetDlgItem(kFirst));
        std::vector<std::u16string> items;
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetLBText(i));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(tab.drawingRef, kFirst);
    }
    // Without a drawing choice in the tab there is no value to bind, so the list control is
    // dropped even though its folder exists.
    MacroTabData noChoice;
    ASSERT_TRUE(build(noChoice, {control(ctDrawingCombo, u"", u"Drawings")}));
    EXPECT_EQ(layout.getNrControls(), 0);
}

TEST_F(MacroTabBuilderTest, OnlyTheFirstHundredControlsAreBound) {
    MacroTabData tab;
    std::vector<Vrk_DesignerControl> controls;
    for (int i = 0; i < 105; ++i) {
        const Vrk_String name = Vrk_String(u"V") + Vrk_String(i);
        tab.cells.append(cell(name.c_str(), 2, u"v"));
        // Five columns of 21 rows keep all 105 fields inside the picture. Field 7, for example, is
        // in column 2 and row 1, so its left edge is at 204 and its top edge at 18.
        controls.push_back(control(ctCellEdit, name.c_str(), u"", RECT{4 + (i % 5) * 100, 4 + (i / 5) * 14, 100 + (i % 5) * 100, 16 + (i / 5) * 14}));
    }
    // This caption is the 106th control and gets no identifier. It has nothing to bind, so it
    // stays, while the five fields before it are dropped for the same lack.
    controls.push_back(control(ctText, u"Heading"));
    ASSERT_TRUE(build(tab, controls));
    EXPECT_EQ(layout.getNrControls(), 101) << "100 bound controls and the caption";
    EXPECT_EQ(tab.cells[0].ctrlRef, kFirst);
    EXPECT_EQ(tab.cells[99].ctrlRef, Vrk_DlgDesignerData::kLastResId);
    // The values V100 to V104 lost their controls and move to the grid. V100 gets reference -1 and
    // V104 gets -5.
    ASSERT_EQ(grid.getRowCount(), 5);
    for (int i = 100; i < 105; ++i)
        EXPECT_EQ(tab.cells[i].ctrlRef, -(i - 99));
}

TEST_F(MacroTabBuilderTest, WithoutAReadableLayoutEveryValueIsInTheGrid) {
    vrk::ui::testing::LibraryFolders::writeText(folders_->lib("elsewhere.txt"), "");
    const Vrk_String inside = writeLayout({control(ctCellEdit, u"A")}, "real");
    // Saved outside the root from a copy of a real layout.
    std::filesystem::copy_file(designFolder() / "real.txt", folders_->lib("elsewhere.txt"),
                               std::filesystem::copy_options::overwrite_existing);
    // No layout name, a missing file, a file outside the root, and a path that starts with the
    // root but climbs out of it. The last one shows that comparing the start of the path is not
    // enough. Both outside paths lead to a copy of a valid layout, so it is refused for its place
    // and not for its content.
    const Vrk_String cases[] = {Vrk_String(), getDesignerRootFolder() + u"missing.txt",
                                gSettings.libDir() + u"elsewhere.txt",
                                getDesignerRootFolder() + u"..\\..\\elsewhere.txt"};
    for (const Vrk_String& path : cases) {
        SCOPED_TRACE(path.toUtf8());
        // The page was built before from a good layout: nothing of it may stay.
        MacroTabData tab;
        tab.cells.append(cell(u"A", 1, u"1"));
        tab.cells.append(cell(u"B", 2, u"x"));
        tab.arrays.append(array(u"Arr"));
        tab.layoutFile = inside;
        ASSERT_TRUE(buildTab(&page, &tab, layout, grid, hasBoltButton));
        ASSERT_EQ(tab.cells[0].ctrlRef, kFirst);

        tab.layoutFile = path;
        // An unreadable layout is no failure: the build returns true and puts everything into the
        // grid. Rows are numbered through all kinds of values, cells first, so the array follows
        // the two cells as row 3.
        ASSERT_TRUE(buildTab(&page, &tab, layout, grid, hasBoltButton));
        EXPECT_EQ(layout.getNrControls(), 0);
        EXPECT_EQ(page.GetDlgItem(kFirst), nullptr);
        EXPECT_EQ(tab.cells[0].ctrlRef, -1);
        EXPECT_EQ(tab.cells[1].ctrlRef, -2);
        EXPECT_EQ(tab.arrays[0].buttonRef, -3);
        EXPECT_EQ(grid.getRowCount(), 3);
        EXPECT_TRUE(grid.IsWindowVisible());
    }
}

// ---------------------------------------------------------------- values back and forth

TEST_F(MacroTabBuilderTest, ReadingBackWithoutChangesChangesNothing) {
    MacroTabData tab;
    tab.tabType = 1;
    // This cell has no designed control and goes through the grid, where numbers come back with
    // two decimals. A value that nobody touched must still count as unchanged after that.
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.cells.append(cell(u"T", 1, u"15"));
    tab.cells.append(cell(u"Mixed", 1, u""));
    // The text for differing values is no number although the cell is a number cell. It has to
    // survive the read as it is, or opening and closing a page would overwrite values that differ.
    tab.cells[2].value = mixedValueText();
    tab.cells.append(cell(u"Weld", 5, u"0"));
    // This cell is bound to a button that shows "Pick" and not the value. Reading must skip it,
    // otherwise the label would replace 12.5. The later check of its reference makes sure that the
    // button really is bound.
    tab.cells.append(cell(u"Top", 1, u"12.5", true));
    tab.cells.append(cell(u"Checked", 5, u"1"));
    tab.patterns.append(pattern(u"Rows", u"3", u"2", true));
    tab.bolt.value1 = u"Own";
    tab.bolt.value2 = u"20";
    MacroCutData cut;
    cut.name = u"Notch";
    cut.cutValue = 2;
    tab.cuts.append(cut);
    ASSERT_TRUE(build(tab, stacked({control(ctCellEdit, u"T"), control(ctCutCombo, u"Notch"),
                                    control(ctBoltValue1, u"Rows"), control(ctBoltValue2, u"Rows"),
                                    control(ctBoltCount1, u"Rows"), control(ctCellButton, u"Pick", u"Top;T;;1"),
                                    control(ctCellCheck, u"Checked", u"Checked")})));
    ASSERT_EQ(tab.cells[4].ctrlRef, kFirst + 5);
    const MacroTabData before = tab;
    readTab(tab, layout, grid);
    // First the differences are asked for, whose names make a failure readable, then the whole
    // record is compared, references included.
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    tab.differences(before, names, changes, profChanges);
    EXPECT_EQ(changes.length(), 0) << (names.isEmpty() ? std::string() : names[0].toUtf8());
    EXPECT_EQ(tab, before);
}

TEST_F(MacroTabBuilderTest, ValuesComeBackFromControlsAndGrid) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.cells.append(cell(u"Mark", 2, u"P1"));
    tab.cells.append(cell(u"T", 1, u"15"));
    tab.cells.append(cell(u"Typed", 1, u"5"));
    tab.patterns.append(pattern(u"Rows", u"3", u"2", true));
    MacroCutData cut;
    cut.name = u"Notch";
    cut.cutValue = 1;
    tab.cuts.append(cut);
    // "T" and the cut have controls, so the grid rows are "H" in 1, "Mark" in 2, "Typed" in 3 and
    // the pattern in 4. The typing below relies on these numbers.
    ASSERT_TRUE(build(tab, stacked({control(ctCellEdit, u"T"), control(ctCutCombo, u"Notch")})));
    ASSERT_EQ(grid.getRowCount(), 4);
    EXPECT_EQ(combo(kFirst + 1) ? combo(kFirst + 1)->GetCurSel() : -2, 1);

    typeInCell(kValueCol, 1, u"312.456");
    typeInCell(kValueCol, 2, u"P7");
    typeInCell(kValueCol, 3, u"abc");
    typeInCell(kValue2Col, 4, u"6");
    vrk::win::Dlg d = person();
    d.retype(kFirst, u"16");
    // The cut is chosen by position because its value is the index in the list; entry 3 must come
    // back as the number 3.
    d.chooseIndex(kFirst + 1, 3);
    bool boltStepRan = false;
    readTab(tab, layout, grid, [&] { boltStepRan = true; });
    EXPECT_TRUE(boltStepRan);
    EXPECT_EQ(tab.cells[0].value, u"312.46") << "a number in the grid has two decimals";
    EXPECT_EQ(tab.cells[1].value, u"P7");
    EXPECT_EQ(tab.cells[2].value, u"16");
    EXPECT_EQ(tab.cells[3].value, u"abc") << "what is no number is kept as typed";
    EXPECT_EQ(tab.patterns[0].count2, u"6");
    EXPECT_EQ(tab.cuts[0].cutValue, 3) << "the cut list gives its index, not its text";

    // The mixed-value entry that ends the list, and no selection at all, keep the cut.
    const int last = combo(kFirst + 1)->GetCount() - 1;
    ASSERT_EQ(Vrk_String(combo(kFirst + 1)->GetLBText(last)), mixedValueText());
    d.chooseIndex(kFirst + 1, last);
    readTab(tab, layout, grid);
    EXPECT_EQ(tab.cuts[0].cutValue, 3);
    // Set directly, since a person cannot deselect an entry. The index is then -1, which must not
    // end up in the cut, and neither may the position of the mixed entry.
    combo(kFirst + 1)->SetCurSel(-1);
    readTab(tab, layout, grid);
    EXPECT_EQ(tab.cuts[0].cutValue, 3);
}

TEST_F(MacroTabBuilderTest, FillShowsTheRecordAgainInOrder) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.cells.append(cell(u"T", 1, u"15"));
    tab.patterns.append(pattern(u"Rows", u"3", u"2", true));
    DynArrayData a = array(u"Arr", u"1");
    a.value2 = u"10";
    tab.arrays.append(a);
    MacroFlexFixGroup group;
    group.groupName = u"Gap";
    for (const char16_t* n : {u"Left", u"Right"}) {
        MacroFlexFixEntry e;
        e.name = n;
        group.entries.append(e);
    }
    tab.flexFixGroups.append(group);
    // A flex button is found by group and entry name together. "Unknown" is not an entry of "Gap",
    // so that control is dropped and four of the five remain.
    auto flex = [](const char16_t* name) {
        Vrk_DesignerControl c = control(ctFlexButton, name, u"", RECT{16, 16, 44, 38});
        c.flexGroup = u"Gap";
        return c;
    };
    ASSERT_TRUE(build(tab, stacked({control(ctCellEdit, u"T"), control(ctArrayValue2, u"Arr"), flex(u"Left"),
                                    flex(u"Right"), flex(u"Unknown")})));
    EXPECT_EQ(layout.getNrControls(), 4);

    // The record changes after the build, so what the page shows from here on can come only from
    // fillTab. The rows are "H" in 1, the pattern in 2 and the array in 3.
    tab.cells[0].value = u"310";
    tab.cells[1].value = u"18";
    // Read-only is set after the control was made, so fillTab must also bring the enabled state up
    // to date, not just the text.
    tab.cells[1].readOnly = true;
    tab.patterns[0].count = u"4";
    tab.patterns[0].count2 = u"5";
    tab.arrays[0].value1 = u"2";
    tab.arrays[0].value2 = u"20";
    tab.flexFixGroups[0].entries[1].fixed = true;
    std::vector<std::u16string> seen;
    // At this moment row 2 already shows the new count 4 and row 3 still the old array value 1.
    // The recorded "4/1" therefore pins the order of the steps.
    fillTab(tab, layout, grid, [&] {
        // The bolt step runs after the patterns and before the arrays.
        seen.push_back(cellText(kValueCol, 2) + u"/" + cellText(kValueCol, 3));
    });
    EXPECT_EQ(seen, std::vector<std::u16string>{u"4/1"});
    EXPECT_EQ(cellText(kValueCol, 1), u"310");
    EXPECT_EQ(text(kFirst), u"18");
    EXPECT_FALSE(page.GetDlgItem(kFirst)->IsWindowEnabled());
    EXPECT_EQ(cellText(kValue2Col, 2), u"5");
    EXPECT_EQ(cellText(kValueCol, 3), u"2");
    EXPECT_EQ(text(kFirst + 1), u"20");
    EXPECT_EQ(dynamic_cast<CButton*>(page.GetDlgItem(kFirst + 2))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dynamic_cast<CButton*>(page.GetDlgItem(kFirst + 3))->GetCheck(), BST_UNCHECKED);
}

TEST_F(MacroTabBuilderTest, StepsLeftOutAreNeitherWrittenNorRead) {
    MacroTabData tab;
    tab.tabType = 1;
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.patterns.append(pattern(u"Rows", u"3", u"", true));
    ASSERT_TRUE(build(tab, {}));
    tab.cells[0].value = u"310";
    tab.patterns[0].count = u"4";
    // Patterns are left out, so the grid keeps the 3 from the build although the record already
    // says 4.
    fillTab(tab, layout, grid, {}, kStepCells | kStepArrays | kStepProfiles);
    EXPECT_EQ(cellText(kValueCol, 1), u"310");
    EXPECT_EQ(cellText(kValueCol, 2), u"3");

    typeInCell(kValueCol, 1, u"320");
    typeInCell(kValueCol, 2, u"5");
    // The 5 typed into the pattern's row is ignored for the same reason, and the record keeps its
    // 4. The number cell is read and gets its two decimals.
    readTab(tab, layout, grid, {}, kStepCells | kStepCuts | kStepArrays);
    EXPECT_EQ(tab.cells[0].value, u"320.00");
    EXPECT_EQ(tab.patterns[0].count, u"4");
}

// ---------------------------------------------------------------- profile controls

class MacroTabProfileTest : public MacroTabBuilderTest {
protected:
    // The section table goes into the library folder that the base SetUp creates, so the base has
    // to run first. The group "Beam" consists of several profile records, which its controls show
    // merged and change together.
    void SetUp() override {
        MacroTabBuilderTest::SetUp();
        vrk::ui::testing::writeHeaTable();
        vrk::ui::testing::appendBeamGroup(tab);
        tab.tabType = 2;
    }

    // Gives an empty list when the control is missing or is no combo box, so a comparison fails
    // instead of crashing.
    std::vector<std::u16string> items(int id) const {
        std::vector<std::u16string> out;
        for (int i = 0; combo(id) && i < combo(id)->GetCount(); ++i)
            out.push_back(combo(id)->GetLBText(i));
        return out;
    }

    MacroTabData tab;
};

TEST_F(MacroTabProfileTest, ListsShowUserNamesAndGiveBackSystemNames) {
    ASSERT_TRUE(build(tab, stacked({control(ctProfileCombo, u"Beam"), control(ctOffsetCombo, u"Beam"),
                                    control(ctRotationCombo, u"Beam"), control(ctProfileButton, u"Beam"),
                                    control(ctProfileAdvButton, u"Beam"), control(ctProfileCombo, u"Column")})));
    EXPECT_EQ(layout.getNrControls(), 5) << "an unknown group's control goes";
    const std::u16string mixed = mixedValueText().str();
    // The list shows user names while the record holds system names: "HE 300 A" on the page is
    // "HEA-300" in the group. The mixed entry comes last and stands for no section.
    EXPECT_EQ(items(kFirst), (std::vector<std::u16string>{u"HE 200 A", u"HE 300 A", u"HE 400 A", mixed}));
    EXPECT_EQ(text(kFirst), u"HE 200 A");
    // Offset types are listed in the order of their numbers, so the list index is the type itself.
    EXPECT_EQ(text(kFirst + 1), getOffsetTypeStrings(false)[kOffsetCentre].str());
    EXPECT_EQ(text(kFirst + 2), u"90\u00B0");
    EXPECT_EQ(text(kFirst + 3), dialString(969).str());
    EXPECT_EQ(tab.profGroups[0].profileRef, kFirst);
    EXPECT_EQ(tab.profGroups[0].offsetRef, kFirst + 1);
    EXPECT_EQ(tab.profGroups[0].rotationRef, kFirst + 2);
    EXPECT_EQ(tab.profGroups[0].profButtonRef, kFirst + 3);
    EXPECT_EQ(tab.profGroups[0].advButtonRef, kFirst + 4);
    EXPECT_FALSE(readProfileControls(tab, layout)) << "nothing changed yet";

    vrk::win::Dlg d = person();
    // One change in each of the three lists. The rotation loses its degree sign on the way back,
    // so "180°" is stored as "180".
    d.choose(kFirst, u"HE 300 A");
    d.chooseIndex(kFirst + 1, kOffsetTopLeft);
    d.choose(kFirst + 2, u"180\u00B0");
    EXPECT_TRUE(readProfileControls(tab, layout));
    // A choice applies to the whole group, so every record must have it and not only the first,
    // which holds the checked references.
    for (const MacroProfData& p : tab.profGroups) {
        EXPECT_EQ(p.profileName, u"HEA-300");
        EXPECT_EQ(p.offsetType, kOffsetTopLeft);
        EXPECT_EQ(p.rotation, u"180");
    }
    // The records now agree with the controls, so a second read reports no change. The result
    // tells of a difference from the record, not of a person having used the controls.
    EXPECT_FALSE(readProfileControls(tab, layout));

    // The mixed entry changes nothing.
    d.choose(kFirst, mixed);
    d.choose(kFirst + 2, mixed);
    EXPECT_FALSE(readProfileControls(tab, layout));
    EXPECT_EQ(tab.profGroups[0].profileName, u"HEA-300");
}

TEST_F(MacroTabProfileTest, FillSelectsTheMergedValues) {
    ASSERT_TRUE(build(tab, stacked({control(ctProfileCombo, u"Beam"), control(ctOffsetCombo, u"Beam"),
                                    control(ctRotationCombo, u"Beam")})));
    for (MacroProfData& p : tab.profGroups) {
        p.profileName = u"HEA-400";
        p.offsetType = kOffsetShear;
        p.rotation = u"270";
    }
    fillTab(tab, layout, grid);
    // The sections 200, 300 and 400 have the indexes 0, 1 and 2, so "HEA-400" is found at 2
    // through its user name.
    EXPECT_EQ(combo(kFirst)->GetCurSel(), 2);
    EXPECT_EQ(combo(kFirst + 1)->GetCurSel(), int(kOffsetShear));
    EXPECT_EQ(text(kFirst + 2), u"270\u00B0");

    // Profiles that differ show the mixed entries; a section not in the table keeps the choice.
    tab.profGroups[1].offsetType = kOffsetCentre;
    tab.profGroups[1].rotation = u"0";
    fillProfileControls(tab, layout);
    // The offset types take the indexes from 0 to the count minus one, so the mixed entry behind
    // them sits at the count itself.
    EXPECT_EQ(combo(kFirst + 1)->GetCurSel(), kOffsetTypeCount);
    EXPECT_EQ(text(kFirst + 2), mixedValueText().str());
    for (MacroProfData& p : tab.profGroups)
        p.profileName = u"HEA-999";
    fillProfileControls(tab, layout);
    // A section that the table lacks is not added to the list; nothing is selected instead.
    // Reading must then leave the record alone, or a profile from elsewhere would be lost by
    // merely showing the page.
    EXPECT_EQ(combo(kFirst)->GetCurSel(), -1);
    EXPECT_EQ(items(kFirst).size(), 4u);
    EXPECT_FALSE(readProfileControls(tab, layout)) << "neither the mixed entries nor an unlisted section are a change";
    EXPECT_EQ(tab.profGroups[0].profileName, u"HEA-999");
}

TEST_F(MacroTabProfileTest, SnapshotOfAPage) {
    // Replaces the type 2 from SetUp, because patterns get grid rows only on a bolt tab. The four
    // rows are "Weld", "Grade", the pattern and the array; "H" has a designed control.
    tab.tabType = 1;
    tab.cells.append(cell(u"H", 1, u"300"));
    tab.cells.append(cell(u"Weld", 5, u"1"));
    tab.cells.append(cell(u"Grade", 3, u"S235"));
    tab.cells[2].items = Vrk_StringArray{u"S235", u"S355"};
    tab.patterns.append(pattern(u"Bolt rows", u"3", u"2", true));
    tab.arrays.append(array(u"Stiffeners", u"2"));
    ASSERT_TRUE(build(tab, stacked({control(ctText, u"Plate height"), control(ctCellEdit, u"H"),
                                    control(ctProfileCombo, u"Beam"), control(ctRotationCombo, u"Beam"),
                                    control(ctProfileAdvButton, u"Beam")})));
    // Paints the page at once, so the picture is not taken while parts of it still wait to be
    // drawn.
    page.RedrawWindow();
    vrk::win::Dlg d = person();
    snapshot(d, "macro_tab_builder_page");
    EXPECT_EQ(grid.getRowCount(), 4);
}

}  // namespace
