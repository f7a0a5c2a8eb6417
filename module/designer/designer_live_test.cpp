// The live controls of a layout on a dialog, as a macro page (run time) and the designer
// (design mode) put them there, driven as a person uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/files/home_path.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/designer/testing/designer_samples.h"
#include "module/frame/frame_fixture.h"
#include "platform/win/api.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/snapshot.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace {

constexpr int kPictureW = 400, kPictureH = 300;

// A dialog that carries a layout the way macro pages and the designer do: the layout paints the
// picture and gets the Tab key first.
class LayoutDialog : public CDialog {
public:
    explicit LayoutDialog(int width = kPictureW, int height = kPictureH) {
        vrk::win::DialogTemplate t;
        t.caption = u"layout";
        t.cx = (width * 2 + 2) / 3;
        t.cy = (height * 8 + 12) / 13;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        CreateIndirect(t);
    }

    Vrk_DlgDesignerData layout;
    Vrk_TabMsgHandle lastTab = tmNotHandled;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override {
        CDialog::OnEraseBkgnd(dc);
        layout.OnEraseBkgnd(dc);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && layout.handleTabKey(UINT(msg->wParam), lastTab))
            return TRUE;  // inside the layout, or at one of its ends: this dialog has nothing else
        return CDialog::PreTranslateMessage(msg);
    }
};

// A record placed in pixels of a 400 by 300 picture.
Vrk_DesignerControl placed(Vrk_ControlType type, RECT px, const char16_t* contents, const char16_t* extra = u"") {
    Vrk_DesignerControl c;
    c.type = type;
    c.topLeftX = double(px.left) / kPictureW;
    c.topLeftY = double(px.top) / kPictureH;
    c.bottomRightX = double(px.right) / kPictureW;
    c.bottomRightY = double(px.bottom) / kPictureH;
    c.contents = contents;
    c.setSplitExtComboList(extra);
    return c;
}

class DesignerLiveTest : public vrk::ui::testing::FrameTest {
protected:
    // The module's resources are current, as inside every launcher.
    void SetUp() override {
        FrameTest::SetUp();
        scope_.emplace();
    }
    void TearDown() override {
        dialog_.reset();
        scope_.reset();
        FrameTest::TearDown();
    }

    Vrk_DlgDesignerData& open(bool designMode, int width = kPictureW, int height = kPictureH) {
        dialog_ = std::make_unique<LayoutDialog>(width, height);
        Vrk_DlgDesignerData& l = dialog_->layout;
        EXPECT_TRUE(l.initialize(dialog_->GetSafeHwnd(), 33000, 33099, 0, 0, 0, 0, 0, designMode));
        l.pictureWidth = width;
        l.pictureHeight = height;
        return l;
    }
    int add(Vrk_DesignerControl c) { return dialog_->layout.append(c); }
    CWnd* window(int id) const { return dialog_->GetDlgItem(id); }
    template <class T>
    T* as(int id) const { return dynamic_cast<T*>(window(id)); }
    vrk::win::Dlg person() { return driver.window(*dialog_); }

    void snapshot(const std::string& name) {
        const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR");
        const std::string path = (dir ? std::string(dir) : snapshots_.path().string()) + "/" + name + ".png";
        const vrk::os::Status saved = vrk::win::saveSnapshot(*dialog_, path);
        EXPECT_TRUE(saved.ok()) << saved.message();
    }

    std::unique_ptr<LayoutDialog> dialog_;

private:
    std::optional<vrk::ui::ModuleResourceScope> scope_;
    vrk::testing::TempDir snapshots_{"vorkan-designer"};
};

// ---------------------------------------------------------------- windows

