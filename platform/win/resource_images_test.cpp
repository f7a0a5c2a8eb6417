// Bitmaps and icons by number come from the resource chain.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/resources.h"

namespace vrk::win {
namespace {

TEST(ResourceImages, BitmapsLoadByNumberFromTheChainAndNotOnceUnregistered) {
    Raster picture(3, 2, 0xFFFF0000u);
    auto bytes = encodeBmp(picture);
    ASSERT_TRUE(bytes.ok());
    const std::string bmp = *bytes;
    ResourceTable table("images");
    // The table stores the pointer and length without copying the bytes, so bmp has to live as
    // long as the table does.
    table.addData(ResourceType::Bitmap, 4711, reinterpret_cast<const unsigned char*>(bmp.data()), bmp.size());
    const HINSTANCE h = registerResources(table);

    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(4711));
    ASSERT_NE(loaded.raster(), nullptr);
    EXPECT_EQ(loaded.raster()->width(), 3);
    // The pixel 0xFFFF0000 comes back as RGB(255, 0, 0), numerically 0x0000FF, because a COLORREF
    // holds red in its lowest byte.
    EXPECT_EQ(loaded.raster()->colorAt(1, 1), RGB(255, 0, 0));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(4712));

    // Done before the table leaves scope, since the registry holds a plain pointer to it.
    unregisterResources(h);
    CBitmap gone;
    EXPECT_FALSE(gone.LoadBitmap(4711));
}

}  // namespace
}  // namespace vrk::win
