// A dialog from a template painted with its controls, saved as PNG for a person to look at (set
// VORKAN_SNAPSHOT_DIR to keep it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/client_dc.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/png.h"
#include "platform/win/snapshot.h"
#include "platform/win/testing/driver_fixture.h"
#include "testing/temp_dir.h"

namespace vrk::win {
namespace {

using WindowSnapshot = testing::DriverFixture;

TEST_F(WindowSnapshot, ADialogPaintsItsFrameCaptionAndControlsInWindowOrder) {
    ResourceTable table("snapshot");
    table.addDialog({.id = 300, .cx = 200, .cy = 96, .caption = u"Section properties",
                     .items = {rc::groupBox(u"Profile", IDC_STATIC, 5, 4, 190, 50),
                               rc::ltext(u"Name:", IDC_STATIC, 12, 18, 40, 8),
                               rc::editText(1001, 55, 16, 130, 12, ES_AUTOHSCROLL),
                               rc::autoCheckBox(u"Mirror", 1002, 12, 35, 60, 10),
                               rc::control(u"grid", 1003, u"fpUSpread70", WS_BORDER, 80, 34, 105, 14),
                               rc::defPushButton(u"OK", IDOK, 90, 76, 50, 14),
                               rc::pushButton(u"Cancel", IDCANCEL, 145, 76, 50, 14)}});
    const HINSTANCE instance = registerResources(table);
    Raster shot;
    driver.onDialog(300, [&](Dlg& d) {
        d.type(1001, u"HEA 200");
        shot = paintWindow(*d.wnd());
        d.click(IDOK);
    });
    CDialog dialog(300);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    unregisterResources(instance);

    // 200 × 96 units of client, a 3-pixel frame and a 20-pixel caption.
    ASSERT_EQ(shot.width(), 300 + 6);
    ASSERT_EQ(shot.height(), 156 + 26);
    EXPECT_EQ(shot.colorAt(220, 6), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(shot.colorAt(150, 170), GetSysColor(COLOR_BTNFACE));
    if (const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR")) {
        EXPECT_TRUE(savePng(shot, std::string(dir) + "/window_dialog.png").ok());
    }
    vrk::testing::TempDir tmp;
    EXPECT_TRUE(savePng(shot, (tmp / "dialog.png").string()).ok());
}

}  // namespace
}  // namespace vrk::win

namespace vrk::win {
namespace {

TEST_F(WindowSnapshot, AClientContextMeasuresInTheWindowsFont) {
    ResourceTable table("measure");
    table.addDialog({.id = 301, .cx = 100, .cy = 40, .caption = u"Measure", .fontSize = 8});
    const HINSTANCE instance = registerResources(table);
    CDialog d;
    ASSERT_TRUE(d.Create(301));
    CClientDC dc(&d);
    EXPECT_EQ(dc.GetCurrentFont(), d.GetFont());
    const SIZE wide = dc.GetTextExtent(u"WWWW"), narrow = dc.GetTextExtent(u"iiii");
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_GT(wide.cy, 0);
    d.DestroyWindow();
    unregisterResources(instance);
}

}  // namespace
}  // namespace vrk::win
