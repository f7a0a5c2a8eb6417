// The host's dialog bases over the CAD main window: a pick in the drawing hides the dialog and
// gives the main window its input back for the length of the pick.
#include <gtest/gtest.h>

#include "platform/cad/host_dialogs.h"
#include "platform/cad/host_window.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

using HostDialogs = vrk::win::testing::DriverFixture;
using vrk::win::Dlg;

constexpr UINT IDD_PICK = 700;
constexpr int IDC_PICK = 10, IDC_VALUE = 11;

// Notes the state of both windows in the middle of the pick, because by the time DoModal returns
// it has been undone.
struct PickDialog : CAcUiDialog {
    PickDialog() : CAcUiDialog(IDD_PICK) {}
    bool hiddenDuringPick = false;
    bool mainEnabledDuringPick = false;
    std::string picked;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Everything but the pick button goes to the base class, which OK needs in order to close
        // the dialog.
        if (LOWORD(wParam) != IDC_PICK) return CAcUiDialog::OnCommand(wParam, lParam);
        BeginEditorCommand();
        hiddenDuringPick = !IsWindowVisible();
        mainEnabledDuringPick = acedGetAcadFrame()->IsWindowEnabled();
        // No answer means the pick was cancelled, and picked stays empty. The cast needs exactly a
        // std::string, which is why the test wraps its literal in one.
        if (auto answer = vrk::win::driver()->pick("point")) picked = std::any_cast<std::string>(*answer);
        CompleteEditorCommand();
        return TRUE;
    }
};

class HostDialogsTest : public HostDialogs {
protected:
    void SetUp() override {
        HostDialogs::SetUp();
        table.addDialog({.id = IDD_PICK, .cx = 100, .cy = 40, .caption = u"Pick",
                         .items = {vrk::win::rc::pushButton(u"Pick <", IDC_PICK, 5, 5, 40, 14),
                                   vrk::win::rc::editText(IDC_VALUE, 50, 5, 40, 12),
                                   vrk::win::rc::defPushButton(u"OK", IDOK, 5, 22, 40, 14)}});
        // The handle is kept because TearDown needs it to take the template out again.
        instance = vrk::win::registerResources(table);
        ASSERT_NE(acedGetAcadFrame(), nullptr);  // the CAD program's frame is there before any dialog
    }
    void TearDown() override {
        HostDialogs::TearDown();
        vrk::win::unregisterResources(instance);
    }
    vrk::win::ResourceTable table{"host"};
    HINSTANCE instance = HINSTANCE_NULL;
};

TEST_F(HostDialogsTest, AnEditorCommandHidesTheDialogAndReturnsToItAfterwards) {
    PickDialog d;
    // The answer is set up before DoModal, since the pick happens while that call is still
    // running.
    driver.answer("point", std::string("10,20"));
    // Runs while the dialog is open, so its checks see the main window disabled by the modal
    // dialog.
    driver.onDialog(IDD_PICK, [&](Dlg& dlg) {
        ASSERT_NE(dlg.wnd()->GetOwner(), nullptr);
        EXPECT_EQ(dlg.wnd()->GetOwner()->GetSafeHwnd(), adsw_acadMainWnd()) << "opened over the main window";
        EXPECT_FALSE(acedGetAcadFrame()->IsWindowEnabled()) << "the main window waits for the modal dialog";
        dlg.focus(IDC_VALUE);
        // The whole pick runs inside this click. The next two checks therefore see the state after
        // CompleteEditorCommand: dialog visible, main window disabled again.
        dlg.click(IDC_PICK);
        EXPECT_TRUE(dlg.wnd()->IsWindowVisible());
        EXPECT_FALSE(acedGetAcadFrame()->IsWindowEnabled());
        dlg.click(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(d.hiddenDuringPick);
    EXPECT_TRUE(d.mainEnabledDuringPick);
    EXPECT_EQ(d.picked, "10,20");
    // Enabled once more because the modal dialog has ended, not because of the pick.
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
}

TEST_F(HostDialogsTest, CancellingTheEditorCommandEndsTheDialog) {
    struct CancelDialog : CAcUiDialog {
        CancelDialog() : CAcUiDialog(IDD_PICK) {}
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) != IDC_PICK) return CAcUiDialog::OnCommand(wParam, lParam);
            EXPECT_TRUE(BeginEditorCommand());
            // The refused second call must leave the first one in force, so that the cancel below
            // can still end it.
            EXPECT_FALSE(BeginEditorCommand()) << "one editor command at a time";
            if (!vrk::win::driver()->pick("point")) CancelEditorCommand();
            return TRUE;
        }
    } d;
    driver.cancelPick("point");
    // The handler only clicks the pick button. The IDCANCEL that DoModal returns thus comes from
    // CancelEditorCommand, which first completes the command and then ends the dialog.
    driver.onDialog(IDD_PICK, [&](Dlg& dlg) { dlg.click(IDC_PICK); });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_FALSE(d.IsInEditorCommand());
}

TEST_F(HostDialogsTest, AModelessDialogKeepsTheFocusOnlyWhenItAnswersTheHostsQuery) {
    struct Modeless : CAcUiDialog {
        BOOL keep = FALSE;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // The answer is the window procedure's result itself: nonzero keeps the focus.
            if (message == WM_ACAD_KEEPFOCUS) return keep;
            return CAcUiDialog::WindowProc(message, wParam, lParam);
        }
    } d;
    ASSERT_TRUE(d.Create(IDD_PICK));
    d.ShowWindow(SW_SHOW);
    // The focus sits on a child control, but the question goes to its top-level parent, so the
    // dialog is the one to answer.
    d.GetDlgItem(IDC_VALUE)->SetFocus();
    d.keep = TRUE;
    EXPECT_FALSE(vrk::cad::hostWantsFocus());
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_VALUE));
    d.keep = FALSE;
    EXPECT_TRUE(vrk::cad::hostWantsFocus());
    // With the answer FALSE the focus has really moved, not just been reported as moved.
    EXPECT_EQ(CWnd::GetFocus(), acedGetAcadFrame());
}

}  // namespace