TEST_F(DesignerLiveTest, EachTypeBecomesItsWindowWithItsStyles) {
    struct Case {
        Vrk_ControlType type;
        const char16_t* className;
        DWORD styleBits;   // must all be set
        DWORD styleMask;   // ... under this mask, exactly
        DWORD exStyle;
    };
    const Case cases[] = {
        {ctText, u"STATIC", 0, 0, 0},
        {ctFrame, u"BUTTON", BS_GROUPBOX, BS_TYPEMASK, 0},
        {ctCellEdit, u"EDIT", ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_MULTILINE, WS_EX_CLIENTEDGE},
        {ctBoltCount1, u"EDIT", ES_MULTILINE | ES_AUTOVSCROLL, ES_AUTOHSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE},
        {ctBoltCount2, u"EDIT", ES_MULTILINE | ES_AUTOVSCROLL, ES_AUTOHSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE},
        {ctCellCombo, u"COMBOBOX", WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0x3, 0},
        {ctRotationCombo, u"COMBOBOX", WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0x3, 0},
        {ctBoltValue1, u"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0x3, 0},
        {ctCutCombo, u"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0x3, 0},
        {ctPatternButton, u"BUTTON", BS_PUSHBUTTON, BS_TYPEMASK, 0},
        {ctCellButton, u"BUTTON", BS_PUSHBUTTON, BS_TYPEMASK, 0},
        {ctFlexButton, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON | BS_VCENTER, BS_TYPEMASK, 0},
        {ctCellCheck, u"BUTTON", BS_AUTOCHECKBOX, BS_TYPEMASK, 0},
    };
    Vrk_DlgDesignerData& l = open(false);
    for (const Case& c : cases)
        add(placed(c.type, RECT{10, 10, 110, 30}, u"x"));
    l.redrawAllControls();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(int(c.type));
        CWnd* w = window(33000 + i);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetClassName(), c.className);
        EXPECT_EQ(w->GetStyle() & c.styleBits, c.styleBits);
        if (c.styleMask) {
            EXPECT_EQ(w->GetStyle() & c.styleMask, c.styleBits & c.styleMask);
        }
        EXPECT_EQ(w->GetExStyle() & WS_EX_CLIENTEDGE, c.exStyle);
        EXPECT_EQ(w->GetFont(), dialog_->GetFont());
        EXPECT_TRUE(w->IsWindowVisible());
    }
    EXPECT_NE(as<CButton>(33000 + 11)->GetIcon(), HICON_NULL);  // the flex icon
    EXPECT_EQ(as<CButton>(33000 + 9)->GetWindowText(), u"x");
    ASSERT_EQ(l.drawnControls.size(), std::size(cases));
    // The tracker outlines the window: all eight handles, outside, five pixels.
    const CControlRect& live = *l.drawnControls[2];
    EXPECT_EQ(live.GetHandleMask(), 255u);
    EXPECT_EQ(live.m_nHandleSize, 5);
    EXPECT_EQ(live.m_nStyle, UINT(CRectTracker::solidLine | CRectTracker::resizeOutside));
    EXPECT_EQ(live.m_rect, CRect(10, 10, 110, 30));
    EXPECT_FALSE(live.selected);
}

// Design mode shows disabled look-alikes (static texts stay enabled); at run time only records
// marked disabled are, and combo boxes get room for their opened list.
TEST_F(DesignerLiveTest, DesignModeDisablesAllButTextsAndRunTimeOnlyMarkedRecords) {
    for (bool designMode : {false, true}) {
        SCOPED_TRACE(designMode);
        Vrk_DlgDesignerData& l = open(designMode);
        const int text = add(placed(ctText, RECT{10, 10, 60, 24}, u"Label"));
        const int edit = add(placed(ctCellEdit, RECT{10, 30, 60, 48}, u"1"));
        Vrk_DesignerControl off = placed(ctCellEdit, RECT{10, 50, 60, 68}, u"2");
        off.disabled = true;
        const int disabled = add(off);
        Vrk_DesignerControl offsets = placed(ctOffsetCombo, RECT{10, 70, 90, 90}, u"");
        for (int i = 0; i < 30; ++i) offsets.comboItems.append(Vrk_String(i));
        const int combo = add(offsets);
        l.redrawAllControls();
        EXPECT_TRUE(window(text)->IsWindowEnabled());
        EXPECT_EQ(bool(window(edit)->IsWindowEnabled()), !designMode);
        EXPECT_FALSE(window(disabled)->IsWindowEnabled());
        EXPECT_EQ(bool(window(combo)->IsWindowEnabled()), !designMode);
        // The height a drop-down is given is that of its opened list: at run time 200 pixels
        // (as many whole rows as fit); in design mode its field only, which opens eight rows.
        CComboBox* box = as<CComboBox>(combo);
        box->ShowDropDown(TRUE);
        const CRect list = box->listRect();
        const int row = box->GetItemHeight(0);
        if (designMode) {
            EXPECT_EQ(list.Height(), 8 * row + 2);
        } else {
            EXPECT_LE(list.bottom, 200);
            EXPECT_GT(list.bottom, 200 - row - 2);
        }
        box->ShowDropDown(FALSE);
    }
}

