/*
 * Decodes .ico data, PNG images and bitmaps into ARGB rasters and keeps them in one process-wide
 * table under HICON handles. The loaders all end in createIcon, which moves the finished raster
 * into that table; iconRaster finds it again and DestroyIcon drops it. Transparency lives in the
 * pixels, masked ones being 0, and GetIconInfo and CreateIconIndirect translate between that and a
 * separate mask bitmap. Loaders report failure as a Status with a message, the global functions as
 * FALSE or a null handle.
 */
#include "platform/win/gdi/icon.h"

#include <cairo.h>

#include <cstdlib>

#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/handle_table.h"

namespace vrk::win {
namespace {

using os::Result;
using os::Status;

// The table is made on first use and not freed, so it can still be used by code that runs while
// the program exits.
detail::HandleTable<HICON, Raster>& icons() {
    static auto* table = new detail::HandleTable<HICON, Raster>;
    return *table;
}

// Does no bounds check: the caller must know that at + 1 is inside the data. The cast to BYTE
// keeps a char of 0xFF from widening to 0xFFFFFFFF.
std::uint32_t le16(std::string_view d, std::size_t at) {
    return std::uint32_t(BYTE(d[at])) | (std::uint32_t(BYTE(d[at + 1])) << 8);
}
std::uint32_t le32(std::string_view d, std::size_t at) { return le16(d, at) | (le16(d, at + 2) << 16); }

Status refuse(const std::string& why) { return Status::failure("not a readable icon: " + why); }

// Icon files may hold PNG images (the large sizes); cairo reads them.
Result<Raster> decodePng(std::string_view bytes) {
    struct Reader {
        std::string_view data;
        std::size_t at = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // `at` never passes the end, so the subtraction cannot wrap. A short read is an error,
        // since cairo needs the full length it asks for.
        if (r->data.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->data.data() + r->at, length, out);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    // The PNG header states the size; check it before cairo allocates for it.
    if (bytes.size() < 24) return refuse("truncated PNG image");
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t(BYTE(bytes[at])) << 24) | (std::uint32_t(BYTE(bytes[at + 1])) << 16) |
               (std::uint32_t(BYTE(bytes[at + 2])) << 8) | std::uint32_t(BYTE(bytes[at + 3]));
    };
    // Width and height are big-endian at bytes 16 and 20, so the last byte read is 23, which the
    // length check above covers.
    const std::int64_t statedWidth = be32(16), statedHeight = be32(20);
    if (!Raster::fits(statedWidth, statedHeight) || statedWidth * statedHeight > kMaxFilePixels) {
        return refuse("PNG image too large");
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    // On failure cairo still returns a surface object that carries the error, never a null
    // pointer, so the status is what tells.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return refuse("damaged PNG image");
    }
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Without an alpha channel cairo leaves the top byte of a pixel unused, so the copy below sets
    // it to 255 to make the pixel opaque.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Raster out(w, h, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < w; ++x) out.row(y)[x] = alpha ? row[x] : (row[x] | 0xFF000000u);
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

HICON createIcon(Raster picture) { return icons().add(std::make_unique<Raster>(std::move(picture))); }

// The raster stays owned by the table: the pointer survives the adding of other icons but dangles
// once this one is destroyed.
const Raster* iconRaster(HICON icon) { return icons().find(icon); }

std::size_t liveIconCount() { return icons().size(); }

Result<Raster> decodeIco(std::string_view bytes, int wantWidth, int wantHeight) {
    if (bytes.size() < 6) return refuse("shorter than an icon file header");
    if (le16(bytes, 0) != 0 || (le16(bytes, 2) != 1 && le16(bytes, 2) != 2)) return refuse("no icon file signature");
    const std::size_t count = le16(bytes, 4);
    if (count == 0) return refuse("the file holds no image");
    // This check makes every directory read below stay inside the data. The count is a 16-bit
    // number, so the sum is at most 1048566 and cannot overflow.
    if (6 + 16 * count > bytes.size()) return refuse("truncated inside the image directory");
    // The width is settled first because the height falls back to it: 0 and 0 give 32 by 32, 16
    // and 0 give 16 by 16.
    if (wantWidth <= 0) wantWidth = 32;
    if (wantHeight <= 0) wantHeight = wantWidth;

    // The closest size first, then the deepest colour.
    std::size_t best = 0;
    long bestDistance = -1;
    int bestDepth = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        // The directory has one byte per side, in which 0 means 256.
        const int w = BYTE(bytes[e]) ? BYTE(bytes[e]) : 256, h = BYTE(bytes[e + 1]) ? BYTE(bytes[e + 1]) : 256;
        const int depth = int(le16(bytes, e + 6));
        const long distance = std::labs(long(w - wantWidth)) + std::labs(long(h - wantHeight));
        // For a wanted 24 by 24, images of 16 and 32 both have distance 16, so the deeper one
        // wins; at equal depth the earlier entry stays.
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = i;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    const std::size_t e = 6 + 16 * best;
    // Held in 64 bits so that the sum below cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would come
    // out as 0x10 and pass.
    const std::uint64_t size = le32(bytes, e + 8), offset = le32(bytes, e + 12);
    if (offset + size > bytes.size() || size < 8) return refuse("image " + std::to_string(best) + " lies outside the file");
    const std::string_view image = bytes.substr(std::size_t(offset), std::size_t(size));
    // The image's own first bytes choose the decoder, not its directory entry.
    if (image.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return decodePng(image);
    auto dib = detail::decodeDib(image, detail::kAfterColourTable, true);
    if (!dib) return Status::failure("icon image " + std::to_string(best) + ": " + dib.message());
    return std::move(dib.value().raster);
}

Result<HICON> loadIconData(std::string_view icoBytes, int wantWidth, int wantHeight) {
    auto raster = decodeIco(icoBytes, wantWidth, wantHeight);
    if (!raster) return raster.status();
    return createIcon(std::move(raster.value()));
}

Result<HICON> loadIconFile(const std::string& path, int wantWidth, int wantHeight) {
    auto bytes = os::readFile(path);
    if (!bytes) return bytes.status();
    auto icon = loadIconData(*bytes, wantWidth, wantHeight);
    if (!icon) return Status::failure(path + ": " + icon.message());
    return icon;
}

namespace {
// Clears every pixel of the colour, wherever it lies, not just those connected to an edge.
Raster masked(Raster picture, COLORREF transparent) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (colorOf(picture.row(y)[x]) == transparent) picture.row(y)[x] = 0;
        }
    }
    return picture;
}
}  // namespace

