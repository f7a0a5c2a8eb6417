// A sample of what the painting code draws, saved as PNG for a person to look at (set
// VORKAN_SNAPSHOT_DIR to keep it); the test checks that the PNG reads back at its size.
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/png.h"
#include "testing/temp_dir.h"

namespace vrk::win {
namespace {

// Draws controls, fonts, lines, wrapped text and an icon side by side on one raster. The test
// looks only at the picture's size, so a change in looks does not fail it.
Raster sampleDrawing() {
    Raster r(320, 200, argbOf(GetSysColor(COLOR_BTNFACE)));
    CDC dc(r);
    dc.SetBkMode(TRANSPARENT);
    RECT edit{10, 10, 150, 31};
    // BF_ADJUST shrinks the rectangle to the area inside the edge, so the fill that follows does
    // not paint over the border.
    dc.DrawEdge(&edit, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc.FillSolidRect(edit, GetSysColor(COLOR_WINDOW));
    RECT inside{edit.left + 2, edit.top, edit.right, edit.bottom};
    dc.DrawText(u"Profiel HEA 200", &inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    RECT button{170, 10, 245, 33};
    dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH);
    // Without DT_NOPREFIX the ampersand is not drawn; it marks the next letter as the access key.
    dc.DrawText(u"&Annuleren", &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT arrow{250, 10, 267, 31};
    dc.DrawFrameControl(&arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);

    // Three rows 18 pixels apart, at y 44, 62 and 80, each with a box 13 pixels wide and high.
    for (int i = 0; i < 3; ++i) {
        RECT box{10, 44 + 18 * i, 23, 57 + 18 * i};
        const UINT state[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED, DFCS_BUTTONRADIO | DFCS_CHECKED};
        dc.DrawFrameControl(&box, DFC_BUTTON, state[i]);
        dc.TextOut(28, 44 + 18 * i, i == 2 ? u"Keuzerondje" : u"Selectievakje");
    }

    dc.SetTextColor(RGB(0, 0, 128));
    int y = 100;
    // A negative size asks for a character height in pixels. Size 11 is underlined, 15 bold and 20
    // italic, so each style shows once.
    for (int size : {-9, -11, -15, -20}) {
        CFont font;
        font.CreateFont(size, 0, 0, 0, size == -15 ? FW_BOLD : FW_NORMAL, size == -20, size == -11, 0, 0, 0, 0, 0, 0,
                        u"Tahoma");
        dc.SelectObject(&font);
        dc.TextOut(10, y, u"Tahoma " + std::u16string(size == -9 ? u"9" : size == -11 ? u"11" : size == -15 ? u"15" : u"20") +
                              u" px Ää Ωé 0123");
        y += textExtent(font, u"X").cy + 2;
        // The font dies at the end of this pass, so a stock font is selected first and the dc is
        // not left with a deleted one.
        dc.SelectObject(GetStockFont(DEFAULT_GUI_FONT));
    }

    CPen pen(PS_DOT, 1, RGB(128, 0, 0));
    dc.SelectObject(&pen);
    // With the null brush the rectangle below is an outline only.
    dc.SelectObject(GetStockBrush(NULL_BRUSH));
    dc.Rectangle(180, 50, 300, 120);
    dc.SelectObject(GetStockPen(BLACK_PEN));
    dc.MoveTo(180, 130);
    dc.LineTo(300, 190);
    dc.Draw3dRect(RECT{200, 140, 260, 170}, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    RECT group{180, 56, 300, 110};
    RECT wrap{group.left + 6, group.top + 6, group.right - 6, group.bottom};
    dc.SetTextColor(0);
    dc.DrawText(u"Een lange tekst die over meerdere regels loopt", &wrap, DT_WORDBREAK);

    Raster iconPicture(16, 16, 0);
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            // A filled disc around (8, 8): at i = 8, j = 2 gives 36 and is painted, j = 1 gives 49
            // and is not. The rest keeps the value 0.
            if ((i - 8) * (i - 8) + (j - 8) * (j - 8) < 40) iconPicture.setPixel(i, j, argbOf(RGB(0, 128, 0)));
        }
    }
    HICON icon = createIcon(iconPicture);
    dc.DrawIcon(270, 140, icon);
    DestroyIcon(icon);
    return r;
}

TEST(Snapshot, SampleDrawingSavesAsPng) {
    const Raster picture = sampleDrawing();
    vrk::testing::TempDir dir;
    const char* keep = std::getenv("VORKAN_SNAPSHOT_DIR");
    // With the variable set, the picture goes to that folder, which must exist; otherwise it goes
    // to the test's temporary folder.
    const std::string path = (keep ? std::string(keep) : dir.path().string()) + "/gdi_sample.png";
    ASSERT_TRUE(savePng(picture, path));
    if (keep) {
        // 960 by 600 is three times the drawing in both directions.
        ASSERT_TRUE(savePng(scaled(picture, 960, 600), std::string(keep) + "/gdi_sample_x3.png"));
    }
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    // A failed read gives a surface in an error state, not a null pointer, so the getters below
    // can still be called.
    EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 320);
    EXPECT_EQ(cairo_image_surface_get_height(back), 200);
    cairo_surface_destroy(back);
    // An empty raster has to be refused with a failure.
    EXPECT_FALSE(encodePng(Raster()));
}

}  // namespace
}  // namespace vrk::win
