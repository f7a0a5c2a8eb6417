/*
 * Exercises the dialog helpers on real modeless dialogs whose controls carry the identifiers 10 to
 * 14; 99 stands for a control that does not exist. The fixture points the registry at a file in a
 * temporary folder, so stored sizes and flags do not leak from test to test. Tests that check
 * persistence write first, call reloadRegistry and then read, which proves the values reached the
 * file and not just memory. Damaged values are planted with direct registry calls, since the
 * helpers cannot write them.
 */
#include "core/dialogs/dialog_helpers.h"

#include <memory>

#include "platform/win/controls/button.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/registry.h"
#include "platform/win/testing/driver_fixture.h"
#include "testing/temp_dir.h"

namespace {

using vrk::win::DialogTemplate;
namespace rc = vrk::win::rc;

// A modeless dialog of the test, made from a template given here; `minimum` is the smallest
// size a person may drag it to.
class TestDialog : public CDialog {
public:
    explicit TestDialog(DWORD style, CSize minimum = {}) : minimum_(minimum) {
        DialogTemplate t;
        t.caption = u"test";
        t.cx = 200;
        t.cy = 120;
        // WS_VISIBLE matters to the show and hide test: IsWindowVisible is false for a control
        // whose dialog is hidden. `style` adds the sizing frame where a test needs one.
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | style;
        t.items = {rc::comboBox(10, 5, 5, 80, 60, CBS_DROPDOWNLIST), rc::listBox(11, 5, 25, 80, 40),
                   rc::pushButton(u"A", 12, 100, 5, 40, 14), rc::pushButton(u"B", 13, 100, 25, 40, 14),
                   rc::control(u"C", 14, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, 100, 45, 40, 10)};
        CreateIndirect(t);
    }

protected:
    void OnGetMinMaxInfo(MINMAXINFO* info) override {
        // Raises the reported minimum and never lowers it, so the default of 0 by 0 changes
        // nothing.
        info->ptMinTrackSize = {std::max(info->ptMinTrackSize.x, minimum_.cx), std::max(info->ptMinTrackSize.y, minimum_.cy)};
    }

private:
    CSize minimum_;
};

// Each test starts from an empty registry file of its own.
class DialogHelpersTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // Must come before a test touches the registry. `folder` is a member, so it outlives
        // TearDown and is removed with the fixture.
        vrk::win::setRegistryFile((folder / "registry.json").string());
    }
    void TearDown() override {
        vrk::win::setRegistryFile("");
        DriverFixture::TearDown();
    }
    vrk::testing::TempDir folder{"dialog-helpers"};
};

// Screen coordinates, the same ones WriteDlgSize stores, so the results compare directly with the
// stored rectangle.
CRect rectOf(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

TEST_F(DialogHelpersTest, FillsCombosAndListsAndReportsMissingControls) {
    TestDialog dialog(0);
    const Vrk_StringArray items{u"one", u"two", u"three"};
    ASSERT_TRUE(FillCombo(&dialog, 10, items, 1));
    ASSERT_TRUE(FillCombo(&dialog, 10, items, 2));  // refilling replaces, it does not add
    CWnd* combo = dialog.GetDlgItem(10);
    EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), 3);
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 2);

    ASSERT_TRUE(FillList(&dialog, 11, items));
    CWnd* list = dialog.GetDlgItem(11);
    EXPECT_EQ(list->SendMessage(LB_GETCOUNT), 3);
    // Without a `select` argument the default of -1 applies, and the list reports no selection.
    EXPECT_EQ(list->SendMessage(LB_GETCURSEL), -1);
    std::u16string second(16, u'\0');
    // LB_GETTEXT returns the length without the terminator, here 3, and the resize cuts the buffer
    // down to it. The 16 units leave room for the text and its terminator.
    second.resize(std::size_t(list->SendMessage(LB_GETTEXT, 1, LPARAM(second.data()))));
    EXPECT_EQ(second, u"two");

    EXPECT_FALSE(FillCombo(&dialog, 99, items));
    EXPECT_FALSE(FillList(nullptr, 11, items));
}

