/*
 * Turns BMP bytes from memory, a file or a resource into rasters held in a process-wide handle
 * table, and builds the bitmap calls of the window API on that table. The loaders all end in
 * loadBitmapData and createBitmap, so callers hold an HBITMAP and reach the pixels through
 * bitmapRaster. Each entry also counts its selections: markSelected changes the count, and
 * DeleteObject refuses while it is above zero. Loading by resource id needs a finder to be set
 * first.
 */
#include "platform/win/gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/handle_table.h"

namespace vrk::win {

namespace detail {
std::uint32_t nextGdiHandle() {
    // The increment comes first, so the first value is 0x10001. Values are not given back; one
    // repeats only after the 32-bit counter wraps.
    static std::uint32_t next = 0x10000;
    return ++next;
}
}  // namespace detail

Raster::Raster(int width, int height, std::uint32_t fill) {
    if (!fits(width, height)) {
        throw std::length_error("raster of " + std::to_string(width) + " by " + std::to_string(height) + " pixels");
    }
    width_ = width;
    height_ = height;
    // Both factors are widened before multiplying, so the pixel count is not computed in int.
    pixels_.assign(std::size_t(width) * std::size_t(height), fill);
}

void Raster::fill(std::uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

// Nearest-neighbour scaling: each target pixel copies one source pixel, with the index rounded
// down. Going from 4 columns to 2 takes columns 0 and 2; from 2 to 4 takes 0, 0, 1, 1. The 64-bit
// product keeps large sizes from overflowing. An empty source gives an all-zero raster of the
// requested size.
Raster scaled(const Raster& source, int width, int height) {
    Raster out(width, height, 0);
    if (source.empty()) return out;
    for (int y = 0; y < height; ++y) {
        const int sy = int(std::int64_t(y) * source.height() / height);
        for (int x = 0; x < width; ++x) {
            out.row(y)[x] = source.row(sy)[std::int64_t(x) * source.width() / width];
        }
    }
    out.setMonochrome(source.monochrome());
    return out;
}

namespace {

struct BitmapObject {
    Raster raster;
    int selections = 0;
};

detail::HandleTable<HBITMAP, BitmapObject>& bitmaps() {
    static auto* table = new detail::HandleTable<HBITMAP, BitmapObject>;  // lives for the process
    return *table;
}

ImageResourceFinder& resourceFinder() {
    static ImageResourceFinder finder;
    return finder;
}

}  // namespace

HBITMAP createBitmap(Raster raster) {
    return bitmaps().add(std::make_unique<BitmapObject>(BitmapObject{std::move(raster), 0}));
}

// The table keeps ownership, so the pointer must not be used after DeleteObject succeeds. An
// unknown handle gives null.
Raster* bitmapRaster(HBITMAP bitmap) {
    BitmapObject* object = bitmaps().find(bitmap);
    return object ? &object->raster : nullptr;
}

std::size_t liveBitmapCount() { return bitmaps().size(); }

bool isLiveObject(HBITMAP bitmap) { return bitmaps().find(bitmap) != nullptr; }

namespace detail {
// Calls must come in pairs: a selection that is never undone keeps DeleteObject refusing the
// bitmap. Unknown handles are ignored.
void markSelected(HBITMAP bitmap, bool selected) {
    if (BitmapObject* object = bitmaps().find(bitmap)) object->selections += selected ? 1 : -1;
}
}  // namespace detail

os::Result<HBITMAP> loadBitmapData(std::string_view bmpBytes) {
    auto image = decodeBmp(bmpBytes);
    if (!image) return image.status();
    return createBitmap(std::move(image.value().raster));
}

os::Result<HBITMAP> loadBitmapFile(const std::string& path) {
    auto bytes = os::readFile(path);
    if (!bytes) return bytes.status();
    auto bitmap = loadBitmapData(*bytes);
    if (!bitmap) return os::Status::failure(path + ": " + bitmap.message());
    return bitmap;
}

// Scales only when both cx and cy are positive; otherwise the bitmap keeps the size it has in the
// file.
os::Result<HBITMAP> loadBitmapHomePath(std::u16string_view path, int cx, int cy) {
    auto linuxPath = os::resolveHomePath(path);
    if (!linuxPath) return linuxPath.status();
    auto bitmap = loadBitmapFile(*linuxPath);
    if (!bitmap || cx <= 0 || cy <= 0) return bitmap;
    Raster* raster = bitmapRaster(*bitmap);
    if (raster->width() != cx || raster->height() != cy) {
        if (!Raster::fits(cx, cy)) {
            // The bitmap is already in the table, so it has to be deleted here or its handle would
            // leak with the failure.
            DeleteObject(*bitmap);
            // The scaled copy is complete before the assignment replaces its source, and the
            // handle stays the same.
            return os::Status::failure(*linuxPath + ": cannot scale to " + std::to_string(cx) + " by " + std::to_string(cy));
        }
        *raster = scaled(*raster, cx, cy);
    }
    return bitmap;
}

void setImageResourceFinder(ImageResourceFinder finder) { resourceFinder() = std::move(finder); }
const ImageResourceFinder& imageResourceFinder() { return resourceFinder(); }

std::optional<std::string_view> findImageResource(ImageKind kind, UINT id) {
    // With no finder set, the answer is the same as for an unknown id, so loadBitmapResource
    // reports a missing resource.
    if (!resourceFinder()) return std::nullopt;
    return resourceFinder()(kind, id);
}

os::Result<HBITMAP> loadBitmapResource(UINT id) {
    auto bytes = findImageResource(ImageKind::Bitmap, id);
    if (!bytes) return os::Status::failure("no bitmap resource " + std::to_string(id));
    auto bitmap = loadBitmapData(*bytes);
    if (!bitmap) return os::Status::failure("bitmap resource " + std::to_string(id) + ": " + bitmap.message());
    return bitmap;
}

}  // namespace vrk::win

using vrk::win::Raster;

// Accepts one plane of 1 or 32 bits per pixel; other formats give a null handle. Null bits leave
// the bitmap opaque black.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || !Raster::fits(width, height) || width == 0 || height == 0) return HBITMAP_NULL;
    Raster raster(width, height, 0xFF000000u);
    if (bitsPerPixel == 1) {
        raster.setMonochrome(true);
        // Source rows are padded to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
        const std::size_t stride = std::size_t((width + 15) / 16 * 2);
        const auto* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height && src; ++y) {
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted
                // right by 5.
                const bool white = (src[std::size_t(y) * stride + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
                raster.row(y)[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
    } else if (bitsPerPixel == 32) {
        if (bits) {
            std::memcpy(raster.data(), bits, std::size_t(width) * std::size_t(height) * 4);
            for (int y = 0; y < height; ++y) {
                // Forces full opacity whatever the caller's top byte holds: 0x00112233 becomes
                // 0xFF112233.
                for (int x = 0; x < width; ++x) raster.row(y)[x] |= 0xFF000000u;
            }
        }
    } else {
        return HBITMAP_NULL;
    }
    return vrk::win::createBitmap(std::move(raster));
}

int GetObject(HBITMAP bitmap, int size, BITMAP* out) {
    const Raster* raster = vrk::win::bitmapRaster(bitmap);
    if (!raster) return 0;
    // A null buffer asks for the size needed. A buffer that is too small gets 0 and is left
    // untouched.
    if (!out) return int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP))) return 0;
    out->bmType = 0;
    out->bmWidth = raster->width();
    out->bmHeight = raster->height();
    out->bmPlanes = 1;
    out->bmBitsPixel = raster->monochrome() ? 1 : 32;
    // Monochrome bitmaps report the packed row size that CreateBitmap reads, not the raster's own
    // stride: 3 pixels wide gives 2 bytes.
    out->bmWidthBytes = raster->monochrome() ? (raster->width() + 15) / 16 * 2 : raster->stride();
    out->bmBits = nullptr;
    return int(sizeof(BITMAP));
}

BOOL DeleteObject(HBITMAP bitmap) {
    auto& table = vrk::win::bitmaps();
    auto* object = table.find(bitmap);
    if (!object || object->selections > 0) return FALSE;
    return table.remove(bitmap) ? TRUE : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
    auto bitmap = vrk::win::loadBitmapResource(resourceId);
    // A failed load passes a null handle to replace; the error text is dropped here.
    return replace(bitmap ? *bitmap : HBITMAP_NULL);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return replace(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    if (!Raster::fits(width, height)) return replace(HBITMAP_NULL);
    // Compatible with a memory context that still holds its default bitmap is monochrome, as
    // on the home platform.
    const bool mono = dc && dc->raster().monochrome();
    Raster raster(width, height, 0xFF000000u);
    raster.setMonochrome(mono);
    return replace(vrk::win::createBitmap(std::move(raster)));
}

int CBitmap::GetBitmap(BITMAP* out) const { return ::GetObject(m_hObject, int(sizeof(BITMAP)), out); }

// Gives the raster's size in pixels, or a zero size when there is no raster.
SIZE CBitmap::GetBitmapDimension() const {
    const Raster* r = raster();
    return r ? SIZE{r->width(), r->height()} : SIZE{};
}
