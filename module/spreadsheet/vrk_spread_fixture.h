#pragma once
// A small dialog with an edit, a placeholder for a grid (1196) and OK, as the dialogs that embed
// a grid have, and the wrapper attached over the placeholder by each test that wants it.
#include "module/frame/dialog_fixture.h"
#include "module/spreadsheet/vrk_spread.h"

namespace vrk::ui::testing {

// The host dialog: the edit 1000, the placeholder 1196 and OK, in this tab order.
inline win::DialogTemplate gridHostTemplate() {
    win::DialogTemplate t;
    t.caption = u"Grid host";
    t.cx = 300;
    t.cy = 180;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.items = {win::rc::editText(1000, 5, 5, 100, 14), win::rc::control(u"", 1196, u"STATIC", WS_BORDER, 5, 25, 290, 130),
               win::rc::defPushButton(u"OK", IDOK, 245, 160, 50, 14)};
    return t;
}

class VrkSpreadFixture : public DialogTest {
protected:
    static constexpr int kPlaceholder = 1196, kEdit = 1000;

    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateIndirect(gridHostTemplate()));
    }
    void TearDown() override {
        dialog.DestroyWindow();
        DialogTest::TearDown();
    }

    bool attach() { return grid.attachToItem(&dialog, kPlaceholder, false); }
    win::Dlg person() { return driver.window(dialog); }
    // Where the person points at a cell, in the dialog's client coordinates.
    POINT at(int col, int row) {
        CRect r = grid.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        grid.ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        return p;
    }
    void click(int col, int row) { person().drag(std::vector<POINT>{at(col, row)}); }
    std::u16string cell(int col, int row) {
        Vrk_String text;
        grid.getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }

    CDialog dialog;
    Vrk_Spread grid;
};

}  // namespace vrk::ui::testing
