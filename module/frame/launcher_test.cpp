/*
 * Checks the launcher templates, mostly with a fake dialog that opens no window. The launcher
 * builds that dialog itself, so the tests script it and read its observations through static
 * fields. The fixture makes a marker resource handle current before each test and checks
 * afterwards that it is current again. The last two tests use real dialogs: modeless ones kept in
 * the slot table, and a modal one that the scripted driver ends.
 */
#include "module/frame/launcher.h"

#include <stdexcept>
#include <string>

#include "module/frame/frame_fixture.h"
#include "module/resources/module_resources.h"

namespace vrk::ui::testing {
namespace {

struct Record {
    std::string text;
    int value = 0;
};

// A dialog that ends as the test says, changing its record, and notes which resources were
// current while it ran and when it was destroyed.
struct FakeDialog {
    static inline int result = IDOK;
    static inline bool throws = false;
    static inline HINSTANCE duringRun = HINSTANCE_NULL;
    static inline HINSTANCE atDestruction = HINSTANCE_NULL;

    // Runs while the launcher's resource scope still exists, because the dialog is declared after
    // it and locals are destroyed in reverse order; the handle noted here proves that order.
    ~FakeDialog() { atDestruction = AfxGetResourceHandle(); }
    INT_PTR DoModal() {
        duringRun = AfxGetResourceHandle();
        // The record changes before the throw and whatever the result, so a test can tell whether
        // the caller's record received the edit.
        data.text += " edited";
        data.value += 1;
        if (throws) throw std::runtime_error("dialog failed");
        return result;
    }
    Record data;
};

class LauncherTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The fake's fields are static and outlive a test, so each test starts by setting them
        // back.
        FakeDialog::result = IDOK;
        FakeDialog::throws = false;
        FakeDialog::duringRun = FakeDialog::atDestruction = HINSTANCE_NULL;
        caller = HINSTANCE(0x77);  // whatever the caller had current
        AfxSetResourceHandle(caller);
    }
    void TearDown() override {
        // Catches a launcher that left another handle current, even in a test that doesn't look at
        // it.
        EXPECT_EQ(AfxGetResourceHandle(), caller);
        AfxSetResourceHandle(HINSTANCE_NULL);
        FrameTest::TearDown();
    }
    HINSTANCE caller = HINSTANCE_NULL;
};

TEST_F(LauncherTest, CopiesBackByTheLaunchersRule) {
    struct Case {
        CopyBack rule;
        int result;
        bool returned;
        bool copied;
    };
    // The returned value follows the dialog's result alone, while copying follows the rule: Always
    // with IDCANCEL returns false yet turns value 1 into 2, and Never with IDOK returns true and
    // leaves 1.
    for (const Case& c : {Case{CopyBack::OnOk, IDOK, true, true}, Case{CopyBack::OnOk, IDCANCEL, false, false},
                          Case{CopyBack::Always, IDCANCEL, false, true}, Case{CopyBack::Never, IDOK, true, false}}) {
        FakeDialog::result = c.result;
        Record record{"in", 1};
        EXPECT_EQ(launchModal(record, &FakeDialog::data, Resources::Switch, c.rule), c.returned);
        EXPECT_EQ(record.text, c.copied ? "in edited" : "in");
        EXPECT_EQ(record.value, c.copied ? 2 : 1);
    }
}

TEST_F(LauncherTest, SwitchesForTheDialogsWholeLifeOnlyWhenAsked) {
    Record record;
    launchModal(record, &FakeDialog::data);
    EXPECT_EQ(FakeDialog::duringRun, moduleInstance());
    EXPECT_EQ(FakeDialog::atDestruction, moduleInstance());  // destroyed before the switch back
    EXPECT_EQ(AfxGetResourceHandle(), caller);

    launchModal(record, &FakeDialog::data, Resources::NoSwitch);
    EXPECT_EQ(FakeDialog::duringRun, caller);
    EXPECT_EQ(AfxGetResourceHandle(), caller);
}

