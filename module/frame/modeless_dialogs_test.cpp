/*
 * Checks slot reuse, trimming, refused and deferred closes, and the constraint editor against a
 * simulated window system and host. `openModeless` puts a test dialog into the shared table and
 * returns its slot, optionally with a busy flag or a refusal to be destroyed. `driver.advance`
 * moves time on so that retry timers fire. The results are read from the window list, the timer
 * count, the command line text and the count of command prompts. The table is a module-wide
 * static, so the expected slot numbers hold only when a test starts with it empty.
 */
#include "module/frame/modeless_dialogs.h"

#include <chrono>

#include "module/frame/frame_fixture.h"

namespace vrk::ui::testing {
namespace {

using namespace std::chrono_literals;
using ModelessTableTest = FrameTest;

TEST_F(ModelessTableTest, NewDialogTakesTheHighestFreeSlotAndClosingTheLastTrims) {
    auto& table = macroDialogs();
    EXPECT_EQ(openModeless(), 0);
    EXPECT_EQ(openModeless(), 1);
    EXPECT_EQ(openModeless(), 2);

    // A freed middle slot is taken again.
    EXPECT_TRUE(table.end(1));
    EXPECT_EQ(table.length(), 3);
    EXPECT_EQ(openModeless(), 1);

    // With 0 and 1 free and 2 in use, the highest free slot is 1.
    EXPECT_TRUE(table.end(0));
    EXPECT_TRUE(table.end(1));
    EXPECT_EQ(table.reserveSlot(), 1);
    table.place(1, std::make_unique<TestModelessDialog>());
    EXPECT_EQ(table.openCount(), 2);

    // Closing slot 2 and then 1 trims every free slot behind them, down to an empty table.
    EXPECT_TRUE(table.end(2));
    // Slot 1 is still in use, so trimming stops there although slot 0 is free.
    EXPECT_EQ(table.length(), 2);
    EXPECT_TRUE(table.end(1));
    EXPECT_EQ(table.length(), 0);
    EXPECT_EQ(win::topLevelWindows().size(), 0u);
    // One prompt for each successful `end`: slots 1, 0, 1, 2 and 1.
    EXPECT_EQ(cad::hostJournal().commandPrompts, 5);
}

TEST_F(ModelessTableTest, ClosingSlotTwoThenOneLeavesLengthOne) {
    openModeless();
    openModeless();
    openModeless();
    EXPECT_TRUE(macroDialogs().end(2));
    EXPECT_TRUE(macroDialogs().end(1));
    EXPECT_EQ(macroDialogs().length(), 1);
    EXPECT_NE(macroDialogs().at(0), nullptr);
}

TEST_F(ModelessTableTest, BadSlotsAndRefusedDestructionChangeNothing) {
    auto& table = macroDialogs();
    openModeless();
    const int refusing = openModeless(nullptr, true);
    // Slots 0 and 1 are in use, so 2 is the first number past the end.
    for (int slot : {-1, 2, 99}) EXPECT_FALSE(table.end(slot)) << slot;

    EXPECT_FALSE(table.end(refusing));
    EXPECT_NE(table.at(refusing), nullptr);
    EXPECT_NE(CWnd::FromHandle(windowOf(refusing)), nullptr);
    EXPECT_EQ(table.length(), 2);
    // The prompt is posted only after a window was destroyed, so failed closes leave the count at
    // 0.
    EXPECT_EQ(cad::hostJournal().commandPrompts, 0);

    EXPECT_TRUE(table.end(0));
    EXPECT_FALSE(table.end(0));  // free now
}

TEST_F(ModelessTableTest, DeferredCloseRetriesEveryFiftyMillisecondsUntilTheRecordIsFree) {
    bool busy = true;
    const int slot = openModeless(&busy);
    const HWND hwnd = windowOf(slot);

    EXPECT_TRUE(macroDialogs().end(slot));
    EXPECT_NE(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(macroDialogs().pendingCloses(), 1);
    // The trace comes from the timer callback, so deferring alone prints nothing.
    EXPECT_EQ(cad::commandLineUtf8(), "");

    driver.advance(50ms);  // still busy: traced and deferred again
    EXPECT_EQ(cad::commandLineUtf8(), "Delayed timer called.\n");
    EXPECT_NE(CWnd::FromHandle(hwnd), nullptr);
    // Still one, not two: the tick removes its own pair before `end` appends the new one.
    EXPECT_EQ(macroDialogs().pendingCloses(), 1);

    busy = false;
    // The second timer started at 50 ms and is due at 100 ms, so nothing may happen at 99 ms.
    driver.advance(49ms);
    EXPECT_NE(CWnd::FromHandle(hwnd), nullptr);
    driver.advance(1ms);  // the first tick at which the flag is clear closes it
    EXPECT_EQ(cad::commandLineUtf8(), "Delayed timer called.\nDelayed timer called.\n");
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(macroDialogs().length(), 0);
    EXPECT_EQ(macroDialogs().pendingCloses(), 0);
    EXPECT_EQ(win::timerCount(), 0u);
    // Neither deferral posted a prompt; only the completed close did.
    EXPECT_EQ(cad::hostJournal().commandPrompts, 1);

    driver.advance(200ms);
    EXPECT_EQ(cad::commandLineUtf8(), "Delayed timer called.\nDelayed timer called.\n");
}

TEST_F(ModelessTableTest, PendingRetryDoesNotCloseTheNextDialogOfTheSlot) {
    bool busy = true;
    const int slot = openModeless(&busy);
    EXPECT_TRUE(macroDialogs().end(slot));  // deferred
    busy = false;
    EXPECT_TRUE(macroDialogs().end(slot));  // closed directly; the retry must go with it
    EXPECT_EQ(openModeless(), slot);
    const HWND next = windowOf(slot);

    // Runs past the 50 ms at which the dropped retry was due; the empty command line shows that
    // the callback never ran.
    driver.advance(100ms);
    EXPECT_NE(CWnd::FromHandle(next), nullptr);
    EXPECT_EQ(cad::commandLineUtf8(), "");
}

TEST_F(ModelessTableTest, ConstraintEditorCloses) {
    struct Editor : ModelessDialog {
        explicit Editor(bool refuse) : refuse(refuse) {}
        bool destroyModelessWindow() override { return !refuse; }
        bool refuse;
    };

    EndDlgEditConstraints();  // none open: nothing at all
    EXPECT_EQ(cad::hostJournal().commandPrompts, 0);

    setConstraintEditor(std::make_unique<Editor>(false));
    EndDlgEditConstraints();
    EXPECT_EQ(constraintEditor(), nullptr);
    EXPECT_EQ(cad::commandLineUtf8(), "");
    EXPECT_EQ(cad::hostJournal().commandPrompts, 1);

    setConstraintEditor(std::make_unique<Editor>(true));
    EndDlgEditConstraints();
    // A refusing editor is released all the same, and the prompt still follows, unlike a macro
    // dialog, which keeps its slot.
    EXPECT_EQ(constraintEditor(), nullptr);
    EXPECT_EQ(cad::commandLineUtf8(), "Erase window failed\n");
    EXPECT_EQ(cad::hostJournal().commandPrompts, 2);
}

// The dialog closes itself through the table from its own close box, as the macro dialog does.
TEST_F(ModelessTableTest, DialogClosingItselfFromItsOwnHandler) {
    struct SelfClosing : TestModelessDialog {
        int slot = -1;
        void OnClose() override { macroDialogs().end(slot); }
    };
    // The slot is reserved before the dialog is placed, because the dialog needs its own number to
    // close itself.
    const int slot = macroDialogs().reserveSlot();
    auto dialog = std::make_unique<SelfClosing>();
    dialog->slot = slot;
    const HWND hwnd = dialog->GetSafeHwnd();
    macroDialogs().place(slot, std::move(dialog));

    EXPECT_TRUE(driver.window(hwnd).close());
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(macroDialogs().length(), 0);
    EXPECT_EQ(openModeless(), 0);
}

TEST_F(ModelessTableTest, DestroyAllMacroDlgsClosesEverySlot) {
    openModeless();
    openModeless();
    openModeless();
    // Leaves a gap in the middle, so closing all must pass over a free slot, for which `end`
    // returns false.
    macroDialogs().end(1);
    DestroyAllMacroDlgs();
    EXPECT_EQ(macroDialogs().length(), 0);
    EXPECT_EQ(win::topLevelWindows().size(), 0u);
}

}  // namespace
}  // namespace vrk::ui::testing
