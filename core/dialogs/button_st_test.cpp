// Picture buttons: a bitmap file with its transparent colour, the picture above the caption, and
// the darker face while pressed.
#include <gtest/gtest.h>

#include "core/dialogs/button_st.h"
#include "core/files/home_path.h"
#include "platform/os/fs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/snapshot.h"
#include "platform/win/testing/driver_fixture.h"
#include "testing/temp_dir.h"

namespace {

namespace rc = vrk::win::rc;
using vrk::win::Raster;

// Gives each test a dialog whose one button is taken over by a CButtonST, and a bitmap file on
// disk for it to load.
class PictureButtonTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // SetBitmapFile is given a home-platform path, so the resolver is installed before a test
        // loads the file.
        vrk::files::installHomePathResolver();
        vrk::win::DialogTemplate t;
        t.caption = u"Pictures";
        t.cx = 120;
        t.cy = 60;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        // The template already makes the button a push-like check box, so SetCheck can bring about
        // the pressed look without a call of SetCheckBox.
        t.items = {rc::control(u"", 100, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 5, 5, 50, 40)};
        ASSERT_TRUE(dialog.CreateIndirect(t));
        button.SubclassDlgItem(100, &dialog);
        // A grey ground with a blue square.
        Raster r(32, 32, vrk::win::argbOf(RGB(192, 192, 192)));
        // The square covers pixels 8 to 23 both ways, so (0, 0) lies on the ground and (16, 16) in
        // the square.
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x) r.setPixel(x, y, vrk::win::argbOf(RGB(0, 0, 200)));
        const std::string path = (dir.path() / "Square.bmp").string();
        ASSERT_TRUE(vrk::os::writeFileAtomic(path, *vrk::win::encodeBmp(r)).ok());
        file = vrk::files::toHomePath(path);
    }
    void TearDown() override {
        // The dialog's window goes while the driver fixture is still set up.
        dialog.DestroyWindow();
        DriverFixture::TearDown();
    }

    vrk::testing::TempDir dir{"vorkan-buttons"};
    Vrk_String file;
    CDialog dialog;
    CButtonST button;
};

TEST_F(PictureButtonTest, APictureFileLosesItsTransparentColour) {
    ASSERT_TRUE(button.SetBitmapFile(file, RGB(192, 192, 192)));
    const Raster* icon = vrk::win::iconRaster(button.GetIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 32);
    EXPECT_EQ(vrk::win::alphaOf(icon->pixel(0, 0)), 0);
    EXPECT_EQ(vrk::win::alphaOf(icon->pixel(16, 16)), 255);
    // A file that is not there leaves no picture, also not the one before.
    EXPECT_FALSE(button.SetBitmapFile(file + u"x", RGB(192, 192, 192)));
    EXPECT_FALSE(button.HasIcon());
}

// A picture of 32, a gap of 2 and 28 for the text put the picture's centre 15 above the middle
// when the height allows it, so a sample 12 above the middle falls inside the blue square.
TEST_F(PictureButtonTest, PictureAboveTheCaptionAndADarkerFaceWhilePressed) {
    ASSERT_TRUE(button.SetBitmapFile(file, RGB(192, 192, 192)));
    button.SetWindowText(u"Square");
    button.SetPictureAbove();
    button.SetColorOffset(30);
    const Raster up = vrk::win::paintWindow(button);
    CRect r;
    button.GetClientRect(&r);
    // The picture stands centred in the upper part, the caption below it.
    EXPECT_EQ(up.colorAt(r.Width() / 2, r.Height() / 2 - 12), RGB(0, 0, 200));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Five pixels in is past the edge and left of the centred picture, so this reads the bare
    // face.
    EXPECT_EQ(up.colorAt(5, r.Height() / 2), face);
    // The tick replaces a held mouse button here: OnPaint treats both as down, so the offset of 30
    // applies.
    button.SetCheck(BST_CHECKED);
    const Raster down = vrk::win::paintWindow(button);
    EXPECT_EQ(down.colorAt(5, r.Height() / 2),
              RGB(BYTE(GetRValue(face) - 30), BYTE(GetGValue(face) - 30), BYTE(GetBValue(face) - 30)));
}

}  // namespace