TEST_F(LauncherTest, ALauncherThatThrowsRestoresTheResourcesAndTheBoundaryStopsIt) {
    FakeDialog::throws = true;
    Record record{"in", 1};
    // Run twice: bare, where the exception passes through, then inside the boundary, which turns
    // it into false and one command line message. The throw skips the copy back, so the record
    // keeps "in".
    const auto launcher = [&] { return launchModal(record, &FakeDialog::data); };
    EXPECT_THROW(launcher(), std::runtime_error);
    EXPECT_EQ(AfxGetResourceHandle(), caller);
    EXPECT_EQ(record.text, "in");

    EXPECT_FALSE(atModuleBoundary(false, "StartDlgTest", launcher));
    EXPECT_EQ(AfxGetResourceHandle(), caller);
    EXPECT_EQ(cad::commandLineUtf8(), "*Error* StartDlgTest: dialog failed\n");
    EXPECT_EQ(moduleResourceOverride().Depth(), 0);
}

TEST_F(LauncherTest, RunModalHandsExtraArgumentsInAndOut) {
    bool flag = false;
    std::string seen;
    const bool ok = runModal<FakeDialog>(
        Resources::Switch, [&](FakeDialog& d) { d.data.text = "handed in"; },
        [&](FakeDialog& d, bool okay) {
            seen = d.data.text;
            flag = okay;
        });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(flag);
    EXPECT_EQ(seen, "handed in edited");
}

TEST_F(LauncherTest, ModelessMacroDialogTakesASlotAndGivesTheFocusBackUnlessKept) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, u"#32770", u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    win::setMainWindow(&main);
    HINSTANCE during = HINSTANCE_NULL;
    TestModelessDialog* made = nullptr;
    const auto create = [&](int) {
        during = AfxGetResourceHandle();
        auto dialog = std::make_unique<TestModelessDialog>();
        // Takes the focus on purpose, so the checks below can tell giving it back to the main
        // window from leaving it here.
        dialog->SetFocus();
        // Kept only to compare addresses; the table owns the dialog once it is placed.
        made = dialog.get();
        return dialog;
    };

    // No slot has this number, so the 0 expected below must have been written by the call.
    int slot = -7;
    EXPECT_TRUE(openModelessMacroDialog(false, slot, create));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(during, moduleInstance());
    EXPECT_EQ(macroDialogs().at(0), made);
    EXPECT_EQ(CWnd::GetFocus(), &main);

    EXPECT_TRUE(openModelessMacroDialog(true, slot, create));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(CWnd::GetFocus(), made);

    // A dialog that cannot be made leaves its slot reserved and free.
    EXPECT_FALSE(openModelessMacroDialog(false, slot, [](int) { return std::unique_ptr<ModelessMacroDialog>(); }));
    // Slots 0 and 1 hold dialogs, so the third call reserves 2 and the table's length becomes 3
    // although that entry is null.
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(macroDialogs().length(), 3);
    EXPECT_EQ(macroDialogs().at(2), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), caller);

    // The main window is a local of this test, so the dialogs are closed and the global pointer to
    // it is cleared before it goes out of scope.
    macroDialogs().closeAllNow();
    win::setMainWindow(nullptr);
}

// A real dialog of the module's table opens through the frame with the switch.
TEST_F(LauncherTest, RealDialogFromTheModulesTable) {
    struct ProbeDialog : CDialog {
        ProbeDialog() : CDialog(59002) {}
        Record data;
    };
    win::DialogTemplate t;
    t.id = 59002;
    t.caption = u"probe";
    t.cx = 80;
    t.cy = 40;
    t.items.push_back(win::rc::defPushButton(u"OK", IDOK, 10, 10, 40, 14));
    moduleResourceTable().addDialog(t);

    // Must be registered before the launch, because the modal call returns only after the dialog
    // has ended, and this click is what ends it.
    driver.onDialog(59002, [](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"probe");
        d.click(IDOK);
    });
    Record record{"x", 0};
    EXPECT_TRUE(launchModal(record, &ProbeDialog::data));
    EXPECT_EQ(AfxGetResourceHandle(), caller);
}

}  // namespace
}  // namespace vrk::ui::testing