TEST_F(DialogHelpersTest, ShowsHidesEnablesAndDisablesEveryControlThatExists) {
    TestDialog dialog(0);
    // The missing 99 stands between two real controls: the call reports false, yet 13 behind it
    // must still be hidden.
    EXPECT_FALSE(ShowOrHideCtrl(&dialog, {12, 99, 13}, false));
    EXPECT_FALSE(dialog.GetDlgItem(12)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(13)->IsWindowVisible());
    EXPECT_TRUE(ShowOrHideCtrl(&dialog, 13, true));
    EXPECT_TRUE(dialog.GetDlgItem(13)->IsWindowVisible());

    EXPECT_TRUE(EnDisCtrl(&dialog, {12, 13}, false));
    EXPECT_FALSE(dialog.GetDlgItem(12)->IsWindowEnabled());
    EXPECT_FALSE(EnDisCtrl(&dialog, 99, true));
    EXPECT_TRUE(EnDisCtrl(&dialog, 12, true));
    EXPECT_TRUE(dialog.GetDlgItem(12)->IsWindowEnabled());
}

TEST_F(DialogHelpersTest, ThreeStateBoxesBecomeTwoStateAndToggle) {
    TestDialog dialog(0);
    auto& box = *dynamic_cast<CButton*>(dialog.GetDlgItem(14));
    // Starts from the mixed state to cover the three steps: mixed to ticked, then ticked to clear.
    box.SetCheck(BST_INDETERMINATE);
    ASSERT_TRUE(changeCheckStatus(&dialog, 14));
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    ASSERT_TRUE(changeCheckStatus(&dialog, 14));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);

    // The box is mixed again when it loses its third state, so the first press below starts from a
    // value the new kind no longer offers. The three presses give ticked, clear, ticked.
    box.SetCheck(BST_INDETERMINATE);
    ASSERT_TRUE(disableTriState(&dialog, 14));
    EXPECT_EQ(box.kind(), UINT(BS_AUTOCHECKBOX));
    // Pressing it now cycles between the two states only.
    for (int press = 0; press < 3; ++press) {
        const int before = box.GetCheck();
        box.Click();
        EXPECT_EQ(box.GetCheck(), before == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    }

    EXPECT_FALSE(disableTriState(&dialog, 12)) << "a push button is no check box";
    EXPECT_FALSE(changeCheckStatus(&dialog, 99));
}

TEST_F(DialogHelpersTest, WindowSizeRoundTripsThroughTheRegistryFile) {
    // 500 wide and 400 high, with its corner at 30, 40.
    const CRect stored(30, 40, 530, 440);
    {
        // The inner scope destroys this dialog before the reload, so nothing but the registry
        // carries the rectangle over.
        TestDialog dialog(WS_THICKFRAME);
        dialog.MoveWindow(&stored);
        ASSERT_TRUE(WriteDlgSize(&dialog, u"DLG_TEST_SIZE"));
    }
    vrk::win::reloadRegistry();  // read back from the file, as the next session would

    TestDialog resizable(WS_THICKFRAME);
    // Makes sure the new dialog does not already have the stored rectangle, which would let the
    // next check pass without a move.
    EXPECT_NE(rectOf(resizable), stored);
    ASSERT_TRUE(ChangeDlgSize(&resizable, u"DLG_TEST_SIZE"));
    EXPECT_EQ(rectOf(resizable), stored);

    // A fixed frame gets back only its place, unless resizing is allowed.
    TestDialog fixed(0);
    const CSize fixedSize = rectOf(fixed).Size();
    ASSERT_TRUE(ChangeDlgSize(&fixed, u"DLG_TEST_SIZE"));
    EXPECT_EQ(rectOf(fixed), CRect(stored.TopLeft(), fixedSize));
    ASSERT_TRUE(ChangeDlgSize(&fixed, u"DLG_TEST_SIZE", true));
    EXPECT_EQ(rectOf(fixed), stored);

    // Never below the dialog's minimum tracking size.
    TestDialog limited(WS_THICKFRAME, {600, 300});
    ASSERT_TRUE(ChangeDlgSize(&limited, u"DLG_TEST_SIZE"));
    // The stored width of 500 is raised to 600, so the right edge is 30 + 600 = 630. The height of
    // 400 is above the minimum of 300 and stays, which leaves the bottom at 440.
    EXPECT_EQ(rectOf(limited), CRect(30, 40, 630, 440));

    int width = 0, height = 0;
    ASSERT_TRUE(getDlgSize(&resizable, width, height, true));
    EXPECT_EQ(CSize(width, height), stored.Size());
    // `outer` is left out, so this call measures the client area.
    ASSERT_TRUE(getDlgSize(&resizable, width, height));
    CRect client;
    resizable.GetClientRect(&client);
    EXPECT_EQ(CSize(width, height), client.Size());
    EXPECT_EQ(getSafeDlgSize(&resizable), stored.Size());
}

