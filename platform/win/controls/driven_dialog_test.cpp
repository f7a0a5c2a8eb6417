// The controls in a modal dialog, worked by the scripted driver as a person works them: the
// dialog's data exchange reads back what the person did.
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/list_box.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/dialog.h"
#include "platform/win/testing/driver_fixture.h"

namespace vrk::win {
namespace {

constexpr UINT IDD_BOLTS = 700;
constexpr int IDC_NAME = 1000, IDC_GRADE = 1091, IDC_SIZE = 1092, IDC_TAPPED = 1110, IDC_WASHER = 8712,
              IDC_ZERO = 1233, IDC_NINETY = 1238, IDC_LIST = 1317, IDC_TABS = 8097;

ResourceTable& boltTable() {
    // The table is built once, by the lambda on the first call, and later calls return the same
    // object, so SetUp can register it anew for each test without building it again.
    static ResourceTable t = [] {
        using namespace rc;
        ResourceTable table("controls-driven");
        // The order of the items carries meaning: WS_GROUP on the 0° button opens the radio group
        // and WS_GROUP on the list closes it, so the arrow keys and DDX_Radio deal with exactly
        // two buttons.
        table.addDialog({.id = IDD_BOLTS, .cx = 220, .cy = 160, .caption = u"Bolts",
                         .items = {editText(IDC_NAME, 10, 10, 80, 12, WS_TABSTOP | ES_AUTOHSCROLL),
                                   comboBox(IDC_GRADE, 100, 10, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                   comboBox(IDC_SIZE, 100, 26, 60, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
                                   control(u"Tapped", IDC_TAPPED, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, 10, 30, 60, 10),
                                   autoCheckBox(u"Washer", IDC_WASHER, 10, 44, 60, 10, WS_TABSTOP),
                                   autoRadioButton(u"0°", IDC_ZERO, 10, 60, 40, 10, WS_GROUP | WS_TABSTOP),
                                   autoRadioButton(u"90°", IDC_NINETY, 55, 60, 40, 10),
                                   listBox(IDC_LIST, 10, 76, 80, 40, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
                                   control(u"", IDC_TABS, u"SysTabControl32", WS_TABSTOP, 100, 44, 110, 72),
                                   defPushButton(u"OK", IDOK, 100, 140, 50, 14, WS_TABSTOP),
                                   pushButton(u"Cancel", IDCANCEL, 160, 140, 50, 14, WS_TABSTOP)}});
        return table;
    }();
    return t;
}

// Fills its lists, lets the exchange carry the members in and out, and counts the selection
// changes of the grade combo so that a test can see how often the parent was told.
class BoltDialog : public CDialog {
public:
    BoltDialog() : CDialog(IDD_BOLTS) {}
    // The starting values all differ from what the first test expects after OK, so a control that
    // was not worked or not read back shows up as a failed comparison.
    std::u16string name = u"M20";
    int grade = 0;
    std::u16string size;
    int tapped = BST_INDETERMINATE;
    int washer = 0;
    // An index within the radio group, not an identifier: 0 stands for the 0° button and 1 for the
    // 90° button.
    int angle = 0;
    int listIndex = -1;
    int tab = 0;
    int selChanges = 0;

protected:
    BOOL OnInitDialog() override {
        // The cast is to a reference, so a control of another class throws std::bad_cast here
        // instead of being filled through the wrong type.
        auto& grades = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_GRADE));
        for (auto g : {u"4.6", u"8.8", u"10.9"}) grades.AddString(g);
        auto& sizes = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_SIZE));
        for (auto s : {u"M12", u"M16", u"M20"}) sizes.AddString(s);
        auto& list = dynamic_cast<CListBox&>(*GetDlgItem(IDC_LIST));
        for (auto s : {u"Hole 1", u"Hole 2", u"Hole 3"}) list.AddString(s);
        auto& tabs = dynamic_cast<CTabCtrl&>(*GetDlgItem(IDC_TABS));
        for (auto s : {u"Nuts", u"Washers"}) tabs.InsertItem(tabs.GetItemCount(), s);
        // The strings go in before the base call, because the exchange that it starts selects by
        // index and by text and needs the entries to be there.
        return CDialog::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The identifier sits in the low word and the notification code in the high word. The
        // message is counted and still handed on, so the base class handles it as usual.
        if (LOWORD(wParam) == IDC_GRADE && HIWORD(wParam) == CBN_SELCHANGE) ++selChanges;
        return CDialog::OnCommand(wParam, lParam);
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NAME, name);
        DDX_CBIndex(dx, IDC_GRADE, grade);
        DDX_CBString(dx, IDC_SIZE, size);
        DDX_Check(dx, IDC_TAPPED, tapped);
        DDX_Check(dx, IDC_WASHER, washer);
        // The exchange is given the first button of the group and finds the others from there,
        // which is why IDC_NINETY is not named.
        DDX_Radio(dx, IDC_ZERO, angle);
        DDX_LBIndex(dx, IDC_LIST, listIndex);
        // The tab goes one way: it is read on saving and not pushed to the control, so another
        // starting value of tab would not select another page.
        if (dx->m_bSaveAndValidate) tab = dynamic_cast<CTabCtrl&>(*GetDlgItem(IDC_TABS)).GetCurSel();
    }
};

