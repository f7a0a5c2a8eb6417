#include "platform/win/gdi/dc.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <climits>
#include <cmath>

#include "platform/win/gdi/font_cairo.h"
#include "platform/win/gdi/icon.h"

namespace vrk::win {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// A memory context with its own bitmap, as paint code makes them.
struct MemoryDC {
    CBitmap bitmap;
    CDC dc;
    MemoryDC(int w, int h, COLORREF fill) {
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    Raster& raster() { return dc.raster(); }
};

TEST(Blit, RasterOperationsCombineSourceAndDestinationPerBit) {
    const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0xCC, 0x33, 0xAA);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, src},
        {"SRCAND", SRCAND, RGB(0xC0, 0x03, 0x00)},
        {"SRCPAINT", SRCPAINT, RGB(0xFC, 0x3F, 0xFF)},
        {"SRCINVERT", SRCINVERT, RGB(0x3C, 0x3C, 0xFF)},
        {"SRCERASE", SRCERASE, RGB(0x30, 0x0C, 0x55)},  // source and not destination
        {"NOTSRCCOPY", NOTSRCCOPY, RGB(0x0F, 0xF0, 0xAA)},
        {"MERGEPAINT", MERGEPAINT, RGB(0xCF, 0xF3, 0xAA)},  // not source or destination
        {"DSTINVERT", DSTINVERT, RGB(0x33, 0xCC, 0x55)},
        {"BLACKNESS", BLACKNESS, kBlack},
        {"WHITENESS", WHITENESS, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDC source(2, 2, src), target(4, 4, dst);
        ASSERT_TRUE(target.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, c.rop));
        EXPECT_EQ(target.raster().colorAt(1, 1), c.expected);
        EXPECT_EQ(target.raster().colorAt(2, 2), c.expected);
        EXPECT_EQ(target.raster().colorAt(0, 0), dst);  // outside the blit
        EXPECT_EQ(target.raster().colorAt(3, 3), dst);
    }
}

TEST(Blit, ClassicTransparencyWithAMonochromeMask) {
    // A picture on a white background drawn through a mask made from it: the white of the
    // picture must leave the destination as it was, as the designer paints its picture.
    MemoryDC picture(3, 1, kWhite), target(3, 1, kBlue);
    picture.raster().setPixel(1, 0, argbOf(kRed));

    CBitmap maskBitmap;
    ASSERT_TRUE(maskBitmap.CreateBitmap(3, 1, 1, 1, nullptr));
    CDC mask;
    mask.SelectObject(&maskBitmap);
    picture.dc.SetBkColor(kWhite);
    mask.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCCOPY);  // colour to mono: background is white
    EXPECT_EQ(mask.raster().colorAt(0, 0), kWhite);
    EXPECT_EQ(mask.raster().colorAt(1, 0), kBlack);

    // The three-step transparent blit: invert in, cut with the mask, invert out. Mono to colour
    // maps white to the background colour and black to the text colour.
    target.dc.SetBkColor(kWhite);
    target.dc.SetTextColor(kBlack);
    target.dc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCINVERT);
    target.dc.BitBlt(0, 0, 3, 1, &mask, 0, 0, SRCAND);
    target.dc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(target.raster().colorAt(0, 0), kBlue);
    EXPECT_EQ(target.raster().colorAt(1, 0), kRed);
    EXPECT_EQ(target.raster().colorAt(2, 0), kBlue);
}

