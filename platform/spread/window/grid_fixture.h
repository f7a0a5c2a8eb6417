#pragma once
// A small dialog holding one grid (identifier 1001) beside an OK button, for tests that use the
// grid as a person does. The dialog logs what the grid tells it.
#include <string>
#include <utility>
#include <vector>

#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_wnd.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/testing/driver_fixture.h"

namespace vrk::spread::testing {

struct GridEvent {
    UINT message;  // SSM_... or, for command notifications, WM_COMMAND
    long a, b;     // wParam and lParam; for WM_COMMAND the notification code and 0
    bool operator==(const GridEvent&) const = default;
};

class GridHostDialog : public CDialog {
public:
    std::vector<GridEvent> events;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= SSM_DATACHANGE && message <= SSM_EDITCHANGE) events.push_back({message, long(wParam), long(lParam)});
        if (message == WM_COMMAND && LOWORD(wParam) == 1001) events.push_back({WM_COMMAND, HIWORD(wParam), 0});
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class GridFixture : public win::testing::DriverFixture {
protected:
    static constexpr int kGrid = 1001;
    static constexpr UINT kTemplate = 4711;

    void SetUp() override {
        DriverFixture::SetUp();
        table_.addDialog({.id = kTemplate, .cx = 300, .cy = 170, .caption = u"Grid",
                          .items = {win::rc::control(u"", kGrid, kGridClassName, WS_BORDER | WS_TABSTOP, 5, 5, 290, 140),
                                    win::rc::defPushButton(u"OK", IDOK, 245, 150, 50, 14)}});
        instance_ = win::registerResources(table_);
        ASSERT_TRUE(dialog.Create(kTemplate));
        dialog.ShowWindow(SW_SHOW);
        grid = CSpreadWnd::fromHandle(dialog.GetDlgItem(kGrid)->GetSafeHwnd());
        ASSERT_NE(grid, nullptr);
        hwnd = grid->GetSafeHwnd();
        SSSetMaxCols(hwnd, 5);
        SSSetMaxRows(hwnd, 20);
    }

    void TearDown() override {
        dialog.DestroyWindow();
        win::unregisterResources(instance_);
        DriverFixture::TearDown();
    }

    win::Dlg person() { return driver.window(dialog); }
    // The middle of a cell (or its right edge, for a list's drop button), in the dialog's client
    // coordinates, where the person's mouse actions are given.
    POINT at(std::int32_t col, std::int32_t row, bool rightEdge = false) {
        CRect r = grid->cellRect(col, row);
        POINT p{rightEdge ? r.right - 5 : (r.left + r.right) / 2, (r.top + r.bottom) / 2};
        grid->ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        return p;
    }
    void click(std::int32_t col, std::int32_t row, UINT keys = 0) { person().drag(std::vector<POINT>{at(col, row)}, keys); }
    CellPos active() const { return grid->activeCell(); }
    std::vector<GridEvent> take() { return std::exchange(dialog.events, {}); }
    std::vector<UINT> messages() {
        std::vector<UINT> out;
        for (const GridEvent& e : take()) out.push_back(e.message == WM_COMMAND ? UINT(e.a) : e.message);
        return out;
    }

    GridHostDialog dialog;
    CSpreadWnd* grid = nullptr;
    HWND hwnd = HWND_NULL;

private:
    win::ResourceTable table_{"grid tests"};
    HINSTANCE instance_ = HINSTANCE_NULL;
};

}  // namespace vrk::spread::testing