class DrivenDialogTest : public testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        table = registerResources(boltTable());
    }
    void TearDown() override {
        DriverFixture::TearDown();
        // The table is given up after the base TearDown has run, the reverse of the order in
        // SetUp.
        unregisterResources(table);
    }
    HINSTANCE table = HINSTANCE_NULL;
};

TEST_F(DrivenDialogTest, WhatThePersonDoesIsWhatTheDialogReads) {
    // The script has to be in place before DoModal, which returns only once the dialog has ended.
    driver.onDialog(IDD_BOLTS, [](Dlg& d) {
        EXPECT_EQ(d.text(IDC_NAME), u"M20");
        EXPECT_TRUE(d.retype(IDC_NAME, u"M24 long"));
        EXPECT_TRUE(d.choose(IDC_GRADE, u"10.9"));
        // M30 is not among the strings of the list, so the value can reach size only as text typed
        // into the CBS_DROPDOWN field.
        EXPECT_TRUE(d.type(IDC_SIZE, u"M30"));
        // The box starts out indeterminate. A three-state button goes from there to unchecked and
        // then to checked, so one click would not be enough.
        EXPECT_TRUE(d.tick(IDC_TAPPED, BST_CHECKED));
        EXPECT_TRUE(d.tick(IDC_WASHER, BST_CHECKED));
        EXPECT_TRUE(d.key(IDC_ZERO, VK_RIGHT));  // the dialog walks the radio group
        EXPECT_TRUE(d.chooseIndex(IDC_LIST, 2));
        EXPECT_TRUE(d.choose(IDC_TABS, u"Washers"));
        EXPECT_TRUE(d.click(IDOK));
    });
    BoltDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, u"M24 long");
    // The combo has no CBS_SORT, so indexes follow the order of AddString: 4.6 is 0, 8.8 is 1 and
    // 10.9 is 2.
    EXPECT_EQ(dialog.grade, 2);
    EXPECT_EQ(dialog.size, u"M30");
    EXPECT_EQ(dialog.tapped, BST_CHECKED);
    EXPECT_EQ(dialog.washer, 1);
    EXPECT_EQ(dialog.angle, 1);
    EXPECT_EQ(dialog.listIndex, 2);
    EXPECT_EQ(dialog.tab, 1);
    // The one choice counts once; the exchange that set the starting index must not have sent
    // CBN_SELCHANGE.
    EXPECT_EQ(dialog.selChanges, 1);
}

TEST_F(DrivenDialogTest, EnterAndEscapeBelongToAnOpenListNotToTheDialog) {
    driver.onDialog(IDD_BOLTS, [](Dlg& d) {
        // Grade starts at index 0, so with the list open one Down moves from 4.6 to 8.8, and Enter
        // takes that.
        EXPECT_TRUE(d.key(IDC_GRADE, VK_F4));
        EXPECT_TRUE(d.key(VK_DOWN));
        EXPECT_TRUE(d.key(VK_RETURN));  // chooses; the dialog stays open
        EXPECT_EQ(d.text(IDC_GRADE), u"8.8");
        EXPECT_TRUE(d.key(IDC_SIZE, VK_DOWN, kAlt));
        EXPECT_TRUE(d.key(VK_ESCAPE));  // closes the list only
        EXPECT_TRUE(d.key(VK_ESCAPE));  // now the dialog's Cancel
    });
    BoltDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The choice of 8.8 was announced when it was made, so it is counted although the dialog was
    // cancelled. Anything from the size combo is left out by the identifier test in OnCommand.
    EXPECT_EQ(dialog.selChanges, 1);
}

}  // namespace
}  // namespace vrk::win

namespace vrk::win {
namespace {

// Pages of a tab control may use the same identifiers: the person means the control in sight.
TEST_F(DrivenDialogTest, AControlIsFoundOnThePageInSightWhenPagesShareIdentifiers) {
    constexpr int IDC_FIELD = 5000;
    CDialog top;
    ASSERT_TRUE(top.CreateIndirect({.cx = 200, .cy = 100, .caption = u"Pages", .style = WS_POPUP | WS_CAPTION | WS_VISIBLE}));
    CDialog pages[2];
    for (CDialog& page : pages)
        ASSERT_TRUE(page.CreateIndirect({.cx = 200, .cy = 100, .style = WS_CHILD | WS_VISIBLE,
                                         .items = {rc::editText(IDC_FIELD, 5, 5, 80, 12, WS_TABSTOP)}},
                                        &top));
    // The page created first is the hidden one, so a search that stopped at the first matching
    // identifier would type into the wrong field.
    pages[0].ShowWindow(SW_HIDE);
    Dlg d = driver.window(top);
    EXPECT_TRUE(d.retype(IDC_FIELD, u"shown"));
    EXPECT_EQ(pages[1].GetDlgItemText(IDC_FIELD), u"shown");
    // The hidden field is read as well, to show that the text went to one page and not to both.
    EXPECT_EQ(pages[0].GetDlgItemText(IDC_FIELD), u"");
    // With no page in sight the control is still found, for checks that it is hidden.
    pages[1].ShowWindow(SW_HIDE);
    EXPECT_FALSE(d.visible(IDC_FIELD));
}

}  // namespace
}  // namespace vrk::win