TEST(Blit, MaskBltChoosesForegroundOrBackgroundByMask) {
    MemoryDC source(2, 1, kRed), target(2, 1, kGreen);
    CBitmap maskBitmap;
    const BYTE bits[2] = {0x80, 0x00};  // first pixel 1, second 0
    ASSERT_TRUE(maskBitmap.CreateBitmap(2, 1, 1, 1, bits));
    // Copy where the mask is set, keep the destination where it is not.
    ASSERT_TRUE(target.dc.MaskBlt(0, 0, 2, 1, &source.dc, 0, 0, maskBitmap, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(target.raster().colorAt(0, 0), kRed);
    EXPECT_EQ(target.raster().colorAt(1, 0), kGreen);
    // A mask smaller than the area is refused.
    EXPECT_FALSE(target.dc.MaskBlt(0, 0, 2, 1, &source.dc, 0, 0, maskBitmap, 1, 0, SRCCOPY));
}

TEST(Blit, TransparentBltSkipsTheKeyColourAndStretches) {
    MemoryDC source(2, 1, RGB(255, 0, 255)), target(4, 2, kGreen);
    source.raster().setPixel(1, 0, argbOf(kBlue));
    ASSERT_TRUE(target.dc.TransparentBlt(0, 0, 4, 2, &source.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(target.raster().colorAt(0, 0), kGreen);
    EXPECT_EQ(target.raster().colorAt(1, 1), kGreen);
    EXPECT_EQ(target.raster().colorAt(2, 0), kBlue);
    EXPECT_EQ(target.raster().colorAt(3, 1), kBlue);
}

TEST(Blit, OriginAndClipPlaceAWindowInsideItsDialog) {
    Raster dialog(20, 20, argbOf(kWhite));
    CDC dc(dialog);
    dc.SetViewportOrg(5, 5);        // the child's client origin in the dialog
    dc.SelectClipRect(RECT{5, 5, 10, 10});
    dc.FillSolidRect(RECT{-3, -3, 100, 100}, kRed);
    EXPECT_EQ(dialog.colorAt(4, 4), kWhite);
    EXPECT_EQ(dialog.colorAt(5, 5), kRed);
    EXPECT_EQ(dialog.colorAt(9, 9), kRed);
    EXPECT_EQ(dialog.colorAt(10, 10), kWhite);
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, (RECT{0, 0, 5, 5}));
    EXPECT_EQ(dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dc.GetPixel(6, 6), CLR_INVALID);

    const int saved = dc.SaveDC();
    dc.IntersectClipRect(0, 0, 1, 1);
    dc.SetViewportOrg(0, 0);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetViewportOrg(), (POINT{5, 5}));
    dc.GetClipBox(&box);
    EXPECT_EQ(box, (RECT{0, 0, 5, 5}));
    EXPECT_FALSE(dc.RestoreDC(saved));  // already restored
}

TEST(Blit, CoordinatesFarOutsideAreClippedWithoutOverflow) {
    Raster r(8, 8, argbOf(kWhite));
    CDC dc(r);
    MemoryDC source(2, 2, kRed);
    dc.OffsetViewportOrg(INT_MAX, INT_MIN);
    dc.SetViewportOrg(0, 0);
    dc.FillSolidRect(INT_MAX - 1, 0, INT_MAX, 4, kBlack);
    dc.FillSolidRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBlack);
    dc.DrawFocusRect(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_TRUE(dc.BitBlt(0, 0, 4, 4, &source.dc, INT_MAX, INT_MIN, SRCCOPY));
    EXPECT_TRUE(dc.BitBlt(INT_MAX, 0, INT_MAX, 4, &source.dc, 0, 0, SRCINVERT));
    EXPECT_FALSE(dc.PatBlt(0, 0, INT_MIN, 1, PATCOPY));
    dc.MoveTo(INT_MIN, 3);
    dc.LineTo(INT_MAX, 3);  // through the middle: drawn, without stepping two billion pixels
    EXPECT_EQ(r.colorAt(4, 3), kBlack);
    EXPECT_EQ(r.colorAt(4, 6), kWhite);
}

TEST(Blit, AnEmptyRasterTakesEveryDrawingCall) {
    Raster empty;
    CDC dc(empty);
    RECT r{0, 0, 10, 10};
    dc.FillSolidRect(r, kRed);
    dc.Ellipse(r);
    dc.DrawText(u"text", &r, DT_WORDBREAK);
    dc.TextOut(0, 0, u"text");
    dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONRADIO);
    const POINT triangle[3] = {{0, 0}, {5, 0}, {0, 5}};
    dc.Polygon(triangle, 3);
    CPen wide(PS_SOLID, 3, kRed);
    dc.SelectObject(&wide);
    dc.LineTo(5, 5);
    EXPECT_TRUE(empty.empty());
    dc.SelectObject(GetStockPen(BLACK_PEN));
}

TEST(Lines, LineToLeavesOutTheEndPointAndHonoursMixMode) {
    Raster r(6, 6, argbOf(kWhite));
    CDC dc(r);
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    EXPECT_EQ(r.colorAt(3, 0), kBlack);
    EXPECT_EQ(r.colorAt(4, 0), kWhite);
    dc.MoveTo(0, 2);
    dc.LineTo(3, 5);  // a diagonal
    EXPECT_EQ(r.colorAt(1, 3), kBlack);
    EXPECT_EQ(r.colorAt(2, 4), kBlack);
    EXPECT_EQ(r.colorAt(3, 5), kWhite);

    // Drawing twice in XOR mode removes the line again: the rubber band of the trackers.
    const Raster before = r;
    CPen pen(PS_SOLID, 1, kRed);
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    for (int i = 0; i < 2; ++i) {
        dc.MoveTo(0, 5);
        dc.LineTo(5, 5);
    }
    EXPECT_EQ(r, before);
    dc.SelectObject(GetStockPen(BLACK_PEN));
}

TEST(Frames, RectangleEdgesAndFocusFrame) {
    Raster r(10, 10, argbOf(kWhite));
    CDC dc(r);
    CBrush fill(kGreen);
    dc.SelectObject(&fill);
    dc.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(r.colorAt(1, 1), kBlack);   // outline
    EXPECT_EQ(r.colorAt(4, 4), kBlack);   // right and bottom edges are inside
    EXPECT_EQ(r.colorAt(5, 5), kWhite);
    EXPECT_EQ(r.colorAt(2, 3), kGreen);   // inside
    dc.SelectObject(GetStockBrush(WHITE_BRUSH));

    RECT rc{0, 0, 10, 10};
    dc.DrawEdge(&rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(rc, (RECT{2, 2, 8, 8}));
    EXPECT_EQ(r.colorAt(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(r.colorAt(9, 9), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(r.colorAt(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(r.colorAt(8, 8), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(r.colorAt(9, 0), GetSysColor(COLOR_3DHILIGHT));  // the bottom-right edge runs the full length

    const Raster before = r;
    dc.DrawFocusRect(RECT{1, 1, 9, 9});
    EXPECT_NE(r, before);
    dc.DrawFocusRect(RECT{1, 1, 9, 9});
    EXPECT_EQ(r, before);
}

TEST(Frames, CheckBoxFrameControlShowsTheTick) {
    Raster r(13, 13, 0);
    CDC dc(r);
    RECT rc{0, 0, 13, 13};
    dc.DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONCHECK);
    const Raster empty = r;
    EXPECT_EQ(r.colorAt(6, 6), GetSysColor(COLOR_WINDOW));
    dc.DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(r.colorAt(3, 5), GetSysColor(COLOR_WINDOWTEXT));  // first column of the tick
    EXPECT_EQ(r.colorAt(0, 0), empty.colorAt(0, 0));
}

// Plain text is summed from the font's character advances; it must measure exactly as the
// shaped run does, in every size, weight, slant and stretch.
TEST(Text, PlainTextMeasuresAsTheShapedRun) {
    const std::u16string samples[] = {u"RHS 40x20x2.5", u"Ongeldige waarde: 12,5 mm", u"iiiiiiiiiiWWWWWWWWWW",
                                      u"\t~|{}[]@#$%^&*()_+-=;:'\"<>?/\\`", u"x"};
    for (LONG height : {-11, -13, 15, -40})
        for (LONG weight : {FW_NORMAL, FW_BOLD})
            for (BYTE italic : {0, 1})
                for (LONG width : {0, 5}) {
                    LOGFONT log;
                    log.lfHeight = height, log.lfWeight = weight, log.lfItalic = italic, log.lfWidth = width;
                    log.lfFaceName = u"Tahoma";
                    CFont font;
                    font.CreateFontIndirect(&log);
                    const auto& resolved = detail::resolveFont(HFONT(font));
                    for (const std::u16string& text : samples) {
                        int shaped = 0;
                        detail::forEachRun(resolved, text, [&](cairo_scaled_font_t* run, const std::string& utf8) {
                            cairo_text_extents_t e;
                            cairo_scaled_font_text_extents(run, utf8.c_str(), &e);
                            shaped += int(std::lround(e.x_advance));
                        });
                        EXPECT_EQ(textExtent(log, text).cx, shaped) << height << ' ' << weight << ' ' << int(italic);
                        EXPECT_EQ(textExtent(HFONT(font), text).cx, shaped);
                    }
                }
}

TEST(Text, ExtentsAreStableMonotoneAndGrowWithSize) {
    CFont small, large, bold;
    small.CreatePointFont(80, u"Tahoma");
    large.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    bold.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    const std::u16string text = u"Ongeldige waarde: Länge 12,5 mm";
    int previous = 0;
    for (std::size_t n = 0; n <= text.size(); ++n) {
        const SIZE s = textExtent(small, std::u16string_view(text).substr(0, n));
        EXPECT_GE(s.cx, previous);
        previous = s.cx;
    }
    EXPECT_EQ(textExtent(small, text), textExtent(small, text));
    EXPECT_GT(textExtent(large, text).cx, textExtent(small, text).cx);
    EXPECT_GT(textExtent(bold, text).cx, textExtent(large, text).cx);
    EXPECT_GT(textExtent(large, text).cy, textExtent(small, text).cy);
    // 8 points at 96 dots per inch is an 11-pixel character height, the GUI font's.
    LOGFONT log;
    small.GetLogFont(&log);
    EXPECT_EQ(log.lfHeight, -11);
    EXPECT_EQ(fontMetrics(small).tmHeight, fontMetrics(GetStockFont(DEFAULT_GUI_FONT)).tmHeight);
    // A positive height is the cell height.
    CFont cell;
    cell.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    EXPECT_EQ(fontMetrics(cell).tmHeight, 15);
    LOGFONT described;
    cell.GetLogFont(&described);
    EXPECT_EQ(textExtent(described, text), textExtent(cell, text));
}

TEST(Text, TheDialogFaceMeasuresAsTheHomePlatformsDialogFace) {
    // The packages install the face made to the home platform's dialog face widths.
    EXPECT_EQ(fontFilePath(false), "/usr/share/wine/fonts/tahoma.ttf");
    EXPECT_EQ(fontFilePath(true), "/usr/share/wine/fonts/tahomabd.ttf");
    CFont dialog;
    dialog.CreatePointFont(80, u"MS Shell Dlg");
    // 8 points there: a 13-pixel cell of 11 above the base line and 2 below, and the average
    // letter width that gives dialog base units of 6 pixels (1.5 pixels a horizontal unit).
    const TEXTMETRIC tm = fontMetrics(dialog);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 11);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmInternalLeading, 2);
    const int letters = textExtent(dialog, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
    EXPECT_EQ((letters / 26 + 1) / 2, 6);

    // An italic is the upright face slanted: the same advances, other pixels.
    CFont italic;
    italic.CreateFont(-11, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    EXPECT_EQ(textExtent(italic, u"Bolt assembly:"), textExtent(dialog, u"Bolt assembly:"));
    Raster upright(80, 20, argbOf(kWhite)), slanted(80, 20, argbOf(kWhite));
    for (auto [raster, font] : {std::pair{&upright, &dialog}, std::pair{&slanted, &italic}}) {
        CDC dc(*raster);
        dc.SelectObject(font);
        dc.TextOut(2, 2, u"llll");
    }
    EXPECT_NE(upright, slanted);

    // A character the dialog face has no glyph for comes from the fallback face, as the home
    // platform links another font in, rather than as the box of a missing glyph; the runs of
    // the two faces follow one another.
    auto drawn = [&](std::u16string_view text) {
        Raster raster(40, 20, argbOf(kWhite));
        CDC dc(raster);
        dc.SelectObject(dialog);
        dc.TextOut(2, 2, text);
        return raster;
    };
    EXPECT_NE(drawn(u"\u0394"), drawn(u"\uE000")) << "a Greek capital delta is no missing glyph";
    EXPECT_EQ(textExtent(dialog, u"a\u0394b").cx,
              textExtent(dialog, u"a").cx + textExtent(dialog, u"\u0394").cx + textExtent(dialog, u"b").cx);
}

TEST(Text, DrawTextLaysOutAndMeasures) {
    Raster r(200, 100, argbOf(kWhite));
    CDC dc(r);
    const int lineHeight = fontMetrics(dc.GetCurrentFont()).tmHeight;

    RECT calc{0, 0, 60, 0};
    const int h = dc.DrawText(u"one two three four five six", &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(h, lineHeight);  // wrapped
    EXPECT_EQ(h % lineHeight, 0);
    EXPECT_LE(calc.right, 60);
    EXPECT_EQ(calc.bottom, h);
    EXPECT_EQ(r.colorAt(0, 5), kWhite);  // measuring draws nothing

    RECT one{0, 0, 200, 0};
    EXPECT_EQ(dc.DrawText(u"&File", &one, DT_SINGLELINE | DT_CALCRECT), lineHeight);
    RECT plain{0, 0, 200, 0};
    dc.DrawText(u"File", &plain, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(one.right, plain.right);  // the mnemonic mark takes no room

    // An ellipsis keeps the text inside its box; drawing stays inside the clip.
    RECT box{10, 10, 50, 30};
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(u"a long text that does not fit", &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER);
    bool inked = false;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            if (r.colorAt(x, y) == kWhite) continue;
            inked = true;
            EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
        }
    }
    EXPECT_TRUE(inked);
}

TEST(Icons, DrawStateEmbossesTheDisabledPicture) {
    // A dark pixel and a light one on a white ground that is transparent.
    Raster picture(3, 1, argbOf(kWhite));
    picture.setPixel(0, 0, argbOf(kBlue));
    picture.setPixel(1, 0, argbOf(RGB(230, 230, 230)));
    HBITMAP bitmap = createBitmap(picture);
    Raster r(4, 2, argbOf(kGreen));
    CDC dc(r);
    ASSERT_TRUE(dc.DrawState(POINT{0, 0}, SIZE{}, bitmap, DSS_NORMAL, kWhite));
    EXPECT_EQ(r.colorAt(0, 0), kBlue);
    EXPECT_EQ(r.colorAt(2, 0), kGreen);  // transparent
    r.fill(argbOf(kGreen));
    ASSERT_TRUE(dc.DrawState(POINT{0, 0}, SIZE{}, bitmap, DSS_DISABLED, kWhite));
    EXPECT_EQ(r.colorAt(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(r.colorAt(1, 1), GetSysColor(COLOR_3DHILIGHT));  // the highlight, one pixel down and right
    EXPECT_EQ(r.colorAt(1, 0), kGreen);                        // light pixels fall away
    DeleteObject(bitmap);
}

TEST(Icons, DrawIconKeepsTheBackgroundUnderTheMask) {
    Raster picture(2, 1, argbOf(kRed));
    picture.setPixel(1, 0, 0);  // masked out
    HICON icon = createIcon(picture);
    Raster r(2, 1, argbOf(kBlue));
    CDC dc(r);
    ASSERT_TRUE(dc.DrawIcon(0, 0, icon));
    EXPECT_EQ(r.colorAt(0, 0), kRed);
    EXPECT_EQ(r.colorAt(1, 0), kBlue);

    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(bitmapRaster(info.hbmMask)->colorAt(1, 0), kWhite);
    EXPECT_EQ(bitmapRaster(info.hbmMask)->colorAt(0, 0), kBlack);
    HICON again = CreateIconIndirect(&info);
    EXPECT_EQ(*iconRaster(again), picture);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_TRUE(DestroyIcon(again));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(dc.DrawIcon(0, 0, icon));
}

}  // namespace
}  // namespace vrk::win
