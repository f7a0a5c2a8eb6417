// A control's background as its parent answers WM_CTLCOLOR*: a colour fills it, a hollow brush
// leaves what lies below.
#include "platform/win/controls/paint.h"

#include <gtest/gtest.h>

#include "platform/win/controls/control_fixture.h"
#include "platform/win/controls/static.h"
#include "platform/win/gdi/dc.h"

namespace vrk::win::testing {
namespace {

class BrushParent : public RecordingParent {
public:
    HBRUSH answer = HBRUSH_NULL;

protected:
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) override { return answer; }
};

TEST(PaintBackground, AHollowBrushFillsNothing) {
    BrushParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"VorkanTestParent", u"Test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 40), nullptr, 0));
    CStatic label;
    ASSERT_TRUE(label.CreateEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 12), &parent, 1));
    const CRect r(0, 0, 40, 12);
    constexpr std::uint32_t kBelow = 0xFFCC0000u;

    auto backgroundWith = [&](HBRUSH brush) {
        parent.answer = brush;
        Raster raster(40, 12, kBelow);
        CDC dc(raster);
        paint::background(label, dc, WM_CTLCOLORSTATIC, r, RGB(1, 2, 3));
        return raster.pixel(20, 6);
    };
    EXPECT_EQ(backgroundWith(GetStockBrush(NULL_BRUSH)), kBelow);
    EXPECT_NE(backgroundWith(GetStockBrush(WHITE_BRUSH)), kBelow);
    EXPECT_NE(backgroundWith(HBRUSH_NULL), kBelow) << "no answer: the fallback fills";
    parent.DestroyWindow();
    resetWindowSystem();
}

}  // namespace
}  // namespace vrk::win::testing
