// A dialog from a template painted with its controls, saved as PNG for a person to look at (set
// VORKAN_SNAPSHOT_DIR to keep it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/client_dc.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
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

namespace vrk::win {
namespace {

// The leftmost column of the caption's title, right of `from` (past the icon) and left of the
// close box.
int titleStart(const Raster& shot, const CRect& caption, int from) {
    for (int x = from; x < caption.right - 22; ++x)
        for (int y = caption.top; y < caption.bottom; ++y)
            if (shot.colorAt(x, y) != GetSysColor(COLOR_ACTIVECAPTION)) return x;
    return -1;
}

TEST_F(WindowSnapshot, ACaptionShowsTheSmallIconElseTheBigOneScaledLeftOfTheTitle) {
    ResourceTable table("icon");
    table.addDialog({.id = 302, .cx = 160, .cy = 40, .caption = u"Designer"});
    const HINSTANCE instance = registerResources(table);
    CDialog d;
    ASSERT_TRUE(d.Create(302));
    d.ShowWindow(SW_SHOW);
    const CRect caption(3, 3, d.GetWindowRectInParent().Width() - 3, 23);  // inside the 3-pixel frame
    const int iconLeft = caption.left + 2, iconTop = caption.top + 2;
    const Raster plain = paintWindow(d);
    const int plainTitle = titleStart(plain, caption, caption.left);
    ASSERT_GT(plainTitle, 0);

    // A green square with a red ring, clear at its corners: the mask lets the caption through.
    Raster picture(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int r2 = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            if (r2 < 64) picture.setPixel(x, y, argbOf(r2 < 30 ? RGB(0, 160, 0) : RGB(200, 0, 0)));
        }
    const HICON small = createIcon(picture);
    // The big icon: blue, 32 by 32, with a white left half, so that scaling shows.
    Raster bigPicture(32, 32, argbOf(RGB(0, 0, 255)));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) bigPicture.setPixel(x, y, argbOf(RGB(255, 255, 255)));
    const HICON big = createIcon(bigPicture);

    d.SetIcon(big, TRUE);
    const Raster scaled = paintWindow(d);
    EXPECT_EQ(scaled.colorAt(iconLeft + 3, iconTop + 8), RGB(255, 255, 255));
    EXPECT_EQ(scaled.colorAt(iconLeft + 12, iconTop + 8), RGB(0, 0, 255)) << "drawn 16 wide, not cut off";
    EXPECT_EQ(scaled.colorAt(iconLeft + 12, iconTop + 15), RGB(0, 0, 255));
    EXPECT_EQ(scaled.colorAt(iconLeft + 12, iconTop + 16), GetSysColor(COLOR_ACTIVECAPTION)) << "16 high";
    EXPECT_EQ(scaled.colorAt(iconLeft + 16, iconTop + 8), GetSysColor(COLOR_ACTIVECAPTION)) << "16 wide";
    EXPECT_EQ(titleStart(scaled, caption, iconLeft + 16), plainTitle + 18) << "the title moves by the icon and a gap";

    d.SetIcon(small, FALSE);
    const Raster shot = paintWindow(d);
    EXPECT_EQ(shot.colorAt(iconLeft + 8, iconTop + 8), RGB(0, 160, 0)) << "the small icon wins";
    EXPECT_EQ(shot.colorAt(iconLeft + 8, iconTop + 1), RGB(200, 0, 0));
    EXPECT_EQ(shot.colorAt(iconLeft, iconTop), GetSysColor(COLOR_ACTIVECAPTION)) << "masked corner";
    EXPECT_EQ(titleStart(shot, caption, iconLeft + 16), plainTitle + 18);
    if (const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR")) {
        EXPECT_TRUE(savePng(shot, std::string(dir) + "/window_caption_icon.png").ok());
    }

    // A dead icon is no icon, and without icons the caption is as it was, pixel for pixel.
    DestroyIcon(small);
    EXPECT_EQ(titleStart(paintWindow(d), caption, iconLeft + 16), plainTitle + 18) << "the big one still stands in";
    d.SetIcon(HICON_NULL, TRUE);
    const Raster again = paintWindow(d);
    EXPECT_TRUE(again == plain);
    d.DestroyWindow();
    DestroyIcon(big);
    unregisterResources(instance);
}

}  // namespace
}  // namespace vrk::win