TEST_F(DesignerLiveTest, NothingIsDrawnOrValuedWithoutADialog) {
    Vrk_DlgDesignerData bare;
    Vrk_DesignerControl c = placed(ctCellEdit, RECT{0, 0, 10, 10}, u"x");
    bare.append(c);
    EXPECT_FALSE(bare.drawControl(c));
    bare.redrawAllControls();
    EXPECT_TRUE(bare.drawnControls.empty());
    Vrk_String text;
    EXPECT_FALSE(bare.getCtrlValue(c.resId, text));
    EXPECT_FALSE(bare.setCtrlValue(c.resId, u"1"));
    EXPECT_FALSE(bare.initialize(HWND_NULL, 33000, 33099, 0, 0, 0, 0, 0, false));
    Vrk_TabMsgHandle result = tmHandled;
    EXPECT_FALSE(bare.handleTabKey(VK_TAB, result));
    EXPECT_EQ(result, tmNotHandled);
}

// A redraw makes one window per record; the designer's tracker hears of every window.
TEST_F(DesignerLiveTest, RedrawReplacesWindowsAndTellsTheTracker) {
    struct Tracker : Vrk_SelectionTracker {
        std::vector<CControlRect*> all;
        int cleared = 0;
        void addControl(CControlRect* c) override { all.push_back(c); }
        void removeControl(CControlRect* c) override { std::erase(all, c); }
        void clearSelection() override { ++cleared; }
        void onPaint(CDC*) override {}
        void onLButtonDown(UINT, CPoint) override {}
        bool onSetCursor(CWnd*, UINT, UINT) override { return false; }
    };
    Vrk_DlgDesignerData& l = open(true);
    auto owned = std::make_unique<Tracker>();
    Tracker& tracker = *owned;
    l.tracker = std::move(owned);
    const std::size_t before = dialog_->GetChildren().size();
    const int a = add(placed(ctCellEdit, RECT{10, 10, 60, 28}, u"A"));
    const int b = add(placed(ctCellCombo, RECT{10, 40, 60, 58}, u"B"));
    l.redrawAllControls();
    l.redrawAllControls();
    EXPECT_EQ(dialog_->GetChildren().size(), before + 2);
    EXPECT_EQ(tracker.all.size(), 2u);
    EXPECT_EQ(tracker.cleared, 2);
    EXPECT_TRUE(l.isADynControl(b));

    l.removeDrawnCtrlOnly(a);
    EXPECT_FALSE(l.isADynControl(a));
    EXPECT_FALSE(window(a));
    EXPECT_EQ(tracker.all.size(), 1u);
    EXPECT_EQ(l.getNrControls(), 2);  // the record stays

    // A window the person moved is where the saved record lies (the windows must be complete).
    l.redrawAllControls();
    window(a)->MoveWindow(100, 150, 80, 30);
    l.getSizeFromAllControls();
    EXPECT_DOUBLE_EQ(l.getControl(0)->topLeftX, 100.0 / kPictureW);
    EXPECT_DOUBLE_EQ(l.getControl(0)->bottomRightY, 180.0 / kPictureH);

    l.removeAllDrawnCtrls();
    EXPECT_TRUE(tracker.all.empty());
    EXPECT_EQ(dialog_->GetChildren().size(), before);
}

// The dialog may go first (a page closed with its layout still alive); the layout then only
// lets go of its objects.
TEST_F(DesignerLiveTest, TheDialogMayBeDestroyedBeforeItsLayout) {
    Vrk_DlgDesignerData& l = open(false);
    const int id = add(placed(ctCellEdit, RECT{10, 10, 60, 28}, u"A"));
    l.redrawAllControls();
    dialog_->DestroyWindow();
    EXPECT_FALSE(l.isADynControl(id));
    Vrk_String text;
    EXPECT_FALSE(l.getCtrlValue(id, text));
    l.redrawAllControls();  // no dialog: nothing is drawn
}

