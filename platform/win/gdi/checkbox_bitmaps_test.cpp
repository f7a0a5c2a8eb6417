// The module's two check-box pictures (bitmaps 8134, ticked, and 8136, empty) are drawn here and
// kept as 16-colour files under module/resources/bitmaps. The test fails when a file differs from
// what is drawn; VORKAN_REGENERATE=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/fs.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"

namespace vrk::win {
namespace {

// The classic box in the sixteen colours: a sunken double edge around a white field.
Raster checkBox(bool ticked) {
    Raster r(13, 13);
    CDC dc(r);
    dc.Draw3dRect(RECT{0, 0, 13, 13}, RGB(128, 128, 128), RGB(255, 255, 255));
    dc.Draw3dRect(RECT{1, 1, 12, 12}, RGB(0, 0, 0), RGB(192, 192, 192));
    dc.FillSolidRect(RECT{2, 2, 11, 11}, RGB(255, 255, 255));
    if (ticked) drawCheckMark(dc, 3, 3, RGB(0, 0, 0));
    return r;
}

TEST(CheckBoxBitmaps, FilesMatchTheDrawing) {
    const std::string dir = std::string(VORKAN_SOURCE_DIR) + "/module/resources/bitmaps/";
    const bool regenerate = std::getenv("VORKAN_REGENERATE") != nullptr;
    struct Picture {
        const char* file;
        bool ticked;
    };
    for (Picture p : {Picture{"8134.bmp", true}, Picture{"8136.bmp", false}}) {
        SCOPED_TRACE(p.file);
        BmpWriteOptions options;
        options.bitsPerPixel = 4;
        options.palette = standardPalette16();
        auto drawn = encodeBmp(checkBox(p.ticked), options);
        ASSERT_TRUE(drawn) << drawn.message();
        if (regenerate) {
            ASSERT_TRUE(os::createDirectories(dir));
            ASSERT_TRUE(os::writeFileAtomic(dir + p.file, *drawn));
        }
        auto stored = os::readFile(dir + p.file);
        ASSERT_TRUE(stored) << stored.message();
        EXPECT_EQ(*stored, *drawn);
        auto image = decodeBmp(*stored);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bitsPerPixel, 4);
        EXPECT_EQ(image->raster.width(), 13);
        EXPECT_EQ(image->raster.height(), 13);
        // The ticked one has black in its field, the empty one none.
        EXPECT_EQ(image->raster.colorAt(3, 5) == RGB(0, 0, 0), p.ticked);
    }
}

}  // namespace
}  // namespace vrk::win
