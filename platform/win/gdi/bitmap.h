#pragma once
// Rasters and bitmaps: the 32-bit picture everything paints into, bitmap handles and their
// table, and the CBitmap wrapper that dialogs hold.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/fs.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/types.h"

namespace vrk::win {

// Pixels are cairo's ARGB32: one native 32-bit word per pixel, 0xAARRGGBB, colour premultiplied
// by alpha. Pictures from files and the window system are opaque (alpha 255); icons carry alpha.
constexpr std::uint32_t argbOf(COLORREF c) {
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
           std::uint32_t(GetBValue(c));
}
// The colour of a pixel without its alpha (transparent pixels are black).
constexpr COLORREF colorOf(std::uint32_t argb) {
    return RGB(BYTE((argb >> 16) & 0xFF), BYTE((argb >> 8) & 0xFF), BYTE(argb & 0xFF));
}
constexpr BYTE alphaOf(std::uint32_t argb) { return BYTE(argb >> 24); }

class Raster {
public:
    // cairo's limit per side, and a bound on memory for pictures from outside (256 MB).
    static constexpr int kMaxSide = 32767;
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    static bool fits(std::int64_t width, std::int64_t height) {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixels;
    }

    Raster() = default;
    // Sizes must fit (see fits()); std::length_error otherwise.
    Raster(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    int stride() const { return width_ * 4; }  // bytes per row, as cairo wants for ARGB32

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the raster: 0 (transparent black); setting there does nothing.
    std::uint32_t pixel(int x, int y) const { return contains(x, y) ? row(y)[x] : 0; }
    void setPixel(int x, int y, std::uint32_t argb) {
        if (contains(x, y)) row(y)[x] = argb;
    }
    COLORREF colorAt(int x, int y) const { return colorOf(pixel(x, y)); }
    void fill(std::uint32_t argb);

    // A monochrome bitmap holds only black and white; blits to and from one map colours through
    // the text and background colours, as masks are made and used on the home platform.
    bool monochrome() const { return monochrome_; }
    void setMonochrome(bool mono) { monochrome_ = mono; }

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    bool monochrome_ = false;
    std::vector<std::uint32_t> pixels_;
};

// Resampled copy at another size (nearest pixel, as StretchBlt's default mode does).
Raster scaled(const Raster& source, int width, int height);

// The bitmap handle table. A handle stays valid until DeleteObject.
HBITMAP createBitmap(Raster raster);
Raster* bitmapRaster(HBITMAP bitmap);  // nullptr for a handle that names no bitmap
std::size_t liveBitmapCount();

// Bitmaps from BMP files, in memory (embedded resources) or on disk. The error names the reason.
os::Result<HBITMAP> loadBitmapData(std::string_view bmpBytes);
os::Result<HBITMAP> loadBitmapFile(const std::string& path);
// A home-platform path ("C:\\lib\\icons\\x.bmp") through the core's path resolver; cx and cy
// other than 0 scale the picture to that size.
os::Result<HBITMAP> loadBitmapHomePath(std::u16string_view path, int cx = 0, int cy = 0);

// Bitmap and icon resources by number: the resource table of the window system installs the
// finder, which searches the current resource chain and gives the resource's file bytes.
enum class ImageKind { Bitmap, Icon };
using ImageResourceFinder = std::function<std::optional<std::string_view>(ImageKind, UINT id)>;
void setImageResourceFinder(ImageResourceFinder finder);
const ImageResourceFinder& imageResourceFinder();
std::optional<std::string_view> findImageResource(ImageKind kind, UINT id);
os::Result<HBITMAP> loadBitmapResource(UINT id);

namespace detail {
// A bitmap selected into a device context cannot be deleted, so the context never paints into
// freed memory.
void markSelected(HBITMAP bitmap, bool selected);
}  // namespace detail

}  // namespace vrk::win

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// The home platform's calls, on the handle table.
// bitsPerPixel 1 makes a monochrome bitmap; `bits` (may be null) are rows padded to 16 bits,
// most significant bit first, 1 white. Other depths take 32-bit BGRA rows or nothing.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
int GetObject(HBITMAP bitmap, int size, BITMAP* out);

class CDC;

class CBitmap : public CGdiObjectT<HBITMAP> {
public:
    // Through the image resource finder; FALSE when no table holds the number or it is no BMP.
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* out) const;
    SIZE GetBitmapDimension() const;

    vrk::win::Raster* raster() const { return vrk::win::bitmapRaster(m_hObject); }
};
