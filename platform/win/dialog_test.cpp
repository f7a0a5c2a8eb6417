// Dialogs as a person uses them: nested modal loops, keyboard navigation, focus, the resource
// chain and its switch, and the driver's reports of what a script did not cover.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/win/api.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/dialog.h"
#include "platform/win/testing/driver_fixture.h"
#include "platform/win/testing/test_controls.h"

namespace vrk::win {
namespace {

using testing::TestButton;
using testing::TestField;

constexpr UINT IDD_OUTER = 100, IDD_INNER = 101, IDD_NAV = 102, IDD_PAGE = 103;
constexpr int IDC_OPEN = 10, IDC_NAME = 11, IDC_A = 20, IDC_B = 21, IDC_HIDDEN = 22, IDC_OFF = 23, IDC_E = 24,
              IDC_R1 = 30, IDC_R2 = 31, IDC_R3 = 32, IDC_AFTER = 33, IDC_PAGE = 40, IDC_APPLY = 41;

// Positions and the 60 by 12 size are dialog units. A caller that passes a style replaces the tab
// stop and has to repeat WS_TABSTOP to keep it.
DialogItemTemplate field(int id, int x, int y, DWORD style = WS_TABSTOP) {
    return rc::control(u"", id, u"TestField", style, x, y, 60, 12);
}
DialogItemTemplate button(std::u16string text, int id, int x, int y, DWORD style = BS_PUSHBUTTON | WS_TABSTOP) {
    return rc::control(std::move(text), id, u"TestButton", style, x, y, 50, 14);
}

ResourceTable& uiTable() {
    // Built once and kept for the whole run, while each test registers and unregisters it, so no
    // test may change it.
    static ResourceTable t = [] {
        ResourceTable table("ui");
        table.addDialog({.id = IDD_OUTER, .cx = 200, .cy = 100, .caption = u"Outer",
                         .items = {button(u"Open", IDC_OPEN, 10, 10), field(IDC_NAME, 10, 30),
                                   button(u"OK", IDOK, 10, 80, BS_DEFPUSHBUTTON | WS_TABSTOP),
                                   button(u"Cancel", IDCANCEL, 70, 80)}});
        // Neither button here has the default style, so GetDefID falls back to IDOK for this
        // dialog.
        table.addDialog({.id = IDD_INNER, .cx = 120, .cy = 60, .caption = u"Inner",
                         .items = {field(IDC_NAME, 10, 10), button(u"OK", IDOK, 10, 40), button(u"Cancel", IDCANCEL, 70, 40)}});
        // A tab stop, a label, another stop, a hidden and a disabled stop, a page with a stop of
        // its own, a radio group and the buttons.
        table.addDialog({.id = IDD_NAV, .cx = 240, .cy = 160, .caption = u"Navigation",
                         .items = {field(IDC_A, 10, 10), rc::ltext(u"Label", IDC_STATIC, 80, 10, 40, 10),
                                   field(IDC_B, 10, 25), field(IDC_HIDDEN, 10, 40, WS_TABSTOP),
                                   field(IDC_OFF, 10, 55, WS_TABSTOP | WS_DISABLED),
                                   button(u"One", IDC_R1, 100, 30, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
                                   button(u"Two", IDC_R2, 100, 45, BS_AUTORADIOBUTTON),
                                   button(u"Three", IDC_R3, 100, 60, BS_AUTORADIOBUTTON),
                                   field(IDC_AFTER, 100, 80, WS_GROUP | WS_TABSTOP),
                                   button(u"Apply", IDC_APPLY, 70, 140),
                                   button(u"OK", IDOK, 130, 140, BS_DEFPUSHBUTTON | WS_TABSTOP),
                                   button(u"Cancel", IDCANCEL, 180, 140)}});
        // WS_CHILD makes this a page: it needs a parent, is placed at its own x and y instead of
        // being centred, and leaves key navigation to the dialog around it.
        table.addDialog({.id = IDD_PAGE, .x = 10, .y = 100, .cx = 80, .cy = 30,
                         .style = WS_CHILD | WS_VISIBLE | DS_CONTROL, .items = {field(IDC_E, 5, 5)}});
        return table;
    }();
    return t;
}

class DialogTest : public testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        testing::registerTestControls();
        ui = registerResources(uiTable());
    }
    void TearDown() override {
        DriverFixture::TearDown();
        unregisterResources(ui);
    }
    HINSTANCE ui = HINSTANCE_NULL;
};

// An outer dialog that opens the inner one from its Open button and shows what came back.
class OuterDialog : public CDialog {
public:
    OuterDialog() : CDialog(IDD_OUTER) {}
    std::u16string innerName;
    // Starts at a value that is neither IDOK, IDCANCEL nor -1, so a DoModal that never ran cannot
    // pass for one that did.
    INT_PTR innerResult = 0;
    bool disabledWhileInner = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class InnerDialog : public CDialog {
public:
    explicit InnerDialog(CWnd* parent) : CDialog(IDD_INNER, parent) {}
    std::u16string name;
    CWnd* outer = nullptr;
    bool ownerWasDisabled = false;

protected:
    BOOL OnInitDialog() override {
        // Looked at during WM_INITDIALOG, which comes after DoModal has disabled the owner and
        // before any script acts.
        ownerWasDisabled = outer && !outer->IsWindowEnabled();
        return CDialog::OnInitDialog();
    }
    // One line serves both directions: opening the dialog writes the empty name into the field,
    // and OK reads the typed text back.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, name); }
};

BOOL OuterDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPEN && HIWORD(wParam) == BN_CLICKED) {
        InnerDialog inner(this);
        inner.outer = this;
        // Runs a second modal loop inside the handler of the outer one; the lines below execute
        // only after the inner window is destroyed, when its members still hold the result.
        innerResult = inner.DoModal();
        innerName = inner.name;
        disabledWhileInner = inner.ownerWasDisabled;
        SetDlgItemText(IDC_NAME, innerName);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The click on Open does not return until the inner script has finished, so the text read on the
// next line already is the inner dialog's "abc".
TEST_F(DialogTest, NestedModalDialogsRunTheirScriptsInOrderAndGiveResultsBack) {
    OuterDialog outer;
    std::u16string shownInOuter;
    driver.onDialog(IDD_OUTER, [&](Dlg& d) {
        EXPECT_EQ(d.caption(), u"Outer");
        d.click(IDC_OPEN);
        shownInOuter = d.text(IDC_NAME);
        d.click(IDOK);
    });
    // This script is chosen by caption and the outer one by template id, so both ways of matching
    // are exercised.
    driver.onDialog(u"Inner", [&](Dlg& d) {
        d.type(IDC_NAME, u"abc");
        d.click(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_TRUE(outer.disabledWhileInner);
    EXPECT_EQ(shownInOuter, u"abc");
    EXPECT_FALSE(outer.IsWindow());
    EXPECT_EQ(windowCount(), 0u);
    ASSERT_EQ(driver.dialogsRun().size(), 2u);
    // The inner dialog finishes first yet stands second, which shows that the list follows the
    // order of opening.
    EXPECT_EQ(driver.dialogsRun()[1].first, IDD_INNER);
}

TEST_F(DialogTest, DialogUnitsGiveTheClientSizeWithFixedBaseUnits) {
    CDialog d(IDD_OUTER);
    driver.onDialog(IDD_OUTER, [&](Dlg& dlg) {
        CRect client;
        dlg.wnd()->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(300, 163));  // 200 × 1.5, 100 × 1.625 rounded
        CRect ok = dlg.control(IDOK)->GetWindowRectInParent();
        // Left 10 gives 15, top 80 gives 130, width 50 gives 75, and height 14 gives 22.75,
        // rounded to 23.
        EXPECT_EQ(ok, CRect(15, 130, 15 + 75, 130 + 23));
        dlg.close();
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

// Adds the page at run time and records each WM_COMMAND it receives, so tests can check both
// navigation and the order of notifications.
class NavDialog : public CDialog {
public:
    NavDialog() : CDialog(IDD_NAV) {}
    CDialog page;
    std::vector<std::pair<int, WORD>> commands;
    std::vector<std::string> pretranslated;

protected:
    BOOL OnInitDialog() override {
        // The base call fills the controls. Its answer is ignored, and the TRUE returned below
        // lets the dialog focus the first tab stop.
        CDialog::OnInitDialog();
        page.Create(IDD_PAGE, this);
        // Hidden here because the template created it as an ordinary visible field; it still has
        // WS_TABSTOP, so visibility alone must keep Tab away.
        GetDlgItem(IDC_HIDDEN)->ShowWindow(SW_HIDE);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Recorded before the base handles it, so the click that ends the dialog is in the list
        // too.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

TEST_F(DialogTest, TabAndShiftTabVisitTheVisibleEnabledStopsInWindowOrder) {
    // The page lies last in window order (created in OnInitDialog), so its field comes last.
    struct Step {
        UINT vk;
        UINT keys;
        int focusAfter;
    };
    // From the first field, Tab passes over the label, the hidden and the disabled field, and
    // enters the radio group only at its single tab stop. After Cancel it enters the page and then
    // wraps to the start. The two Shift+Tab steps retrace that wrap backwards, and Down on Cancel
    // returns to the control whose WS_GROUP opened the group.
    const Step steps[] = {
        {VK_TAB, 0, IDC_B},        {VK_TAB, 0, IDC_R1},   {VK_TAB, 0, IDC_AFTER}, {VK_TAB, 0, IDC_APPLY},
        {VK_TAB, 0, IDOK},         {VK_TAB, 0, IDCANCEL}, {VK_TAB, 0, IDC_E},     {VK_TAB, 0, IDC_A},
        {VK_TAB, kShift, IDC_E},   {VK_TAB, kShift, IDCANCEL}, {VK_DOWN, 0, IDC_AFTER},  // wraps in its group
    };
    NavDialog d;
    driver.onDialog(IDD_NAV, [&](Dlg& dlg) {
        EXPECT_EQ(dlg.focusedId(), IDC_A) << "the first stop has the focus at the start";
        for (const Step& s : steps) {
            dlg.key(s.vk, s.keys);
            EXPECT_EQ(dlg.focusedId(), s.focusAfter) << "after key " << s.vk << " with " << s.keys;
        }
        // A window inside a control, as the edit of a combo box, moves on as the control.
        CWnd inner;
        // This window has no tab stop of its own and lies in the second field, so Tab must
        // continue from that field to the first radio button.
        inner.CreateEx(0, u"Inner", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), dlg.control(IDC_B), 1001);
        inner.SetFocus();
        dlg.key(VK_TAB);
        EXPECT_EQ(dlg.focusedId(), IDC_R1);
        dlg.key(VK_ESCAPE);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, ArrowsMoveInsideTheRadioGroupAndClickTheButtons) {
    NavDialog d;
    driver.onDialog(IDD_NAV, [&](Dlg& dlg) {
        dlg.focus(IDC_R1);
        // Starting on the first button, Down and Right both go forward, the third step wraps from
        // the last to the first, and Up wraps back to the last. Each arrival must also check the
        // button.
        const std::pair<UINT, int> keys[] = {{VK_DOWN, IDC_R2}, {VK_RIGHT, IDC_R3}, {VK_DOWN, IDC_R1}, {VK_UP, IDC_R3}};
        for (auto [vk, expected] : keys) {
            dlg.key(vk);
            EXPECT_EQ(dlg.focusedId(), expected);
            EXPECT_EQ(dynamic_cast<TestButton*>(dlg.control(expected))->check, 1);
        }
        dlg.click(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    // Focusing the first button by script causes no click, so the list starts with the second
    // button; the OK click closes it.
    const std::vector<std::pair<int, WORD>> clicks = {{IDC_R2, BN_CLICKED}, {IDC_R3, BN_CLICKED}, {IDC_R1, BN_CLICKED},
                                                      {IDC_R3, BN_CLICKED}, {IDOK, BN_CLICKED}};
    std::vector<std::pair<int, WORD>> seen;
    // Focus notifications from the fields are recorded as well and are left out of this
    // comparison.
    for (auto c : d.commands)
        if (c.second == BN_CLICKED) seen.push_back(c);
    EXPECT_EQ(seen, clicks);
}

TEST_F(DialogTest, EnterEscapeAndTheCloseBoxEndTheDialogAsAPersonExpects) {
    // Each case gets a new dialog and script, so a button disabled in one case cannot affect the
    // next.
    struct Case {
        const char* what;
        std::function<void(Dlg&)> act;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Enter in a field presses the default button", [](Dlg& d) { d.key(IDC_A, VK_RETURN); }, IDOK},
        {"Enter on a push button presses it", [](Dlg& d) { d.key(IDCANCEL, VK_RETURN); }, IDCANCEL},
        {"Escape is Cancel", [](Dlg& d) { d.key(VK_ESCAPE); }, IDCANCEL},
        {"the close box is Cancel", [](Dlg& d) { d.close(); }, IDCANCEL},
        {"a disabled Cancel keeps the dialog open",
         [](Dlg& d) {
             d.control(IDCANCEL)->EnableWindow(FALSE);
             // Escape is consumed without sending a command because the button is disabled, and
             // the close box returns early in OnClose. The dialog is therefore still open for the
             // OK click that gives the expected result.
             d.key(VK_ESCAPE);
             d.close();
             EXPECT_TRUE(d.alive() && !d.dialog()->IsEnded());
             d.click(IDOK);
         },
         IDOK},
    };
    for (const Case& c : cases) {
        NavDialog d;
        driver.onDialog(IDD_NAV, c.act);
        EXPECT_EQ(d.DoModal(), c.result) << c.what;
    }
}

TEST_F(DialogTest, FocusMovesTellTheOldWindowFirstAndItsParentHearsOfTheLoss) {
    NavDialog d;
    driver.onDialog(IDD_NAV, [&](Dlg& dlg) {
        // Drops what was recorded while the dialog opened, such as the first field gaining the
        // focus.
        d.commands.clear();
        dlg.key(VK_TAB);
        dlg.type(IDC_E, u"x");  // a field on the page: its notifications go to the page
        dlg.click(IDC_A);
        dlg.key(VK_ESCAPE);
    });
    d.DoModal();
    // Tab gives the first two entries. Typing on the page takes the focus from the second field,
    // and only that loss reaches this dialog. The click brings the first field its focus, with the
    // page's field reporting its loss to the page. Escape then adds the Cancel click.
    const std::vector<std::pair<int, WORD>> expected = {
        {IDC_A, EN_KILLFOCUS}, {IDC_B, EN_SETFOCUS}, {IDC_B, EN_KILLFOCUS}, {IDC_A, EN_SETFOCUS},
        {IDCANCEL, BN_CLICKED}, {IDC_A, EN_KILLFOCUS}};  // the last as the ending dialog hides
    EXPECT_EQ(d.commands, expected);
}

// A page that takes F12 for itself and a field that sees every key first.
class KeyField : public TestField {
public:
    std::vector<std::string>* order = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) order->push_back("field");
        // FALSE hands the key on, so the field only observes and the windows above it still get
        // their turn.
        return FALSE;
    }
};

class KeyPage : public CDialog {
public:
    std::vector<std::string>* order = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN) return FALSE;
        order->push_back("page");
        // TRUE ends the journey of F12 here; other keys go on to the dialog.
        return msg->wParam == VK_F12;
    }
};

class KeyDialog : public CDialog {
public:
    KeyDialog() : CDialog(IDD_NAV) {}
    KeyPage page;
    KeyField field;
    std::vector<std::string> order;
    int f12 = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Set before the page is created and the field attached, since both write through the
        // pointer as soon as a key passes them.
        page.order = field.order = &order;
        page.Create(IDD_PAGE, this);
        // Attaches the member to the control that the page's template has already created, so the
        // page must exist first.
        field.SubclassDlgItem(IDC_E, &page);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) order.push_back("dialog");
        // The base call is what performs the navigation; without it Tab would be recorded but move
        // nothing.
        return CDialog::PreTranslateMessage(msg);
    }
    void OnKeyDown(UINT, UINT, UINT) override { ++f12; }
};

TEST_F(DialogTest, KeysPassPreTranslateMessageFromTheFocusUpThroughItsAncestors) {
    KeyDialog d;
    driver.onDialog(IDD_NAV, [&](Dlg& dlg) {
        EXPECT_EQ(dlg.find(IDC_E), &d.field) << "the subclassed control is the member";
        dlg.key(IDC_E, VK_F12);
        // The missing "dialog" entry is the point: a key taken on the way up does not reach the
        // windows further out.
        EXPECT_EQ(d.order, (std::vector<std::string>{"field", "page"})) << "the page took F12";
        d.order.clear();
        dlg.key(VK_TAB);
        EXPECT_EQ(d.order, (std::vector<std::string>{"field", "page", "dialog"}));
        // The page's field is the last tab stop, so Tab wraps to the first field of the outer
        // dialog.
        EXPECT_EQ(dlg.focusedId(), IDC_A) << "the dialog navigated with Tab";
        dlg.click(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
}

TEST_F(DialogTest, UnscriptedDialogsAndMessageBoxesEndAsCancelledAndAreReported) {
    CDialog d(IDD_INNER);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(tookErrorContaining("dialog 101 \"Inner\" opened with no script"));

    // With no script a box takes its cancelling answer: IDCANCEL where Cancel is offered,
    // otherwise IDNO for a Yes/No box.
    EXPECT_EQ(::MessageBox(HWND_NULL, u"Save changes?", u"Designer", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(::MessageBox(HWND_NULL, u"Replace?", u"Designer", MB_YESNO), IDNO);
    // One error for each message box; the dialog's own error was already taken above.
    EXPECT_EQ(expectErrors().size(), 2u);
    ASSERT_EQ(driver.messageBoxes().size(), 2u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, u"Designer");
    EXPECT_EQ(driver.messageBoxes()[0].buttons(), UINT(MB_YESNOCANCEL));
    EXPECT_EQ(driver.messageBoxes()[0].icon(), UINT(MB_ICONQUESTION));

    driver.onDialog(IDD_OUTER, [](Dlg&) {});
    driver.onMessageBox(u"never", IDOK);
    // Neither script was used, one for a dialog and one for a box, which makes the two errors
    // counted next.
    driver.checkFinished();
    EXPECT_EQ(expectErrors().size(), 2u) << "unused scripts are errors too";

    // The modal loop cannot wait for a person, so a script that returns early ends the dialog as
    // cancelled with an error.
    driver.onDialog(IDD_INNER, [](Dlg&) {});  // returns leaving the dialog open
    EXPECT_EQ(CDialog(IDD_INNER).DoModal(), IDCANCEL);
    EXPECT_TRUE(tookErrorContaining("returned with the dialog still open"));
}

// Ending in OnInitDialog sets the flag before DoModal reaches the driver, so the driver is not
// called and records no dialog. The result is the one given there, not the default Cancel.
TEST_F(DialogTest, ADialogThatEndsWhileItOpensNeedsNoScript) {
    struct Quick : CDialog {
        Quick() : CDialog(IDD_INNER) {}
        BOOL OnInitDialog() override {
            EndDialog(IDNO);
            return TRUE;
        }
    } d;
    EXPECT_EQ(d.DoModal(), IDNO);
    EXPECT_TRUE(driver.dialogsRun().empty());
}

TEST_F(DialogTest, MessageBoxAnswersMustBeButtonsTheBoxOffers) {
    // This answer is tied to a box whose text contains "Save"; the next one names no text and is
    // used for the second box.
    driver.onMessageBox(u"Save", IDYES);
    driver.onMessageBox(IDOK);
    EXPECT_EQ(AfxMessageBox(u"Save changes?", MB_YESNO), IDYES);
    // IDOK is 1, which a Yes/No box does not offer, so the answer is rejected with an error and
    // the box ends with IDNO.
    EXPECT_EQ(AfxMessageBox(u"Delete?", MB_YESNO), IDNO);
    EXPECT_TRUE(tookErrorContaining("has no button for the answer 1"));
}

TEST_F(DialogTest, ActionsOnAWindowThatIsGoneFailWithAClearError) {
    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_INNER));
    modeless.ShowWindow(SW_SHOW);
    Dlg d = driver.dialogOfTemplate(IDD_INNER);
    EXPECT_EQ(d.wnd(), &modeless);
    // Saved before the window is destroyed, because the handle itself is tested further down.
    const HWND old = modeless.GetSafeHwnd();
    modeless.DestroyWindow();
    // Both actions return false and record an error instead of touching the destroyed window; the
    // text checked below names the action and the dialog.
    EXPECT_FALSE(d.click(IDOK));
    EXPECT_FALSE(d.type(IDC_NAME, u"x"));
    const auto errors = expectErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("click: dialog 101 \"Inner\" is gone"), std::string::npos) << errors[0];
    // The handle names nothing any more; calls on it do nothing.
    EXPECT_EQ(CWnd::FromHandle(old), nullptr);
    EXPECT_EQ(::SendMessage(old, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(::PostMessage(old, WM_CLOSE));
}

TEST_F(DialogTest, ActionsOnHiddenOrDisabledControlsAreRefused) {
    NavDialog d;
    driver.onDialog(IDD_NAV, [&](Dlg& dlg) {
        EXPECT_FALSE(dlg.click(IDC_HIDDEN));
        EXPECT_FALSE(dlg.type(IDC_OFF, u"x"));
        // No template uses this number, so it stands for a control that does not exist, beside the
        // hidden and the disabled one.
        EXPECT_FALSE(dlg.click(999));
        const auto errors = expectErrors();
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_NE(errors[0].find("is hidden"), std::string::npos);
        EXPECT_NE(errors[1].find("is disabled"), std::string::npos);
        EXPECT_NE(errors[2].find("no control 999"), std::string::npos);
        // The refused actions have changed nothing, and the dialog still has to be ended by the
        // script itself.
        dlg.click(IDCANCEL);
    });
    d.DoModal();
}

TEST_F(DialogTest, DataExchangeRefusesTextThatIsNoNumberAndKeepsTheDialogOpen) {
    struct NumberDialog : CDialog {
        NumberDialog() : CDialog(IDD_INNER) {}
        int value = 7;
        void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, value); }
    } d;
    driver.onDialog(IDD_INNER, [&](Dlg& dlg) {
        // The 7 comes from the member, written into the field when OnInitDialog calls
        // UpdateData(FALSE).
        EXPECT_EQ(dlg.text(IDC_NAME), u"7");
        // Conversion stops at the x, so the user is told and OK has no effect. The second text has
        // blanks on both sides, which are trimmed before it converts to -42.
        dlg.control(IDC_NAME)->SetWindowText(u"12x");
        dlg.click(IDOK);
        EXPECT_FALSE(dlg.dialog()->IsEnded());
        dlg.control(IDC_NAME)->SetWindowText(u" -42 ");
        dlg.click(IDOK);
    });
    // Registered before DoModal, because the refused value opens its message box while the dialog
    // script is still running.
    driver.onMessageBox(u"integer", IDOK);
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.value, -42);
}

TEST_F(DialogTest, ATemplateOfAnotherModuleLoadsOnlyWhileItsResourcesAreCurrent) {
    ResourceTable other("other");
    other.addDialog({.id = 500, .cx = 50, .cy = 20, .caption = u"Other"});
    other.addDialog({.id = IDD_INNER, .cx = 50, .cy = 20, .caption = u"Other inner"});
    // Registered without being linked into the chain, so its templates are found only while it is
    // the current table.
    const HINSTANCE module = registerResources(other, false);

    EXPECT_EQ(CDialog(500).DoModal(), -1);
    EXPECT_TRUE(tookErrorContaining("no dialog template 500"));

    HvTempResourceOverride override;
    override.SaveDefaultResource(module);
    // Both scripts match by caption, which tells the two templates numbered 101 apart: a script
    // for "Inner" would show that the wrong table had answered.
    driver.onDialog(u"Other", [](Dlg& d) { d.close(); });
    driver.onDialog(u"Other inner", [](Dlg& d) { d.close(); });
    {
        // The switch lasts for this block, and leaving it restores the previous handle, which is
        // checked after the block.
        HvTempResourceOverride::Scope enter(override);
        EXPECT_EQ(CDialog(500).DoModal(), IDCANCEL);
        // The current table comes before the chain: its 101 wins over the linked table's.
        EXPECT_EQ(CDialog(IDD_INNER).DoModal(), IDCANCEL);
    }
    EXPECT_EQ(AfxGetResourceHandle(), HINSTANCE_NULL);
    HINSTANCE from = HINSTANCE_NULL;
    ASSERT_NE(findDialogTemplate(IDD_INNER, &from), nullptr);
    EXPECT_EQ(from, ui) << "without the switch the chain gives the linked table's template";
    unregisterResources(module);
}

TEST_F(DialogTest, EmbeddedFilesBecomeResourcesByTheirNumber) {
    static const unsigned char tick[] = {'B', 'M', 1}, icon[] = {0, 0, 1, 0}, other[] = {7};
    // The folder decides the resource type and the number in the file name becomes the id. The
    // last entry has a known folder but no number, so three of the four are added.
    const os::EmbeddedFile files[] = {{"bitmaps/8134.bmp", tick, sizeof tick},
                                      {"icons/201.ico", icon, sizeof icon},
                                      {"texts/12.txt", other, sizeof other},
                                      {"bitmaps/readme.txt", other, sizeof other}};
    ResourceTable table("embedded");
    EXPECT_EQ(table.addEmbedded(files, 4), 3) << "a name without a number is left out";
    table.addString(7, u"Seven");
    const HINSTANCE h = registerResources(table);
    HINSTANCE from = HINSTANCE_NULL;
    const ResourceData* bmp = findResource(ResourceType::Bitmap, 8134, &from);
    ASSERT_NE(bmp, nullptr);
    // The same address, not just equal bytes: the table refers to the embedded data, which must
    // therefore outlive it.
    EXPECT_EQ(bmp->data, tick);
    EXPECT_EQ(from, h);
    EXPECT_NE(findResource(ResourceType::Icon, 201), nullptr);
    EXPECT_NE(findResource(ResourceType::Data, 12), nullptr);
    EXPECT_EQ(findResource(ResourceType::Icon, 8134), nullptr) << "types do not mix";
    std::u16string text;
    EXPECT_TRUE(AfxLoadString(7, text));
    EXPECT_EQ(text, u"Seven");
    EXPECT_FALSE(AfxLoadString(8, text));
    // A failed load leaves the string as it was.
    EXPECT_EQ(text, u"Seven");
    unregisterResources(h);
    EXPECT_EQ(findResource(ResourceType::Bitmap, 8134), nullptr);
}

TEST_F(DialogTest, ResourceSwitchesNestAndRestoreOnEveryWayOut) {
    ResourceTable a("a"), b("b");
    const HINSTANCE ha = registerResources(a), hb = registerResources(b);
    HvTempResourceOverride toA(ha), toB(hb);
    // A start value other than null, so that restoring it can be told apart from simply clearing
    // the handle.
    AfxSetResourceHandle(ui);
    try {
        HvTempResourceOverride::Scope outer(toA);
        EXPECT_EQ(AfxGetResourceHandle(), ha);
        {
            HvTempResourceOverride::Scope inner(toB);
            EXPECT_EQ(AfxGetResourceHandle(), hb);
        }
        EXPECT_EQ(AfxGetResourceHandle(), ha);
        // Entering twice must save twice: the matching restore returns to the handle current just
        // before, not to the one from before the outer scope.
        toA.SetDefaultResource();  // the same object entered twice
        toA.RestoreOriginalResource();
        EXPECT_EQ(AfxGetResourceHandle(), ha);
        // Leaves the outer scope by exception, so only its destructor can bring the first handle
        // back.
        throw std::runtime_error("a handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AfxGetResourceHandle(), ui);
    toA.RestoreOriginalResource();  // nothing open: nothing changes
    EXPECT_EQ(AfxGetResourceHandle(), ui);
    // The current handle is cleared before the test ends, since the fixture unregisters that table
    // in TearDown.
    AfxSetResourceHandle(HINSTANCE_NULL);
    unregisterResources(ha);
    unregisterResources(hb);
}

TEST_F(DialogTest, AnExceptionFromAHandlerLeavesNoDialogAndGivesTheOwnerBack) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, u"Main", u"Main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    // The dialog below names no parent, so this window becomes its owner and is disabled while the
    // dialog is open.
    setMainWindow(&main);
    driver.onDialog(IDD_INNER, [](Dlg&) { throw std::runtime_error("in the dialog"); });
    // The exception passes through DoModal to the caller, and the checks after it show the cleanup
    // done on the way: owner enabled, modal stack empty, and only the main window left.
    EXPECT_THROW(CDialog(IDD_INNER).DoModal(), std::runtime_error);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_TRUE(modalDialogs().empty());
    EXPECT_EQ(windowCount(), 1u);
    // The window is a local of this test, so the global setting is cleared before it goes.
    setMainWindow(nullptr);
}

TEST_F(DialogTest, FileDialogsRecordWhatTheyShowAndAddTheDefaultExtension) {
    // The answers are used in the order given: a path for the save dialog, then a cancel for the
    // open dialog.
    driver.onFileDialog(u"c:\\lib\\layouts\\frame");
    driver.onFileDialogCancel();
    CFileDialog save(FALSE, u"txt", u"plate.txt", OFN_OVERWRITEPROMPT, u"Layouts (*.txt)|*.txt||");
    save.m_ofn.lpstrInitialDir = u"c:\\lib\\layouts";
    save.m_ofn.lpstrTitle = u"Save layout";
    ASSERT_EQ(save.DoModal(), IDOK);
    // The answer has no extension, so the default "txt" is added, and name, title and extension
    // are all derived from the completed path.
    EXPECT_EQ(save.GetPathName(), u"c:\\lib\\layouts\\frame.txt");
    EXPECT_EQ(save.GetFileName(), u"frame.txt");
    EXPECT_EQ(save.GetFileTitle(), u"frame");
    EXPECT_EQ(save.GetFileExt(), u"txt");
    EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL);
    ASSERT_EQ(driver.fileDialogs().size(), 2u);
    const FileDialogRequest& r = driver.fileDialogs()[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, u"Save layout");
    EXPECT_EQ(r.initialDir, u"c:\\lib\\layouts");
    // The record holds the name proposed when the dialog opened, not the path chosen in it.
    EXPECT_EQ(r.fileName, u"plate.txt");
    EXPECT_EQ(r.filter, u"Layouts (*.txt)|*.txt||");
}

}  // namespace
}  // namespace vrk::win