TEST_F(DialogHelpersTest, NothingOrDamageStoredLeavesTheDialogAlone) {
    TestDialog dialog(WS_THICKFRAME);
    const CRect before = rectOf(dialog);
    EXPECT_FALSE(ChangeDlgSize(&dialog, u"DLG_NEVER_STORED"));

    HKEY key = HKEY_NULL;
    const Vrk_String path = vrk::core::dialogRegistryKey(u"DLG_DAMAGED");
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
    const DWORD zero = 0, ten = 10;
    // These three values are good, which leaves Width as the sole reason for the refusals below.
    for (const char16_t* v : {u"Left", u"Top", u"Height"})
        RegSetValueEx(key, v, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ten), sizeof ten);
    RegSetValueEx(key, u"Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    EXPECT_FALSE(ChangeDlgSize(&dialog, u"DLG_DAMAGED"));
    // Replaces the number with text, so the type check refuses it. The 10 bytes are four letters
    // and the terminator at two bytes each.
    RegSetValueEx(key, u"Width", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"wide"), 10);
    EXPECT_FALSE(ChangeDlgSize(&dialog, u"DLG_DAMAGED"));
    RegCloseKey(key);
    // Both refusals came before the move, so position and size are unchanged.
    EXPECT_EQ(rectOf(dialog), before);

    int width = -1, height = -1;
    // An object without a window: not null, so it reaches the IsWindow check.
    CWnd none;
    EXPECT_FALSE(getDlgSize(&none, width, height));
    EXPECT_EQ(width, -1);
    EXPECT_FALSE(WriteDlgSize(&none, u"DLG_NONE"));
    EXPECT_EQ(getSafeDlgSize(nullptr), CSize(0, 0));
}

TEST_F(DialogHelpersTest, RemembersFlagsPerSection) {
    // The same absent value is read with both defaults, showing that the answer comes from the
    // default.
    EXPECT_TRUE(readDlgRegBool(u"DLG_SELECT_MACRO", u"LARGE_DLG", true));
    EXPECT_FALSE(readDlgRegBool(u"DLG_SELECT_MACRO", u"LARGE_DLG"));
    ASSERT_TRUE(writeDlgRegBool(u"DLG_SELECT_MACRO", u"LARGE_DLG", true));
    ASSERT_TRUE(writeDlgRegBool(u"DLG_OTHER", u"LARGE_DLG", false));
    vrk::win::reloadRegistry();
    EXPECT_TRUE(readDlgRegBool(u"DLG_SELECT_MACRO", u"LARGE_DLG"));
    // The default is the opposite of the stored value, so a false here can come only from the
    // registry.
    EXPECT_FALSE(readDlgRegBool(u"DLG_OTHER", u"LARGE_DLG", true));

    // Anything but 0 or 1 is no yes/no: the default holds.
    HKEY key = HKEY_NULL;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, vrk::core::dialogRegistryKey(u"DLG_ODD").c_str(), &key), ERROR_SUCCESS);
    const DWORD seven = 7;
    RegSetValueEx(key, u"FLAG", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), sizeof seven);
    RegCloseKey(key);
    // Reading with both defaults shows that 7 is taken neither as true nor as false.
    EXPECT_TRUE(readDlgRegBool(u"DLG_ODD", u"FLAG", true));
    EXPECT_FALSE(readDlgRegBool(u"DLG_ODD", u"FLAG", false));
}

TEST_F(DialogHelpersTest, APageFindsTheDialogThatOwnsIt) {
    TestDialog dialog(0);
    CDialog page;
    DialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    t.cx = 50;
    t.cy = 30;
    t.items = {rc::pushButton(u"in page", 20, 2, 2, 30, 12)};
    // The page sits inside the list box, so the way up from its button runs through page and list
    // box, both child windows, before it reaches the dialog.
    ASSERT_TRUE(page.CreateIndirect(t, dialog.GetDlgItem(11)));
    CWnd* inPage = page.GetDlgItem(20);

    EXPECT_EQ(getDlgOwner(&page), &dialog);
    EXPECT_EQ(getDlgOwner(inPage), &dialog);
    EXPECT_EQ(getDlgOwner<TestDialog>(inPage), &dialog);
    EXPECT_EQ(getDlgOwner<CDialog>(inPage), &page);  // the nearest of that kind
    EXPECT_EQ(getDlgOwner(nullptr), nullptr);
    // The search begins above the given window, so a dialog does not find itself.
    EXPECT_EQ(getDlgOwner<TestDialog>(&dialog), nullptr);
}

}  // namespace