Result<HICON> loadIconFromBmp(std::string_view bmpBytes, COLORREF transparent) {
    auto image = decodeBmp(bmpBytes);
    if (!image) return image.status();
    return createIcon(masked(std::move(image.value().raster), transparent));
}

// An icon resource that exists but cannot be decoded is an error; the bitmap is tried only when
// there is no such icon. The wanted size has no effect on a bitmap.
Result<HICON> loadIconResource(UINT id, int wantWidth, int wantHeight) {
    if (auto ico = findImageResource(ImageKind::Icon, id)) {
        auto icon = loadIconData(*ico, wantWidth, wantHeight);
        if (!icon) return Status::failure("icon resource " + std::to_string(id) + ": " + icon.message());
        return icon;
    }
    if (auto bmp = findImageResource(ImageKind::Bitmap, id)) {
        auto image = decodeBmp(*bmp);
        if (!image) return Status::failure("bitmap resource " + std::to_string(id) + ": " + image.message());
        Raster& r = image.value().raster;
        // The key must be read before the raster is moved away on the next line.
        const COLORREF key = r.colorAt(0, 0);
        return createIcon(masked(std::move(r), key));
    }
    return Status::failure("no icon resource " + std::to_string(id));
}

}  // namespace vrk::win

using vrk::win::Raster;

BOOL DestroyIcon(HICON icon) { return vrk::win::icons().remove(icon) ? TRUE : FALSE; }

BOOL GetIconInfo(HICON icon, ICONINFO* out) {
    const Raster* picture = vrk::win::iconRaster(icon);
    if (!picture || !out) return FALSE;
    // Both bitmaps start opaque black. A pixel of alpha 0 turns white in the mask and stays black
    // in the colour picture; any other pixel is copied with its alpha raised to 255.
    Raster mask(picture->width(), picture->height(), 0xFF000000u);
    mask.setMonochrome(true);
    Raster color(picture->width(), picture->height(), 0xFF000000u);
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const std::uint32_t px = picture->row(y)[x];
            if (vrk::win::alphaOf(px) == 0) mask.row(y)[x] = 0xFFFFFFFFu;
            else color.row(y)[x] = px | 0xFF000000u;
        }
    }
    *out = ICONINFO{};
    out->xHotspot = DWORD(picture->width() / 2);
    out->yHotspot = DWORD(picture->height() / 2);
    out->hbmMask = vrk::win::createBitmap(std::move(mask));
    out->hbmColor = vrk::win::createBitmap(std::move(color));
    return TRUE;
}

// Works on a copy, so the caller's bitmaps stay the caller's. The colour bitmap is required, the
// mask optional; the hotspot and fIcon are not read.
HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return HICON_NULL;
    const Raster* color = vrk::win::bitmapRaster(info->hbmColor);
    const Raster* mask = vrk::win::bitmapRaster(info->hbmMask);
    if (!color) return HICON_NULL;
    Raster picture = *color;
    picture.setMonochrome(false);
    if (mask) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // The alpha byte is ignored, so opaque black (0xFF000000) counts as unmasked.
                // Pixels beyond a smaller mask keep their colour.
                if (mask->contains(x, y) && (mask->row(y)[x] & 0x00FFFFFFu)) picture.row(y)[x] = 0;
            }
        }
    }
    return vrk::win::createIcon(std::move(picture));
}

// The copy has its own pixels and handle, so each icon must be destroyed separately.
HICON CopyIcon(HICON icon) {
    const Raster* picture = vrk::win::iconRaster(icon);
    return picture ? vrk::win::createIcon(*picture) : HICON_NULL;
}
