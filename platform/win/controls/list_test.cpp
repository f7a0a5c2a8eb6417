// Combo boxes, list boxes and check lists: items, selection, search, and which changes tell
// the parent (a person's) and which do not (code's).
#include "platform/win/controls/check_list_box.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/list_box.h"

#include "platform/win/controls/control_fixture.h"

namespace vrk::win::testing {
namespace {

using ListTest = ControlTest;

// The box's type is deduced, so combo, list and check list boxes can share this. Texts go in
// through AddString, so a sorting style decides where each one lands.
template <class T>
void fill(T& list, std::initializer_list<const char16_t*> texts) {
    for (auto t : texts) list.AddString(t);
}

TEST_F(ListTest, ItemsSortingAndSearchAreTheSameInBothKinds) {
    auto& combo = make<CComboBox>(u"COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, CRect(0, 0, 120, 200), 1177);
    auto& list = make<CListBox>(u"LISTBOX", LBS_NOTIFY | LBS_SORT | WS_VSCROLL, CRect(130, 0, 250, 100), 1317);
    fill(combo, {u"IPE 200", u"hea 100", u"HEB 300", u"HEA 120"});
    fill(list, {u"IPE 200", u"hea 100", u"HEB 300", u"HEA 120"});
    // Sorting ignores case: hea 100, HEA 120, HEB 300, IPE 200. Were capitals put first, hea 100
    // would come last.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(combo.GetLBText(i), list.GetText(i));
    EXPECT_EQ(combo.GetLBText(0), u"hea 100");
    EXPECT_EQ(combo.GetLBText(3), u"IPE 200");
    EXPECT_EQ(combo.FindString(-1, u"HE"), 0);
    // The search begins after the index given, so -1 looks at entry 0 first, and 0 passes over hea
    // 100 and finds HEA 120.
    EXPECT_EQ(combo.FindString(0, u"HE"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, u"heb 300"), 2);
    // An exact search ignores case but needs the whole text; HEB is only the start of HEB 300.
    EXPECT_EQ(list.FindStringExact(-1, u"HEB"), LB_ERR);
    EXPECT_EQ(combo.InsertString(0, u"zz"), 0);  // insert does not sort
    EXPECT_EQ(combo.InsertString(9, u"x"), CB_ERR);
    // The data belongs to the entry, not to the position: 77 is set on hea 100 while zz stands
    // before it, and is read at index 0 once zz is deleted.
    combo.SetItemData(1, 77);
    EXPECT_EQ(combo.GetItemData(1), 77u);
    EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), 5);
    EXPECT_EQ(combo.DeleteString(0), 4);
    EXPECT_EQ(combo.GetItemData(0), 77u);
    // DeleteString returned the 4 entries left, so the valid indexes are 0 to 3.
    EXPECT_EQ(combo.DeleteString(4), CB_ERR);
    EXPECT_TRUE(parent_->take().empty());
}

TEST_F(ListTest, SelectionByCodeIsQuietByAPersonTold) {
    struct Case { const char16_t* cls; DWORD style; int id; int selchange; };
    const Case cases[] = {
        {u"COMBOBOX", CBS_DROPDOWNLIST, 1, CBN_SELCHANGE},
        {u"COMBOBOX", CBS_DROPDOWN, 2, CBN_SELCHANGE},
        {u"COMBOBOX", CBS_SIMPLE, 3, CBN_SELCHANGE},
        {u"LISTBOX", LBS_NOTIFY, 4, LBN_SELCHANGE},
    };
    for (const auto& c : cases) {
        // Made by class name alone and held as a CWnd, so the casts below find out which control
        // the name and style really gave.
        CWnd& w = make<CWnd>(c.cls, c.style | WS_VSCROLL, CRect(0, 0, 150, 150), UINT(c.id));
        auto* person = dynamic_cast<PersonActions*>(&w);
        ASSERT_NE(person, nullptr);
        if (auto* combo = dynamic_cast<CComboBox*>(&w)) {
            fill(*combo, {u"0°", u"90°", u"180°"});
            combo->SetCurSel(1);
            EXPECT_EQ(combo->GetCurSel(), 1);
            EXPECT_TRUE(person->personChoose(u"180°"));
            EXPECT_EQ(combo->GetCurSel(), 2);
            EXPECT_EQ(combo->GetWindowText(), u"180°");
            EXPECT_FALSE(combo->GetDroppedState());
            EXPECT_TRUE(person->personChoose(u"180°"));  // the same again: no change
        } else {
            // A cast to a reference throws when the window is neither a combo nor a list box, so a
            // wrong class cannot pass unnoticed.
            auto& list = dynamic_cast<CListBox&>(w);
            fill(list, {u"0°", u"90°", u"180°"});
            list.SetCurSel(1);
            EXPECT_TRUE(person->personChoose(u"180°"));
            EXPECT_EQ(list.GetCurSel(), 2);
            EXPECT_TRUE(person->personChoose(u"180°"));
        }
        EXPECT_FALSE(person->personChoose(u"45°"));
        auto codes = parent_->codesOf(c.id);
        // Exactly one change is told for each control: SetCurSel is code, the second choice of
        // 180° changes nothing, and 45° is not in the list.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), c.selchange), 1) << c.id;
    }
}

TEST_F(ListTest, DropDownOpensClosesAndTellsInOrder) {
    auto& combo = make<CComboBox>(u"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 130, 210), 1091);
    fill(combo, {u"A325", u"A490", u"8.8"});
    const int fieldHeight = combo.GetWindowRectInParent().Height();
    EXPECT_LT(fieldHeight, 40);  // the height given is that of the open list
    EXPECT_TRUE(combo.personChooseIndex(1));
    // The whole sequence of one choice: focus arrives, the list opens, the choice is accepted, the
    // list closes, and only then is the new selection told. Reading the codes also takes them, so
    // each later check sees only what came after this one.
    EXPECT_EQ(parent_->codesOf(1091), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(combo.GetWindowRectInParent().Height(), fieldHeight);
    // Opened by F4, walked by arrows, closed by Escape: nothing chosen.
    personKey(combo, VK_F4);
    EXPECT_TRUE(combo.GetDroppedState());
    const int openHeight = combo.GetWindowRectInParent().Height();
    EXPECT_GT(openHeight, fieldHeight);
    combo.AddString(u"10.9");
    // An entry added while the list is open makes it taller by one row at once.
    EXPECT_EQ(combo.GetWindowRectInParent().Height(), openHeight + combo.GetItemHeight(0));
    personKey(combo, VK_DOWN);
    personKey(combo, VK_ESCAPE);
    EXPECT_FALSE(combo.GetDroppedState());
    // Down moved only the highlight in the open list. The selection is still entry 1, and the
    // codes have a cancel but no selection change.
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent_->codesOf(1091), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // Closed, arrows and a typed initial choose at once.
    personKey(combo, VK_DOWN);
    combo.SendMessage(WM_CHAR, u'a', 1);
    // Down had moved the selection from 1 to 2. The typed letter searches on from there, passes
    // 10.9 at 3 and wraps round to A325 at 0, ignoring case; a search from the top would give the
    // same result here.
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(parent_->codesOf(1091), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
    parent_->SetFocus();
    EXPECT_EQ(parent_->codesOf(1091), std::vector<int>{CBN_KILLFOCUS});
}

TEST_F(ListTest, EditableComboHasItsEditAndTellsTyping) {
    auto& combo = make<CComboBox>(u"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, CRect(0, 0, 150, 200), 1195);
    fill(combo, {u"Plate.bmp", u"Angle.bmp"});
    auto* inner = dynamic_cast<CEdit*>(combo.GetDlgItem(IDC_COMBO_EDIT));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(combo.edit(), inner);
    combo.SetCurSel(1);
    EXPECT_EQ(inner->GetWindowText(), u"Angle.bmp");
    combo.SetWindowText(u"Own.bmp");
    EXPECT_EQ(combo.GetWindowText(), u"Own.bmp");
    // Neither choosing an entry nor setting the text by code tells the parent, even though both
    // change the edit inside.
    EXPECT_TRUE(parent_->take().empty());
    // A person types: one edit change per character, and the selection is gone.
    EXPECT_TRUE(inner->personChoose(u"Pl"));
    // The typing replaces Own.bmp instead of adding to it.
    EXPECT_EQ(combo.GetWindowText(), u"Pl");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // Two characters give two pairs, the update before the change in each; the focus is told once,
    // ahead of them.
    EXPECT_EQ(parent_->codesOf(1195), (std::vector<int>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // Down arrow in the edit chooses the next entry.
    personKey(*inner, VK_DOWN);
    // The typing left no selection, so the next entry after -1 is 0.
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetWindowText(), u"Plate.bmp");
    EXPECT_EQ(parent_->codesOf(1195), std::vector<int>{CBN_SELCHANGE});
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.GetWindowText(), u"");
    combo.EnableWindow(FALSE);  // takes the focus away from the edit inside
    EXPECT_FALSE(inner->IsWindowEnabled());
    EXPECT_FALSE(combo.personChooseIndex(0));
    combo.EnableWindow(TRUE);
    // The lost focus is the one thing told: the refused choice and enabling the combo again add no
    // code.
    EXPECT_EQ(parent_->codesOf(1195), std::vector<int>{CBN_KILLFOCUS});
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_TRUE(parent_->take().empty());
}

TEST_F(ListTest, MultipleAndExtendedSelection) {
    auto& multi = make<CListBox>(u"LISTBOX", LBS_NOTIFY | LBS_MULTIPLESEL, CRect(0, 0, 100, 120), 1);
    auto& ext = make<CListBox>(u"LISTBOX", LBS_NOTIFY | LBS_EXTENDEDSEL, CRect(110, 0, 210, 120), 2);
    for (auto* l : {&multi, &ext}) fill(*l, {u"a", u"b", u"c", u"d", u"e"});
    multi.personChooseIndex(1);
    multi.personChooseIndex(3);
    multi.personChooseIndex(1);
    // In a multiple selection list each plain click flips its entry, so the second click on 1
    // takes it out and leaves 3.
    EXPECT_EQ(multi.GetSelectedItems(), std::vector<int>{3});
    // There is no single current entry in this kind of list, so SetCurSel fails.
    EXPECT_EQ(multi.SetCurSel(2), LB_ERR);

    ext.personChooseIndex(1);
    CRect r;
    ext.GetItemRect(3, &r);
    // The plain click on 1 set the anchor, and Shift selects from there to 3. The Control click on
    // 0 then adds one entry without clearing the other three.
    personClickAt(ext, r.CenterPoint(), MK_SHIFT);
    EXPECT_EQ(ext.GetSelectedItems(), (std::vector<int>{1, 2, 3}));
    ext.GetItemRect(0, &r);
    personClickAt(ext, r.CenterPoint(), MK_CONTROL);
    EXPECT_EQ(ext.GetSelCount(), 4);
    personKey(ext, VK_END);
    // End without a modifier drops the four selected entries and selects just the last.
    EXPECT_EQ(ext.GetSelectedItems(), std::vector<int>{4});
    ext.SetSel(-1, TRUE);
    EXPECT_EQ(ext.GetSelCount(), 5);
    // Three clicks tell three changes, and the focus loss comes from the first click on the other
    // list.
    EXPECT_EQ(parent_->codesOf(1), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_KILLFOCUS}));
}

TEST_F(ListTest, DoubleClickAndNotifyStyle) {
    auto& quiet = make<CListBox>(u"LISTBOX", 0, CRect(0, 0, 100, 80), 1);
    auto& told = make<CListBox>(u"LISTBOX", LBS_NOTIFY, CRect(0, 90, 100, 170), 2);
    for (auto* l : {&quiet, &told}) fill(*l, {u"one", u"two"});
    quiet.personChooseIndex(1, true);
    told.personChooseIndex(1, true);
    EXPECT_EQ(quiet.GetCurSel(), 1);
    // Without LBS_NOTIFY the double click still selects, but the parent hears nothing, not even of
    // the focus.
    EXPECT_TRUE(parent_->codesOf(1).empty());
    EXPECT_EQ(parent_->codesOf(2), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListTest, LongListsScrollToTheChosenEntry) {
    auto& list = make<CListBox>(u"LISTBOX", LBS_NOTIFY | WS_VSCROLL, CRect(0, 0, 100, 60), 1);
    for (int i = 0; i < 50; ++i) list.AddString(u"item " + std::u16string(1, char16_t(u'A' + i % 26)));
    // Chosen by index because the texts repeat after 26 entries: item O stands at both 14 and 40.
    EXPECT_TRUE(list.personChooseIndex(40));
    EXPECT_EQ(list.GetCurSel(), 40);
    EXPECT_LE(list.GetTopIndex(), 40);
    // The list scrolls just far enough to show the entry at the bottom; if 4 rows fit, top becomes
    // 37.
    EXPECT_GT(list.GetTopIndex(), 30);
    personKey(list, VK_HOME);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListTest, CheckListTicksInTheBoxOnly) {
    auto* check = new CCheckListBox;
    adoptWindow(check);
    ASSERT_TRUE(check->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED, CRect(0, 0, 160, 100), parent_.get(), 1108));
    fill(*check, {u"Slot nr: 1", u"Slot nr: 2"});
    check->SetCheck(0, 1);
    EXPECT_TRUE(parent_->take().empty());
    EXPECT_TRUE(check->personTick(1, 1));
    EXPECT_EQ(check->GetCheck(1), 1);
    EXPECT_EQ(check->GetCurSel(), -1);  // the box is not the entry
    check->personChooseIndex(0);
    // Choosing the entry itself leaves its tick alone. Space then flips the tick of the current
    // entry, from 1 to 0.
    EXPECT_EQ(check->GetCheck(0), 1);
    personKey(*check, VK_SPACE);
    EXPECT_EQ(check->GetCheck(0), 0);
    check->Enable(1, FALSE);
    EXPECT_FALSE(check->personTick(0, 1));
    // A disabled entry refuses a person's tick and sends no code. The two check changes come from
    // the tick in the box and from Space; SetCheck told nothing.
    EXPECT_EQ(parent_->codesOf(1108), (std::vector<int>{LBN_SETFOCUS, CLBN_CHKCHANGE, LBN_SELCHANGE, CLBN_CHKCHANGE}));
}

}  // namespace
}  // namespace vrk::win::testing

namespace vrk::win::testing {
namespace {

TEST_F(ListTest, SubclassedComboKeepsItsEditAndOpensAList) {
    make<CComboBox>(u"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL, CRect(0, 0, 150, 200), 1384);
    CComboBox mine;
    ASSERT_TRUE(mine.SubclassDlgItem(1384, parent_.get()));
    ASSERT_NE(mine.edit(), nullptr);
    // Taking over the existing window must keep the edit it already has; a second child would mean
    // another edit had been made.
    EXPECT_EQ(mine.GetChildren().size(), 1u);
    for (auto t : {u"one", u"two", u"three"}) mine.AddString(t);
    mine.ShowDropDown(TRUE);
    CRect list = mine.listRect();
    // The entries were added after the takeover, so the open list must have room for all three
    // rows.
    EXPECT_GE(list.Height(), 3 * mine.GetItemHeight(0));
    EXPECT_TRUE(mine.personChoose(u"two"));
    EXPECT_EQ(mine.GetWindowText(), u"two");
    // mine is a local object, so its window is destroyed here, while the object still exists and
    // before the fixture's parent goes.
    mine.DestroyWindow();
}

}  // namespace
}  // namespace vrk::win::testing
