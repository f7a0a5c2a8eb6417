// A control's background as its parent answers WM_CTLCOLOR*: a colour fills it, a hollow brush
// leaves what lies below; a group box leaves its frame line out under its caption.
#include "platform/win/controls/paint.h"

#include <gtest/gtest.h>

#include "platform/win/controls/control_fixture.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/static.h"
#include "platform/win/gdi/dc.h"

namespace vrk::win::testing {
namespace {

// Answers each colour request with the brush a test puts in `answer`, and leaves the text and
// background colours of the context alone.
class BrushParent : public RecordingParent {
public:
    HBRUSH answer = HBRUSH_NULL;

protected:
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) override { return answer; }
};

// Calls `paint::background` directly, without a paint message, so the label draws no text or
// border that could hide the result.
TEST(PaintBackground, AHollowBrushFillsNothing) {
    BrushParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"VorkanTestParent", u"Test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 40), nullptr, 0));
    CStatic label;
    ASSERT_TRUE(label.CreateEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 12), &parent, 1));
    const CRect r(0, 0, 40, 12);
    constexpr std::uint32_t kBelow = 0xFFCC0000u;

    // Each call starts from a fresh raster filled with `kBelow` and reads one pixel from the
    // middle of the 40 by 12 area. If it is still `kBelow`, nothing was filled.
    auto backgroundWith = [&](HBRUSH brush) {
        parent.answer = brush;
        Raster raster(40, 12, kBelow);
        CDC dc(raster);
        // The fallback colour differs from `kBelow`, so a fill with it cannot be mistaken for an
        // untouched raster.
        paint::background(label, dc, WM_CTLCOLORSTATIC, r, RGB(1, 2, 3));
        return raster.pixel(20, 6);
    };
    EXPECT_EQ(backgroundWith(GetStockBrush(NULL_BRUSH)), kBelow);
    EXPECT_NE(backgroundWith(GetStockBrush(WHITE_BRUSH)), kBelow);
    EXPECT_NE(backgroundWith(HBRUSH_NULL), kBelow) << "no answer: the fallback fills";
    // The window is destroyed while `parent` and `label` are both still in scope, and the window
    // system is reset after that, so the next test starts without leftovers.
    parent.DestroyWindow();
    resetWindowSystem();
}

// The caption has to keep the line out even when a hollow brush means nothing is filled behind it,
// so the gap cannot come from painting over a finished line.
TEST(PaintBackground, AGroupBoxCaptionInterruptsTheFrameLineWhateverTheBrush) {
    BrushParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"VorkanTestParent", u"Test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 80), nullptr, 0));
    CButton frame;
    ASSERT_TRUE(frame.CreateEx(0, u"BUTTON", u"Elevation", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(0, 0, 160, 60),
                               &parent, 1));
    constexpr std::uint32_t kBelow = 0xFFCC0000u;
    // The frame's top line is expected at half the text height, level with the middle of the
    // caption. Height and width are both measured in the default font.
    const int lineY = fontMetrics(HFONT_NULL).tmHeight / 2;
    const int captionWidth = textExtent(HFONT_NULL, u"Elevation").cx;
    for (HBRUSH brush : {GetStockBrush(NULL_BRUSH), HBRUSH_NULL}) {
        parent.answer = brush;
        Raster raster(160, 60, kBelow);
        CDC dc(raster);
        // The context travels in WPARAM, so the control paints into the raster.
        frame.SendMessage(WM_PAINT, WPARAM(&dc));
        // The sample must lie right of the caption and inside the raster of 160. At 100 plus half
        // the caption width it does so for captions under 120 pixels wide.
        const std::uint32_t line = raster.pixel(100 + captionWidth / 2, lineY);
        EXPECT_NE(line, kBelow) << "the frame line runs on right of the caption";
        // Counts the pixels across the caption that have the colour just sampled from the line, so
        // the check needs no fixed frame colour.
        int struck = 0;
        for (int x = 8; x < 12 + captionWidth; ++x)
            struck += raster.pixel(x, lineY) == line;
        EXPECT_EQ(struck, 0) << "the frame line runs through the caption";
        // The pixel at (9, 1) is in the caption's strip but near its top, above the line, so it
        // shows what the caption stands on.
        if (brush == HBRUSH_NULL)
            EXPECT_EQ(raster.pixel(9, 1), argbOf(GetSysColor(COLOR_BTNFACE))) << "the caption stands on the face colour";
        else
            EXPECT_EQ(raster.pixel(9, 1), kBelow) << "a hollow brush leaves what lies below";
    }
    frame.DestroyWindow();
    parent.DestroyWindow();
    resetWindowSystem();
}

}  // namespace
}  // namespace vrk::win::testing