// ---------------------------------------------------------------- values

// Values go in by code and come out after the person changed them, for every window kind.
TEST_F(DesignerLiveTest, ValuesGoInAndComeOutForEveryWindowKind) {
    Vrk_DlgDesignerData& l = open(false);
    const int edit = add(placed(ctCellEdit, RECT{10, 10, 110, 28}, u"120"));
    Vrk_DesignerControl grade = placed(ctCellCombo, RECT{10, 40, 110, 60}, u"S235");
    grade.comboItems = stringArr(u"S235", u"S355");
    const int combo = add(grade);
    const int cut = add(placed(ctCutCombo, RECT{10, 70, 110, 90}, u"2"));
    const int text = add(placed(ctText, RECT{10, 100, 110, 114}, u"Caption"));
    const int button = add(placed(ctCellButton, RECT{10, 120, 110, 140}, u"Pick...", u"PickPt;;;;"));
    const int check = add(placed(ctCellCheck, RECT{10, 150, 110, 168}, u"Weld", u"1"));
    l.redrawAllControls();
    vrk::win::Dlg d = person();

    Vrk_String value;
    ASSERT_TRUE(l.getCtrlValue(edit, value));
    EXPECT_EQ(value, u"120");
    ASSERT_TRUE(d.retype(edit, u"95.5"));
    ASSERT_TRUE(l.getCtrlValue(edit, value));
    EXPECT_EQ(value, u"95.5");

    EXPECT_EQ(as<CComboBox>(combo)->GetCurSel(), 0);
    ASSERT_TRUE(d.choose(combo, u"S355"));
    ASSERT_TRUE(l.getCtrlValue(combo, value));
    EXPECT_EQ(value, u"S355");
    ASSERT_TRUE(l.setCtrlValue(combo, u"S460"));
    EXPECT_EQ(d.text(combo), u"S460");

    // The cut combo speaks in indices: its fixed choices, then the mixed-value text.
    CComboBox* cuts = as<CComboBox>(cut);
    ASSERT_EQ(cuts->GetCount(), 5);
    EXPECT_EQ(cuts->GetLBText(4), dialString(695));
    EXPECT_EQ(cuts->GetCurSel(), 2);
    ASSERT_TRUE(d.chooseIndex(cut, 0));
    ASSERT_TRUE(l.getCtrlValue(cut, value));
    EXPECT_EQ(value, u"0");
    ASSERT_TRUE(l.setCtrlValue(cut, u"3"));
    EXPECT_EQ(cuts->GetCurSel(), 3);
    EXPECT_FALSE(l.getComboValue(combo, value));  // only the cut combo

    ASSERT_TRUE(l.setCtrlValue(text, u"Other"));
    EXPECT_EQ(d.text(text), u"Other");
    // A cell button keeps its designed caption.
    EXPECT_TRUE(l.setCtrlValue(button, u"17"));
    EXPECT_EQ(d.text(button), u"Pick...");

    ASSERT_TRUE(d.click(check));
    ASSERT_TRUE(l.getCtrlValue(check, value));
    EXPECT_EQ(value, u"0");

    EXPECT_FALSE(l.getCtrlValue(33099, value));
    EXPECT_FALSE(l.setCtrlValue(33099, u"1"));
    EXPECT_FALSE(l.setCtrlValue(0, u"1"));
}

