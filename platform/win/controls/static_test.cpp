// Labels: clicks reach the parent only with SS_NOTIFY; pictures are kept by handle.
#include "platform/win/controls/static.h"

#include "platform/win/controls/control_fixture.h"
#include "platform/win/controls/person.h"
#include "platform/win/gdi/icon.h"

namespace vrk::win::testing {
namespace {

using StaticTest = ControlTest;

// Both clicks are sent straight to the labels, so the second one stays silent because of its style
// and not because the mouse missed it. The notes are taken once after both, which shows that just
// one was sent. The hit test is then checked by itself.
TEST_F(StaticTest, NotifyStyleDecidesWhetherClicksCount) {
    auto& told = make<CStatic>(u"STATIC", SS_NOTIFY, CRect(0, 0, 60, 12), 8669, u"Nut 1");
    auto& plain = make<CStatic>(u"STATIC", SS_LEFT, CRect(0, 20, 60, 32), 8667, u"Nut 2");
    personClickAt(told, CPoint(5, 5));
    personClickAt(plain, CPoint(5, 5));
    EXPECT_EQ(parent_->take(), (std::vector<Note>{{8669, STN_CLICKED}}));
    EXPECT_NE(told.SendMessage(WM_NCHITTEST), HTTRANSPARENT);
    EXPECT_EQ(plain.SendMessage(WM_NCHITTEST), HTTRANSPARENT);
}

// The first set returns null because no icon was there. Clearing the icon hands the handle back,
// and only then is it destroyed, so the control never holds a dead one.
TEST_F(StaticTest, PicturesByMessageAndByCall) {
    auto& pic = make<CStatic>(u"STATIC", SS_ICON, CRect(0, 0, 32, 32), 1205);
    HICON icon = createIcon(Raster(16, 16, 0xFF0000FFu));
    EXPECT_EQ(pic.SendMessage(STM_SETICON, WPARAM(icon)), LRESULT(HICON_NULL));
    EXPECT_EQ(pic.GetIcon(), icon);
    EXPECT_EQ(pic.SetIcon(HICON_NULL), icon);
    DestroyIcon(icon);
}

}  // namespace
}  // namespace vrk::win::testing
