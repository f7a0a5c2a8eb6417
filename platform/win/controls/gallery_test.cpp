// One of every control in a small dialog made from a template, painted for a person to look at
// (saved under VORKAN_SNAPSHOT_DIR when it is set).
#include <cstdlib>

#include "platform/win/controls/button.h"
#include "platform/win/controls/check_list_box.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/image_list.h"
#include "platform/win/controls/list_ctrl.h"
#include "platform/win/controls/static.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/png.h"
#include "platform/win/snapshot.h"
#include "testing/temp_dir.h"

#include "platform/win/controls/control_fixture.h"

namespace vrk::win::testing {
namespace {

using GalleryTest = ControlTest;

// A small picture: a blue square with a yellow bar, on a transparent ground.
Raster picture(int size) {
    // Starts fully transparent, and the loops leave a border of two pixels untouched. At size 16
    // the square covers 2 to 13 and the bar rows 9 and 10; at size 24 the bar is rows 13 and 14.
    Raster r(size, size, 0);
    for (int y = 2; y < size - 2; ++y)
        for (int x = 2; x < size - 2; ++x) r.setPixel(x, y, argbOf(y > size / 2 && y < size / 2 + 3 ? RGB(240, 200, 0) : RGB(30, 80, 200)));
    return r;
}

// Positions and sizes are in dialog units, not pixels. The ids are what the test uses to find the
// controls again, so a change here must be matched there. WS_GROUP on the first radio button
// starts the group that 1105 and 1106 form.
DialogTemplate galleryTemplate() {
    using namespace vrk::win::rc;
    DialogTemplate t;
    t.caption = u"Controls";
    t.cx = 330;
    t.cy = 210;
    // Added to the template's default style, not put in place of it.
    t.style |= WS_VISIBLE;
    t.items = {
        groupBox(u"Buttons", 1100, 6, 4, 120, 116),
        defPushButton(u"OK", IDOK, 14, 16, 48, 14),
        pushButton(u"Cancel", IDCANCEL, 68, 16, 48, 14),
        control(u"", 1101, u"BUTTON", BS_PUSHBUTTON | BS_ICON | BS_FLAT, 14, 34, 20, 18),
        control(u"", 1102, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON, 38, 34, 20, 18),
        autoCheckBox(u"Automatic", 1103, 14, 56, 100, 10),
        control(u"Three states", 1104, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, 14, 68, 100, 10),
        autoRadioButton(u"0°", 1105, 14, 82, 40, 10, WS_GROUP),
        autoRadioButton(u"90°", 1106, 56, 82, 40, 10),
        control(u"Pushed", 1107, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE, 14, 98, 48, 14),
        ltext(u"Label:", 1200, 134, 8, 40, 8),
        editText(1201, 176, 6, 70, 12),
        editText(1202, 250, 6, 72, 12, ES_READONLY),
        ltext(u"Password:", 1203, 134, 24, 40, 8),
        editText(1204, 176, 22, 70, 12, ES_PASSWORD),
        control(u"", 1205, u"STATIC", SS_ICON, 254, 22, 16, 16),
        comboBox(1300, 134, 40, 90, 80, CBS_DROPDOWN | WS_VSCROLL),
        comboBox(1301, 232, 40, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
        listBox(1400, 134, 58, 90, 50, LBS_NOTIFY | WS_VSCROLL),
        control(u"", 1401, u"LISTBOX", LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER, 232, 58, 90, 50),
        control(u"", 1500, u"SysTabControl32", WS_TABSTOP, 6, 124, 150, 80),
        control(u"", 1600, u"SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 164, 114, 158, 44),
        control(u"", 1601, u"SysListView32", LVS_ICON | LVS_SHOWSELALWAYS | WS_BORDER, 164, 160, 158, 44),
    };
    return t;
}

// Saves to the chosen directory when there is one, and in either case to a temporary one, so
// writing the PNG is tested on a run without the variable too.
void maybeSave(const Raster& shot, const std::string& name) {
    if (const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR")) {
        EXPECT_TRUE(savePng(shot, std::string(dir) + "/" + name).ok());
    }
    vrk::testing::TempDir tmp;
    EXPECT_TRUE(savePng(shot, (tmp / name).string()).ok());
}

// Creates the dialog, gives each control some content and a state worth seeing, then paints it
// twice: at rest and with a combo box dropped down.
TEST_F(GalleryTest, OneOfEveryControl) {
    CDialog dialog;
    // Asserted, not just expected, because the lines below dereference the controls this call
    // creates.
    ASSERT_TRUE(dialog.CreateIndirect(galleryTemplate(), parent_.get()));
    // One icon serves both icon buttons and the static, so it must live until the dialog is gone.
    HICON icon = createIcon(picture(16));

    // A cast to a reference throws if the template's class name produced some other control type,
    // which fails the test at that spot.
    auto& flat = dynamic_cast<CButton&>(*dialog.GetDlgItem(1101));
    flat.SetIcon(icon);
    auto& flex = dynamic_cast<CButton&>(*dialog.GetDlgItem(1102));
    flex.SetIcon(icon);
    flex.SetCheck(BST_CHECKED);
    dialog.CheckDlgButton(1103, BST_CHECKED);
    dialog.CheckDlgButton(1104, BST_INDETERMINATE);
    // The arguments are the first and last button of the group and the one to check, so "90°" is
    // on and "0°" off.
    dialog.CheckRadioButton(1105, 1106, 1106);
    dialog.CheckDlgButton(1107, BST_CHECKED);
    dialog.SetDlgItemText(1201, u"HEA 200");
    dialog.SetDlgItemText(1202, u"read only");
    dialog.SetDlgItemText(1204, u"secret");
    dynamic_cast<CStatic&>(*dialog.GetDlgItem(1205)).SetIcon(icon);

    auto& combo = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(1300));
    auto& list = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(1301));
    for (auto t : {u"0°", u"90°", u"180°", u"270°"}) {
        combo.AddString(t);
        list.AddString(t);
    }
    // "45°" is none of the four entries: the CBS_DROPDOWN box has an edit field that takes free
    // text. The CBS_DROPDOWNLIST box can only pick, here index 2, "180°".
    combo.SetWindowText(u"45°");
    list.SetCurSel(2);
    auto& box = dynamic_cast<CListBox&>(*dialog.GetDlgItem(1400));
    for (auto t : {u"Bolts", u"Nuts", u"Washers", u"Holes", u"Slots"}) box.AddString(t);
    box.SetCurSel(1);
    CCheckListBox checks;
    // The template can only name the plain LISTBOX class. Subclassing ties the window to this
    // object, and it comes before the strings so that they are added through the check list box.
    ASSERT_TRUE(checks.SubclassDlgItem(1401, &dialog));
    for (auto t : {u"Slot nr: 1", u"Slot nr: 2", u"Slot nr: 3"}) checks.AddString(t);
    checks.SetCheck(0, 1);

    auto& tabs = dynamic_cast<CTabCtrl&>(*dialog.GetDlgItem(1500));
    // Inserting at the current count appends, so the tabs keep the order of the list.
    for (auto t : {u"General", u"Profile", u"Bolts"}) tabs.InsertItem(tabs.GetItemCount(), t);
    tabs.SetCurSel(1);

    auto& report = dynamic_cast<CListCtrl&>(*dialog.GetDlgItem(1600));
    report.InsertColumn(0, u"Name", LVCFMT_LEFT, 90);
    report.InsertColumn(1, u"Size", LVCFMT_RIGHT, 60);
    // InsertItem returns the new row's index, which SetItemText needs to fill column 1 of the same
    // row.
    for (auto t : {u"Base plate", u"Stiffener"}) report.SetItemText(report.InsertItem(report.GetItemCount(), t), 1, u"12");
    // The second value is the mask of the state bits to change, so the other bits stay as they
    // are.
    report.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CImageList thumbs;
    thumbs.Create(24, 24, ILC_COLOR32, 0, 2);
    HICON big = createIcon(picture(24));
    // The list makes its own icon from the picture, so `big` still belongs to the test and is
    // destroyed at the end.
    thumbs.Add(big);
    auto& icons = dynamic_cast<CListCtrl&>(*dialog.GetDlgItem(1601));
    icons.SetImageList(&thumbs, LVSIL_NORMAL);
    // All three entries show image 0, the one picture in the list.
    for (auto t : {u"End plate", u"Splice", u"Haunch"}) icons.InsertItem(icons.GetItemCount(), t, 0);
    icons.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(1201));

