#pragma once
// Windows bitmap files: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE4, RLE8 and bit
// fields, bottom-up and top-down. A file that is truncated or whose headers lie is refused with
// a message saying why, before any allocation its sizes would ask for.
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"

namespace vrk::win {

struct BmpImage {
    Raster raster;
    int bitsPerPixel = 24;          // as stored in the file
    std::vector<COLORREF> palette;  // the file's colour table (depths up to 8)
};

// Pictures from files are at most this many pixels (64 MB in memory), so that a small file that
// claims a vast size, as a compressed one can, cannot make a vast allocation.
constexpr std::int64_t kMaxFilePixels = std::int64_t(1) << 24;

os::Result<BmpImage> decodeBmp(std::string_view bytes);

struct BmpWriteOptions {
    int bitsPerPixel = 24;  // 1, 4, 8, 24 or 32 (32 keeps alpha)
    // For 1, 4 and 8 bits: the colour table, which must hold every colour of the picture.
    // Empty: the picture's own colours in the order they first occur.
    std::vector<COLORREF> palette;
    bool topDown = false;
};

os::Result<std::string> encodeBmp(const Raster& raster, const BmpWriteOptions& options = {});
os::Status saveBmp(const Raster& raster, const std::string& path, const BmpWriteOptions& options = {});

// The sixteen colours of the classic palette, in their usual order (black, dark red, dark green,
// olive, navy, purple, teal, silver, grey, red, green, yellow, blue, magenta, cyan, white).
const std::vector<COLORREF>& standardPalette16();

namespace detail {
// A device-independent bitmap without its file header, as icon files hold them. `pixelOffset` is
// where the pixels start, counted from the start of `dib`.
// With `iconMask` the height is twice the picture's and a 1-bit mask follows the colours.
constexpr std::size_t kAfterColourTable = std::string_view::npos;
os::Result<BmpImage> decodeDib(std::string_view dib, std::size_t pixelOffset, bool iconMask);
}  // namespace detail

}  // namespace vrk::win
