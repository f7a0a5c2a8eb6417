#pragma once
// A grid attached over a placeholder that fills a small popup dialog, as the dialogs that embed
// a grid have it; the window system is reset when it goes.
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/dialog.h"
#include "platform/win/window_system.h"

struct GridOnDialog {
    static constexpr int kPlaceholder = 1196;

    GridOnDialog() {
        vrk::win::DialogTemplate t;
        t.cx = 400;
        t.cy = 300;
        t.style = WS_POPUP;
        t.items = {vrk::win::rc::control(u"", kPlaceholder, u"STATIC", 0, 0, 0, 400, 300)};
        dialog.CreateIndirect(t);
        grid.attachToItem(&dialog, kPlaceholder, true);
    }
    ~GridOnDialog() {
        dialog.DestroyWindow();
        vrk::win::resetWindowSystem();
    }
    GridOnDialog(const GridOnDialog&) = delete;
    GridOnDialog& operator=(const GridOnDialog&) = delete;

    CDialog dialog;
    Vrk_Spread grid;
};
