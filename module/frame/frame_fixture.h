#pragma once
// What the frame's tests share: a fresh window system, host and command line per test, the
// module attached again, a scripted driver, and small modeless dialogs that stand in for the
// macro dialog and the constraint editor.
#include <gtest/gtest.h>

#include "module/frame/modeless_dialogs.h"
#include "module/frame/module_entry.h"
#include "platform/cad/command_line.h"
#include "platform/cad/rx_registry.h"
#include "platform/win/dialog.h"
#include "platform/win/scripted_driver.h"
#include "platform/win/testing/driver_fixture.h"
#include "platform/win/window_system.h"

namespace vrk::ui::testing {

class TestModelessDialog : public CDialog, public ModelessMacroDialog {
public:
    explicit TestModelessDialog(bool* mustWait = nullptr, bool refuseDestroy = false)
        : mustWait_(mustWait), refuseDestroy_(refuseDestroy) {
        win::DialogTemplate t;
        t.caption = u"modeless";
        t.cx = 100;
        t.cy = 60;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        CreateIndirect(t);
    }
    bool closeMustWait() const override { return mustWait_ && *mustWait_; }
    bool destroyModelessWindow() override { return !refuseDestroy_ && DestroyWindow(); }

private:
    bool* mustWait_;
    bool refuseDestroy_;
};

class FrameTest : public win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        cad::resetHostRegistry();
        cad::clearCommandLine();
        cad::clearHostJournal();
        ASSERT_TRUE(libraryAttach());
    }
    void TearDown() override {
        macroDialogs().closeAllNow();
        setConstraintEditor(nullptr);
        DriverFixture::TearDown();
    }

    // Opens a test dialog in the slot the table gives; returns the slot.
    int openModeless(bool* mustWait = nullptr, bool refuseDestroy = false) {
        const int slot = macroDialogs().reserveSlot();
        macroDialogs().place(slot, std::make_unique<TestModelessDialog>(mustWait, refuseDestroy));
        return slot;
    }
    HWND windowOf(int slot) const {
        auto* d = dynamic_cast<TestModelessDialog*>(macroDialogs().at(slot));
        return d ? d->GetSafeHwnd() : HWND_NULL;
    }
};

}  // namespace vrk::ui::testing
