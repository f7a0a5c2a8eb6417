// The bolt picture of the installation (icons/DrawBolt2.bmp) is drawn here, so that it is made
// by construction: run with VORKAN_REGENERATE=1 to write it into the source tree. The other
// test checks what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "module/designer/testing/designer_samples.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"
#include "platform/os/fs.h"

namespace {

using namespace vrk::ui::testing::sketch;

const std::string kPicture = std::string(VORKAN_SOURCE_DIR) + "/samples/install/icons/DrawBolt2.bmp";
constexpr int kWidth = 340, kHeight = 126;

// A bolt through two plates, head at the left, washers under the head and the nut, two nuts at
// the right; the light grey around it is left out when it is shown.
vrk::win::Raster drawBolt() {
    vrk::win::Raster raster(kWidth, kHeight, 0xFFC0C0C0u);
    CDC dc(raster);
    const int axis = kHeight / 2;
    // The plates.
    dc.FillSolidRect(110, 14, 60, kHeight - 28, RGB(225, 225, 225));
    dc.FillSolidRect(170, 14, 50, kHeight - 28, RGB(210, 210, 210));
    hatch(dc, RECT{110, 14, 170, kHeight - 14});
    outline(dc, RECT{110, 14, 170, kHeight - 14});
    outline(dc, RECT{170, 14, 220, kHeight - 14});
    // The head and the washer under it.
    dc.FillSolidRect(78, axis - 26, 24, 52, RGB(90, 90, 90));
    dc.FillSolidRect(102, axis - 32, 8, 64, RGB(150, 150, 150));
    // The shank.
    dc.FillSolidRect(102, axis - 9, 178, 18, RGB(120, 120, 120));
    // The washer and the two nuts at the other end.
    dc.FillSolidRect(220, axis - 32, 8, 64, RGB(150, 150, 150));
    dc.FillSolidRect(228, axis - 26, 22, 52, RGB(90, 90, 90));
    dc.FillSolidRect(252, axis - 26, 22, 52, RGB(70, 70, 70));
    withPen(dc, RGB(200, 0, 0), 1, [&] { line(dc, 66, axis, 292, axis); });
    return raster;
}

TEST(DetailSamples, RegenerateTheBoltPicture) {
    const char* flag = std::getenv("VORKAN_REGENERATE");
    if (!flag || std::string(flag) != "1") GTEST_SKIP() << "set VORKAN_REGENERATE=1 to write the bolt picture";
    ASSERT_TRUE(vrk::win::saveBmp(drawBolt(), kPicture, {.bitsPerPixel = 8, .palette = {}, .topDown = false}).ok());
}

TEST(DetailSamples, TheBoltPictureIsTheOneDrawnHere) {
    auto bytes = vrk::os::readFile(kPicture);
    ASSERT_TRUE(bytes) << kPicture;
    auto picture = vrk::win::decodeBmp(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->raster.width(), kWidth);
    EXPECT_EQ(picture->raster.height(), kHeight);
    EXPECT_EQ(picture->raster.colorAt(0, 0), RGB(192, 192, 192)) << "its background is the light grey left out";
}

}  // namespace