// "1", then the mixed-value text, then "0": the box ends unchecked with two states again; the
// flex button keeps its push-like look and icon through the same change.
TEST_F(DesignerLiveTest, CheckBoxesTakeTheMixedValueAsTheirThirdState) {
    Vrk_DlgDesignerData& l = open(false);
    const int check = add(placed(ctCellCheck, RECT{10, 10, 110, 28}, u"Weld", u"0"));
    const int flex = add(placed(ctFlexButton, RECT{10, 40, 40, 64}, u"PlateT", u"Plate;;;"));
    l.redrawAllControls();
    const Vrk_String mixed = dialString(695);
    for (int id : {check, flex}) {
        SCOPED_TRACE(id);
        CButton* box = as<CButton>(id);
        const DWORD otherBits = box->GetStyle() & ~BS_TYPEMASK;
        Vrk_String value;
        ASSERT_TRUE(l.setCheckValue(id, u"1"));
        EXPECT_EQ(box->GetCheck(), BST_CHECKED);
        ASSERT_TRUE(l.setCheckValue(id, mixed));
        EXPECT_EQ(box->kind(), BS_AUTO3STATE);
        EXPECT_EQ(box->GetCheck(), BST_INDETERMINATE);
        ASSERT_TRUE(l.getCheckValue(id, value));
        EXPECT_EQ(value, mixed);
        ASSERT_TRUE(l.setCheckValue(id, u"0"));
        EXPECT_EQ(box->kind(), BS_AUTOCHECKBOX);
        EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(box->GetStyle() & ~BS_TYPEMASK, otherBits);
        ASSERT_TRUE(l.setCheckValue(id, u"2.5"));
        ASSERT_TRUE(l.getCheckValue(id, value));
        EXPECT_EQ(value, u"1");
    }
    Vrk_String value;
    EXPECT_FALSE(l.getCheckValue(33099, value));
}

TEST_F(DesignerLiveTest, ComboShowsContentsNotAmongItsItemsWithoutSelection) {
    vrk::testing::TempDir dir;
    ASSERT_TRUE(vrk::os::writeFileAtomic((dir / "grades.txt").string(), "S235\nS355\n").ok());
    Vrk_DlgDesignerData& l = open(false);
    const Vrk_String file = vrk::files::toHomePath((dir / "grades.txt").string());
    const int fromFile = add(placed(ctCellCombo, RECT{10, 10, 110, 30}, u"S355", file.view().data()));
    const int other = add(placed(ctCellCombo, RECT{10, 40, 110, 60}, u"S690", file.view().data()));
    const int missing = add(placed(ctCellCombo, RECT{10, 70, 110, 90}, u"S235", u"c:\\no\\such.txt"));
    l.redrawAllControls();
    EXPECT_EQ(as<CComboBox>(fromFile)->GetCount(), 2);
    EXPECT_EQ(as<CComboBox>(fromFile)->GetCurSel(), 1);
    EXPECT_EQ(as<CComboBox>(other)->GetCurSel(), -1);
    EXPECT_EQ(window(other)->GetWindowText(), u"S690");
    EXPECT_EQ(as<CComboBox>(missing)->GetCount(), 0);
    EXPECT_EQ(window(missing)->GetWindowText(), u"");
    EXPECT_FALSE(l.FillDesCombo(dialog_.get(), placed(ctCellCombo, RECT{}, u"")));  // no window
}

TEST_F(DesignerLiveTest, OnlyCellEditsAndCombosBecomeReadOnly) {
    Vrk_DlgDesignerData& l = open(false);
    const int edit = add(placed(ctCellEdit, RECT{10, 10, 110, 28}, u"1"));
    const int combo = add(placed(ctCellCombo, RECT{10, 40, 110, 60}, u"1"));
    const int array = add(placed(ctArrayValue2, RECT{10, 70, 110, 88}, u"1"));
    l.redrawAllControls();
    for (int id : {edit, combo}) {
        EXPECT_TRUE(l.setCtrlReadOnly(id, true));
        EXPECT_FALSE(window(id)->IsWindowEnabled());
        EXPECT_TRUE(l.setCtrlReadOnly(id, false));
        EXPECT_TRUE(window(id)->IsWindowEnabled());
    }
    EXPECT_FALSE(l.setCtrlReadOnly(array, true));
    EXPECT_TRUE(window(array)->IsWindowEnabled());
}

// ---------------------------------------------------------------- flex/fix buttons