    Raster shot = paintWindow(dialog);
    // The 330 of the template are dialog units. A width above 400 pixels shows that they were
    // scaled and not taken as pixels.
    EXPECT_GT(shot.width(), 400);
    maybeSave(shot, "controls_gallery.png");

    // The drop-down opened by a person reaches over what lies below it.
    combo.personChooseIndex(-1);
    // Opens the list by a click on its button, the way a person does, instead of by a call.
    vrk::win::personClickAt(combo, combo.buttonRect().CenterPoint());
    ASSERT_TRUE(combo.GetDroppedState());
    // Painted while the list is open; the choice below closes it again.
    Raster open = paintWindow(dialog);
    maybeSave(open, "controls_gallery_open.png");
    EXPECT_TRUE(combo.personChoose(u"270°"));
    EXPECT_EQ(combo.GetWindowText(), u"270°");
    EXPECT_FALSE(combo.GetDroppedState());

    // The control was given the address of a local list, so it is detached before that list goes
    // out of scope.
    icons.SetImageList(nullptr, LVSIL_NORMAL);
    // Destroyed while the check list box and the icons still exist, since its windows refer to
    // them; the icons go last.
    dialog.DestroyWindow();
    DestroyIcon(icon);
    DestroyIcon(big);
}

}  // namespace
}  // namespace vrk::win::testing