TEST_F(DesignerLiveTest, FlexButtonsWorkByGroupAndName) {
    Vrk_DlgDesignerData& l = open(false);
    add(placed(ctFlexButton, RECT{10, 10, 40, 34}, u"PlateT", u"Plate;;;"));
    add(placed(ctCellEdit, RECT{50, 10, 100, 28}, u"PlateT"));
    add(placed(ctFlexButton, RECT{10, 40, 40, 64}, u"PlateW", u"Plate;;x;"));
    const int gap = add(placed(ctFlexButton, RECT{10, 70, 40, 94}, u"Gap", u"Weld;;;"));
    add(placed(ctFlexButton, RECT{10, 100, 40, 124}, u"PlateW", u"plate;;;"));  // another group: exact names
    l.redrawAllControls();

    Vrk_StringArray groups;
    l.getFlexBtnsGroups(groups);
    EXPECT_EQ(arrToStr(groups, u','), u"Plate,Weld,plate");
    std::vector<int> all, withPart3;
    EXPECT_TRUE(l.getFlexBtnsInGroup(u"Plate", all, withPart3));
    EXPECT_EQ(all, (std::vector<int>{0, 2}));
    EXPECT_EQ(withPart3, (std::vector<int>{2}));
    EXPECT_TRUE(l.getFlexBtnsInGroup(u"", all, withPart3));
    EXPECT_TRUE(all.empty() && withPart3.empty());
    Vrk_StringArray names;
    l.getAllFlexVarsOfGroup(u"Plate", names);
    EXPECT_EQ(arrToStr(names, u','), u"PlateT,PlateW");
    int index = -1;
    EXPECT_TRUE(l.findFlexButton(u"plate", u"PlateW", index));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(l.findFlexButton(u"Weld", u"PlateW", index));
    Vrk_String group, name;
    EXPECT_TRUE(l.getFlexBtnGroupName(gap, group, name));
    EXPECT_EQ(group + u"/" + name, u"Weld/Gap");
    EXPECT_FALSE(l.getFlexBtnGroupName(33001, group, name));  // a cell edit

    // The person pushes a button in; code sets the others, the third state as unchecked.
    int state = -1;
    ASSERT_TRUE(person().click(33000));
    EXPECT_TRUE(l.getFlexBtnStatus(0, state));
    EXPECT_EQ(state, 1);
    EXPECT_TRUE(l.setFlexBtnStatus(u"Plate", u"PlateW", 2));
    EXPECT_TRUE(l.getFlexBtnStatus(2, state));
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(l.setFlexBtnStatus(u"Plate", u"PlateW", 1));
    EXPECT_TRUE(l.getFlexBtnStatus(2, state));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(l.setFlexBtnStatus(u"Plate", u"Nothing", 1));
    EXPECT_FALSE(l.getFlexBtnStatus(1, state));  // not a flex button

    EXPECT_TRUE(l.hideAllFlexBtns(u"Plate"));
    EXPECT_FALSE(window(33000)->IsWindowVisible());
    EXPECT_FALSE(window(33002)->IsWindowVisible());
    EXPECT_TRUE(window(gap)->IsWindowVisible());
}

// ---------------------------------------------------------------- tab order and focus

// Rows from the top, each from the left; a row takes every control whose top is not below the
// bottom of the row's top-most control. Disabled records, texts and frames keep their number.
TEST_F(DesignerLiveTest, TabOrderRunsByRowsThenLeftToRight) {
    struct Case {
        Vrk_ControlType type;
        RECT px;
        bool disabled;
        int tabOrder;  // after sorting
    };
    const Case cases[] = {
        {ctCellEdit, {200, 12, 250, 30}, false, 3},   // row 1, right
        {ctCellEdit, {10, 10, 60, 28}, false, 1},     // row 1, left: the top-most
        {ctCellCombo, {100, 27, 150, 45}, false, 2},  // row 1: its top above the first's bottom
        {ctText, {10, 40, 60, 54}, false, 7},         // texts keep theirs
        {ctCellEdit, {300, 29, 350, 47}, false, 4},   // starts the next row (below 28)
        {ctFrame, {0, 0, 400, 300}, false, 7},
        {ctCellEdit, {10, 60, 60, 78}, true, 7},      // disabled
        {ctFlexButton, {10, 100, 40, 120}, false, 6},
        {ctBoltCount1, {200, 60, 250, 78}, false, 5},
    };
    Vrk_DlgDesignerData& l = open(false);
    for (const Case& c : cases) {
        Vrk_DesignerControl r = placed(c.type, c.px, u"");
        r.disabled = c.disabled;
        r.tabOrder = 7;
        add(r);
    }
    l.redrawAllControls();  // sorts at run time
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(l.getControl(i)->tabOrder, cases[i].tabOrder) << i;
    int index = -1;
    EXPECT_TRUE(l.findCtrlWithTabOrder(5, index));
    EXPECT_EQ(index, 8);

    int left = -1;
    EXPECT_TRUE(l.findMostLeftCtrl({33000, 33002, 33004}, left));
    EXPECT_EQ(left, 2);
    EXPECT_TRUE(l.findMostLeftCtrl({33001, 33003}, left));
    EXPECT_EQ(left, 1);  // equal lefts: the first
    EXPECT_FALSE(l.findMostLeftCtrl({34000}, left));
}

// A damaged file can put a control anywhere; sorting still ends and numbers every control.
TEST_F(DesignerLiveTest, TabOrderCopesWithControlsOffThePicture) {
    Vrk_DlgDesignerData& l = open(false);
    Vrk_DesignerControl far = placed(ctCellEdit, RECT{10, 10, 20, 20}, u"");
    far.topLeftY = 250.0;
    far.bottomRightY = 251.0;
    add(far);
    Vrk_DesignerControl nan = far;
    nan.topLeftY = std::nan("");
    nan.topLeftX = std::nan("");
    add(nan);
    add(placed(ctCellEdit, RECT{10, 10, 20, 20}, u""));
    l.sortAllControls();
    std::vector<int> orders;
    for (int i = 0; i < 3; ++i) orders.push_back(l.getControl(i)->tabOrder);
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
}

// The person presses Tab and Shift+Tab through the layout; at either end the focus stays and
// the dialog hears which end it was.
TEST_F(DesignerLiveTest, TabKeyWalksTheTabOrderAndReportsItsEnds) {
    Vrk_DlgDesignerData& l = open(false);
    const int a = add(placed(ctCellEdit, RECT{10, 10, 60, 28}, u"abc"));
    const int b = add(placed(ctCellCombo, RECT{100, 10, 150, 28}, u"S235"));
    const int c = add(placed(ctCellCheck, RECT{200, 10, 250, 28}, u"Weld", u"0"));
    l.redrawAllControls();
    vrk::win::Dlg d = person();

    EXPECT_TRUE(l.setFocusToCtrl(true));
    EXPECT_TRUE(d.focused(a));
    int start = -1, end = -1;
    as<CEdit>(a)->GetSel(start, end);
    EXPECT_EQ(end - start, 3);  // all its text selected

    ASSERT_TRUE(d.key(VK_TAB, vrk::win::kShift));
    EXPECT_EQ(dialog_->lastTab, tmBeforeFirst);
    EXPECT_TRUE(d.focused(a));

    struct Step {
        UINT keys;
        Vrk_TabMsgHandle result;
        int focusedAfter;
    };
    const Step steps[] = {
        {0, tmHandled, b},                     // into the combo (its edit has the focus)
        {0, tmHandled, c},                     // out of the combo's edit
        {0, tmPastLast, c},
        {vrk::win::kShift, tmHandled, b},
        {vrk::win::kShift, tmHandled, a},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(d.key(VK_TAB, s.keys));
        EXPECT_EQ(dialog_->lastTab, s.result);
        int focused = 0;
        EXPECT_TRUE(l.getFocusedDynControl(focused));
        EXPECT_EQ(focused, s.focusedAfter);
    }

    EXPECT_TRUE(l.setFocusToCtrl(false));
    EXPECT_TRUE(d.focused(c));
    Vrk_TabMsgHandle result = tmHandled;
    EXPECT_FALSE(l.handleTabKey(VK_RETURN, result));
    EXPECT_EQ(result, tmNotHandled);
}

TEST_F(DesignerLiveTest, TabKeyIsNotTheLayoutsWithoutEnabledControlsOrFocus) {
    Vrk_DlgDesignerData& l = open(false);
    Vrk_DesignerControl off = placed(ctCellEdit, RECT{10, 10, 60, 28}, u"");
    off.disabled = true;
    add(off);
    add(placed(ctBoltCount2, RECT{10, 40, 60, 58}, u""));
    l.redrawAllControls();
    EXPECT_TRUE(l.containsEditableCtrls());
    EXPECT_TRUE(l.isTypeBoltCount(33001));
    EXPECT_FALSE(l.isTypeBoltCount(33000));
    vrk::win::setFocus(HWND_NULL);
    Vrk_TabMsgHandle result = tmHandled;
    EXPECT_FALSE(l.handleTabKey(VK_TAB, result));  // the focus is on none of its controls
    EXPECT_EQ(result, tmNotHandled);

    l.getControlWrite(1)->disabled = true;
    EXPECT_FALSE(l.containsEditableCtrls());
    EXPECT_FALSE(l.setFocusToCtrl(true));
    EXPECT_FALSE(l.setFocusToCtrl(false));
}

// ---------------------------------------------------------------- painting

// White parts of the picture show the dialog's face; in design mode the face fills first.
TEST_F(DesignerLiveTest, PicturePaintsThroughItsMask) {
    vrk::testing::TempDir dir;
    vrk::win::Raster r(80, 60, 0xFFFFFFFFu);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) r.setPixel(x, y, 0xFF0000C0u);
    ASSERT_TRUE(vrk::win::saveBmp(r, (dir / "p.bmp").string()).ok());
    for (bool designMode : {false, true}) {
        Vrk_DlgDesignerData& l = open(designMode, 120, 90);
        l.attachBitmap(vrk::files::toHomePath((dir / "p.bmp").string()));
        ASSERT_EQ(l.pictureWidth, 80);
        const vrk::win::Raster shot = vrk::win::paintWindow(*dialog_);
        CRect client;
        dialog_->GetClientRect(&client);
        dialog_->ClientToScreen(&client);
        CRect frame;
        dialog_->GetWindowRect(&frame);
        const int ox = client.left - frame.left, oy = client.top - frame.top;
        EXPECT_EQ(shot.colorAt(ox + 5, oy + 5), RGB(0, 0, 0xC0));
        EXPECT_EQ(shot.colorAt(ox + 50, oy + 40), GetSysColor(COLOR_BTNFACE));   // white of the picture
        EXPECT_EQ(shot.colorAt(ox + 100, oy + 80), GetSysColor(COLOR_BTNFACE));  // beyond it
        vrk::win::Raster target(120, 90);
        CDC dc(target);
        EXPECT_EQ(l.OnEraseBkgnd(&dc), 0);
    }
}

// The samples laid out at run time and in design mode, saved for a person to look at.
TEST_F(DesignerLiveTest, SampleLayoutsAtRunTimeAndInDesignMode) {
    Vrk_StringArray names;
    getModuleImages(names);
    ASSERT_TRUE(names.contains(u"Base plate"));
    for (const Vrk_String& name : names)
    for (bool designMode : {false, true}) {
        SCOPED_TRACE(name.toUtf8() + (designMode ? " design" : " run"));
        const Vrk_String file = getDesignerRootFolder() + name + u".txt";
        Vrk_DlgDesignerData probe;
        ASSERT_TRUE(probe.readFromFile(file, true));
        Vrk_DlgDesignerData& l = open(designMode, probe.pictureWidth, probe.pictureHeight);
        ASSERT_TRUE(l.readFromFile(file, true));
        if (!designMode)  // what the tab builder puts in: current values and list items
            for (auto& c : l.controls) {
                const Vrk_WindowKind kind = controlTypeInfo(c->type).kind;
                if (kind == Vrk_WindowKind::Edit)
                    c->contents = c->type == ctBoltCount1 || c->type == ctBoltCount2 ? u"2" : u"20";
                else if (kind == Vrk_WindowKind::Combo && c->type != ctCutCombo) {
                    c->comboItems = stringArr(u"PL20", u"PL25", dialString(695));
                    c->contents = u"PL20";
                } else if (c->type == ctCutCombo)
                    c->contents = u"0";
                else if (c->type == ctCellCheck)
                    c->comboList = u"1";
                else if (kind == Vrk_WindowKind::Button && c->type != ctFrame && c->type != ctFlexButton &&
                         c->type != ctCellButton && c->type != ctCellButton2)
                    c->contents = u"...";
            }
        l.redrawAllControls();
        EXPECT_EQ(l.drawnControls.size(), std::size_t(l.getNrControls()));
        for (int i = 0; i < l.getNrControls(); ++i)
            EXPECT_TRUE(window(l.getControl(i)->resId)) << i;
        std::string shot = "designer-" + name.toUtf8() + (designMode ? "-design" : "-run");
        std::replace(shot.begin(), shot.end(), '\\', '-');
        snapshot(shot);
    }
}

}  // namespace
