/*
 * Turns bitmap file bytes into a Raster and a Raster back into file bytes. Decoding goes from the
 * 14-byte file header to the bitmap header, then the colour table, then one of two pixel decoders:
 * one for compressed runs, one for plain rows. Sizes and offsets are checked against the input
 * before a raster is allocated, and the row decoder depends on that because it indexes without
 * checks of its own. Encoding first maps the pixels to colour table entries for depths up to 8,
 * since the table's length decides where the pixels start, and then writes headers and rows.
 * Failures come back as a status with a reason.
 */
#include "platform/win/gdi/bmp.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <unordered_map>

namespace vrk::win {
namespace {

using os::Result;
using os::Status;

// Values of the header's compression field. The last two mean that channel masks, three or four of
// them, describe the pixels.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

// Does not check bounds: the caller must know that two bytes exist at `at`. The BYTE casts keep
// bytes of 0x80 and above from being sign-extended into the upper bits.
std::uint32_t le16(std::string_view d, std::size_t at) {
    return std::uint32_t(BYTE(d[at])) | (std::uint32_t(BYTE(d[at + 1])) << 8);
}
std::uint32_t le32(std::string_view d, std::size_t at) {
    return le16(d, at) | (le16(d, at + 2) << 16);
}

Status refuse(const std::string& why) { return Status::failure("not a readable bitmap: " + why); }

// Rounds to the nearest step: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100. The early
// return for alpha 255 is only a shortcut, as the formula would give the channels back unchanged.
std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// A file may store fewer colours than its depth can index, so an index past the table is possible;
// it becomes opaque black instead of a read outside the vector.
std::uint32_t paletteEntry(const std::vector<COLORREF>& palette, std::uint32_t index) {
    return index < palette.size() ? argbOf(palette[index]) : 0xFF000000u;
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;
    // The channel's lowest set bit gives the shift, and the mask moved down by it gives the
    // largest value. Mask 0x03E0 has shift 5 and max 31. An absent mask leaves max at 0, which the
    // call operator tests before dividing.
    explicit Field(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    std::uint32_t operator()(std::uint32_t v) const {
        if (max == 0) return 0;
        // Scales with rounding: 16 of 31 becomes (16 * 255 + 15) / 31 = 132. The product is 64
        // bits wide because a mask may cover the whole word. The masked value cannot exceed max,
        // so the result stays within 255 even for a mask with gaps.
        return std::uint32_t((std::uint64_t((v & mask) >> shift) * 255 + max / 2) / max);
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // of the picture, always positive
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t sizeImage = 0;
    // 0 stands for the full table of the depth, for example 16 entries at 4 bits.
    std::uint64_t colorsUsed = 0;
    std::size_t headerSize = 0;
    // Three bytes after the old 12-byte header, four after the others.
    std::size_t paletteEntrySize = 4;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool hasMasks = false;
    std::size_t afterHeader = 0;  // where the colour table starts
};

// Reads and checks the header in an order that matters: its size before its fields, the dimensions
// before they are multiplied or narrowed, and the depth before it is used as a shift. On success
// the sides fit an int, the depth is one the decoders know, and the compression suits it.
Result<Header> readHeader(std::string_view dib, bool iconMask) {
    Header h;
    if (dib.size() < 4) return refuse("the bitmap header is missing");
    h.headerSize = le32(dib, 0);
    // Makes the fixed-offset reads below valid: the accepted sizes are 12 or at least 40, and the
    // furthest field read for the latter ends at byte 36.
    if (h.headerSize > dib.size()) return refuse("truncated inside the bitmap header");
    std::int64_t rawHeight = 0;
    if (h.headerSize == 12) {
        // The 12-byte header has unsigned 16-bit sides and no compression field, so such a picture
        // is bottom-up and plain.
        h.width = le16(dib, 4);
        rawHeight = le16(dib, 6);
        h.bpp = int(le16(dib, 10));
        h.paletteEntrySize = 3;
    } else if (h.headerSize == 40 || h.headerSize == 52 || h.headerSize == 56 || h.headerSize == 108 ||
               h.headerSize == 124) {
        // The cast to a signed type matters: a negative height marks a top-down picture, and a
        // negative width must reach the check that refuses it.
        h.width = std::int32_t(le32(dib, 4));
        rawHeight = std::int32_t(le32(dib, 8));
        h.bpp = int(le16(dib, 14));
        h.compression = le32(dib, 16);
        h.sizeImage = le32(dib, 20);
        h.colorsUsed = le32(dib, 32);
    } else {
        return refuse("unknown bitmap header size " + std::to_string(h.headerSize));
    }
    h.afterHeader = h.headerSize;
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
        std::size_t count = h.compression == kBiAlphaBitfields ? 4 : 3;
        std::size_t at = 40;
        // With a 40-byte header the masks push the colour table back, to 52 for three masks or 56
        // for four. Longer headers hold the masks inside themselves, also at byte 40, and their
        // size tells whether there is a fourth.
        if (h.headerSize == 40) h.afterHeader = 40 + 4 * count;  // the masks follow the header
        else count = h.headerSize >= 56 ? 4 : 3;
        // The earlier size check covers only the header, and after a 40-byte one the masks lie
        // beyond it.
        if (at + 4 * count > dib.size()) return refuse("truncated inside the colour masks");
        for (std::size_t i = 0; i < count; ++i) h.masks[i] = le32(dib, at + 4 * i);
        h.hasMasks = true;
    } else if (h.headerSize >= 56 && h.bpp == 32 && h.compression == kBiRgb) {
        // Version 4 and 5 headers name an alpha mask even for plain 32-bit pixels.
        h.masks[3] = le32(dib, 52);
    }

    if (h.width <= 0) return refuse("width " + std::to_string(h.width) + " is not positive");
    if (rawHeight == 0) return refuse("height is 0");
    h.topDown = rawHeight < 0;
    // The 64-bit type lets the most negative 32-bit height be negated without overflow; it becomes
    // 2147483648 and is refused below as too large.
    h.height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (iconMask) {
        // An icon's height counts the colour rows and the mask rows together, so 64 means a
        // picture 32 high.
        h.height /= 2;
        if (h.height == 0) return refuse("icon height is 0");
    }
    // From here on the sides can be narrowed to int without loss. The pixel limit also bounds
    // compressed pictures, whose few bytes say nothing about the raster they ask for.
    if (!Raster::fits(h.width, h.height) || h.width * h.height > kMaxFilePixels) {
        return refuse(std::to_string(h.width) + " by " + std::to_string(h.height) +
                      " pixels is larger than a picture may be");
    }
    switch (h.bpp) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return refuse(std::to_string(h.bpp) + " bits per pixel");
    }
    // Run-length coding is tied to its own depth, and masks make sense only for 16 and 32 bits.
    bool ok = (h.compression == kBiRgb) || (h.compression == kBiRle8 && h.bpp == 8) ||
              (h.compression == kBiRle4 && h.bpp == 4) ||
              ((h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) &&
               (h.bpp == 16 || h.bpp == 32));
    if (!ok) {
        return refuse("compression " + std::to_string(h.compression) + " with " + std::to_string(h.bpp) +
                      " bits per pixel");
    }
    if ((h.compression == kBiRle8 || h.compression == kBiRle4) && h.topDown) {
        return refuse("a compressed bitmap cannot be top-down");
    }
    // Keeps the table to at most 256 entries. Above 8 bits the count is ignored, as decodeDib
    // reads no table there.
    if (h.bpp <= 8 && h.colorsUsed > (1u << h.bpp)) {
        return refuse("colour table of " + std::to_string(h.colorsUsed) + " entries for " +
                      std::to_string(h.bpp) + " bits per pixel");
    }
    return h;
}

// Stores a decoded row of the file into its raster row.
std::uint32_t* rasterRow(Raster& r, const Header& h, std::int64_t fileRow) {
    // In a bottom-up picture 3 high, file row 0 lands in raster row 2. The file row must be below
    // the height, since Raster::row does not check it.
    return r.row(int(h.topDown ? fileRow : h.height - 1 - fileRow));
}

// Requires that `pixels` holds the stride times the height in bytes. decodeDib checks this with
// the same stride formula, so the two must change together.
void decodeRows(std::string_view pixels, const Header& h, const std::vector<COLORREF>& palette,
                Raster& out) {
    // Rows are padded to 4 bytes: 13 pixels at 4 bits are 52 bits, which take two 32-bit words, or
    // 8 bytes.
    const std::size_t stride = std::size_t(((h.width * h.bpp + 31) / 32) * 4);
    const int w = int(h.width);
    std::uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
    // Without masks in the file, 16-bit pixels are five bits per channel with the top bit unused.
    if (!h.hasMasks && h.bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (!h.hasMasks && h.bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    // Plain 32-bit files often leave the fourth byte 0; then it is no alpha.
    if (h.bpp == 32 && !h.hasMasks && masks[3] == 0) {
        // Stops at the first fourth byte that is not 0. One such byte makes the whole picture
        // carry alpha, so its pixels with 0 there become transparent.
        for (std::int64_t y = 0; y < h.height && masks[3] == 0; ++y) {
            const auto* p = pixels.data() + std::size_t(y) * stride;
            for (int x = 0; x < w; ++x) {
                if (p[4 * x + 3] != 0) {
                    masks[3] = 0xFF000000u;
                    break;
                }
            }
        }
    }
    const Field red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    // One loop per depth: a layout's picture is decoded each time a page is built.
    for (std::int64_t y = 0; y < h.height; ++y) {
        const std::string_view src = pixels.substr(std::size_t(y) * stride, stride);
        const auto* b = reinterpret_cast<const unsigned char*>(src.data());
        std::uint32_t* dst = rasterRow(out, h, y);
        switch (h.bpp) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
                for (int x = 0; x < w; ++x) dst[x] = paletteEntry(palette, (b[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                for (int x = 0; x < w; ++x) dst[x] = paletteEntry(palette, (b[x / 2] >> (x % 2 ? 0 : 4)) & 15);
                break;
            case 8:
                for (int x = 0; x < w; ++x) dst[x] = paletteEntry(palette, b[x]);
                break;
            case 24:
                for (int x = 0; x < w; ++x, b += 3)
                    dst[x] = 0xFF000000u | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[1]) << 8) | b[0];
                break;
            case 16:
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = le16(src, 2 * std::size_t(x));
                    // Without an alpha mask the pixel must be given 255 here, because a Field with
                    // no mask yields 0 and would make it transparent.
                    dst[x] = premultiplied(red(v), green(v), blue(v), masks[3] ? alpha(v) : 255);
                }
                break;
            default:
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = le32(src, 4 * std::size_t(x));
                    dst[x] = premultiplied(red(v), green(v), blue(v), masks[3] ? alpha(v) : 255);
                }
        }
    }
}

// Walks the byte pairs with a cursor that counts lines from the bottom. A first byte above 0 is a
// run; 0 introduces an end of line, an end of bitmap, a move or a stretch of literal pixels.
// Filling the last line ends the decoding too, even without an end mark.
Status decodeRle(std::string_view data, const Header& h, const std::vector<COLORREF>& palette,
                 Raster& out) {
    const bool rle8 = h.compression == kBiRle8;
    const int w = int(h.width), height = int(h.height);
    // Pixels that the runs skip keep the first colour of the table.
    out.fill(paletteEntry(palette, 0));
    // Drops pixels beyond the right or top edge, so runs may be longer than the line without
    // writing outside the raster.
    auto put = [&](int x, int y, std::uint32_t index) {
        if (x < w && y < height) rasterRow(out, h, y)[x] = paletteEntry(palette, index);
    };
    std::size_t i = 0;
    int x = 0, y = 0;
    auto truncated = [] { return refuse("compressed pixels end before the end-of-bitmap mark"); };
    while (y < height) {
        if (i + 2 > data.size()) return truncated();
        const int count = BYTE(data[i]);
        const BYTE value = BYTE(data[i + 1]);
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                // At 4 bits the value byte holds two colours used in turn, high half first: a
                // count of 5 with 0x12 gives 1 2 1 2 1.
                put(x + k, y, rle8 ? value : (k % 2 ? value & 15 : value >> 4));
            }
            // Holding x at the width keeps it from growing without limit when runs follow one
            // another with no end of line.
            x = std::min(x + count, w);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 2 > data.size()) return truncated();
            x = std::min(x + BYTE(data[i]), w);
            // May go past the top; the loop condition then ends the decoding before another pair
            // is read.
            y += BYTE(data[i + 1]);
            i += 2;
        } else {
            // Literal pixels are padded to an even number of bytes: three at 8 bits take 3 bytes
            // and a pad, while three at 4 bits take 2 bytes and no pad. The pad must be present in
            // the data as well.
            const std::size_t bytes = rle8 ? value : (value + 1u) / 2;
            const std::size_t padded = (bytes + 1) & ~std::size_t(1);
            if (i + padded > data.size()) return truncated();
            for (int k = 0; k < value; ++k) {
                const BYTE b = BYTE(data[i + (rle8 ? std::size_t(k) : std::size_t(k / 2))]);
                put(x + k, y, rle8 ? b : (k % 2 ? b & 15 : b >> 4));
            }
            x = std::min(x + value, w);
            i += padded;
        }
    }
    return {};
}

}  // namespace

namespace detail {

// Shared by bitmap files and icons. The pixels start at `pixelOffset`, or right behind the colour
// table when it is kAfterColourTable.
Result<BmpImage> decodeDib(std::string_view dib, std::size_t pixelOffset, bool iconMask) {
    auto header = readHeader(dib, iconMask);
    if (!header) return header.status();
    const Header& h = *header;

    BmpImage image;
    image.bitsPerPixel = h.bpp;
    std::uint64_t paletteCount = h.bpp <= 8 ? (h.colorsUsed ? h.colorsUsed : (1u << h.bpp)) : 0;
    const std::uint64_t paletteBytes = paletteCount * h.paletteEntrySize;
    // Checked before the loop, which indexes the entries without further tests.
    if (h.afterHeader + paletteBytes > dib.size()) return refuse("truncated inside the colour table");
    for (std::uint64_t k = 0; k < paletteCount; ++k) {
        const std::size_t at = h.afterHeader + std::size_t(k) * h.paletteEntrySize;
        // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
        image.palette.push_back(RGB(BYTE(dib[at + 2]), BYTE(dib[at + 1]), BYTE(dib[at])));
    }
    std::size_t start = h.afterHeader + std::size_t(paletteBytes);
    if (pixelOffset != kAfterColourTable) {
        // A gap between the table and the pixels is accepted, an overlap is not.
        if (pixelOffset < start) {
            return refuse("the pixels are said to start at " + std::to_string(pixelOffset) +
                          ", inside the headers");
        }
        start = pixelOffset;
    }
    // substr throws when its start is past the end, so this has to be ruled out first.
    if (start > dib.size()) return refuse("truncated before the pixels");
    std::string_view pixels = dib.substr(start);

    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
        // A stated size cuts off what follows the runs; 0 means not stated, and the decoder may
        // then use the rest of the data.
        if (h.sizeImage != 0) {
            if (h.sizeImage > pixels.size()) return refuse("truncated inside the compressed pixels");
            pixels = pixels.substr(0, h.sizeImage);
        }
        image.raster = Raster(int(h.width), int(h.height));
        if (auto s = decodeRle(pixels, h, image.palette, image.raster); !s) return s;
        return image;
    }
    const std::uint64_t stride = std::uint64_t(((h.width * h.bpp + 31) / 32) * 4);
    const std::uint64_t need = stride * std::uint64_t(h.height);
    // Comes before the raster is made, so that a short file with large sides costs no allocation.
    if (need > pixels.size()) return refuse("truncated inside the pixels");
    image.raster = Raster(int(h.width), int(h.height));
    decodeRows(pixels, h, image.palette, image.raster);
    if (iconMask) {
        // The mask has one bit per pixel with rows padded to 4 bytes: a width of 48 gives 8 bytes
        // per row.
        const std::uint64_t maskStride = std::uint64_t(((h.width + 31) / 32) * 4);
        const bool hasAlpha = h.bpp == 32;
        if (need + maskStride * std::uint64_t(h.height) > pixels.size()) {
            // 32-bit icons carry their mask in the alpha; a missing AND mask is no loss there.
            if (!hasAlpha) return refuse("truncated inside the icon mask");
        } else {
            // Looks for alpha before the mask clears pixels. One pixel that is not opaque means
            // the picture's own alpha decides and the mask is left unused; otherwise the mask
            // decides.
            bool anyAlpha = false;
            for (int y = 0; y < image.raster.height() && !anyAlpha; ++y) {
                for (int x = 0; x < image.raster.width(); ++x) anyAlpha |= alphaOf(image.raster.row(y)[x]) != 255;
            }
            const std::string_view mask = pixels.substr(std::size_t(need));
            for (std::int64_t y = 0; y < h.height; ++y) {
                // Mask rows run in the same direction as the colour rows, hence the same row
                // mapping.
                std::uint32_t* dst = rasterRow(image.raster, h, y);
                for (int x = 0; x < int(h.width); ++x) {
                    const bool transparent = (BYTE(mask[std::size_t(y * std::int64_t(maskStride)) + std::size_t(x / 8)]) >> (7 - x % 8)) & 1;
                    if (transparent && !anyAlpha) dst[x] = 0;
                }
            }
        }
    }
    return image;
}

}  // namespace detail

// The offset in the file header counts from the start of the file, while decodeDib counts from
// behind those 14 bytes, so 54 becomes 40. An offset under 14 is refused first because the
// unsigned subtraction would wrap. The file size field is not consulted.
Result<BmpImage> decodeBmp(std::string_view bytes) {
    if (bytes.size() < 14) return refuse("shorter than a bitmap file header");
    if (bytes[0] != 'B' || bytes[1] != 'M') return refuse("no \"BM\" signature");
    const std::uint32_t offset = le32(bytes, 10);
    if (offset < 14) return refuse("the pixels are said to start at " + std::to_string(offset) + ", inside the headers");
    if (offset > bytes.size()) return refuse("truncated before the pixels");
    return detail::decodeDib(bytes.substr(14), offset - 14, false);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<COLORREF>& standardPalette16() {
    static const std::vector<COLORREF> palette = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    return palette;
}

namespace {

void put16(std::string& out, std::uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Undoes the premultiplication for files, which keep straight colours.
void straight(std::uint32_t px, BYTE& r, BYTE& g, BYTE& b, BYTE& a) {
    a = alphaOf(px);
    // Alpha 0 is tested first because it is the divisor. The limit of 255 catches a channel larger
    // than its alpha. Channel 64 at alpha 128 becomes (16320 + 64) / 128 = 128, which decoding
    // turns back into 64.
    auto un = [a](std::uint32_t c) { return BYTE(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
    r = a == 255 ? BYTE(px >> 16) : un((px >> 16) & 0xFF);
    g = a == 255 ? BYTE(px >> 8) : un((px >> 8) & 0xFF);
    b = a == 255 ? BYTE(px) : un(px & 0xFF);
}

std::string hexColor(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

}  // namespace

// For depths up to 8 the picture is scanned in full before output starts, so a colour that has no
// place is reported without a partial file. Depth 16 can be read but not written.
Result<std::string> encodeBmp(const Raster& raster, const BmpWriteOptions& options) {
    const int bpp = options.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        return Status::failure("cannot write a bitmap of " + std::to_string(bpp) + " bits per pixel");
    }
    if (raster.empty()) return Status::failure("cannot write an empty bitmap");
    const int w = raster.width(), h = raster.height();

    std::vector<COLORREF> palette;
    std::vector<BYTE> indices;
    if (bpp <= 8) {
        const std::size_t capacity = std::size_t(1) << bpp;
        std::unordered_map<COLORREF, BYTE> index;
        const bool given = !options.palette.empty();
        if (given) {
            if (options.palette.size() > capacity) {
                return Status::failure("a colour table of " + std::to_string(options.palette.size()) +
                                       " entries does not fit " + std::to_string(bpp) + " bits per pixel");
            }
            palette = options.palette;
            // Goes backwards so that, for a colour listed twice, the lower index is stored last
            // and wins. The high byte is masked off because colorAt returns colours without it.
            for (std::size_t k = palette.size(); k-- > 0;) index[palette[k] & 0xFFFFFF] = BYTE(k);
        }
        indices.reserve(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Drops the alpha and takes the channels as they are stored, premultiplied.
                const COLORREF c = raster.colorAt(x, y);
                auto it = index.find(c);
                if (it == index.end()) {
                    if (given) {
                        return Status::failure("colour " + hexColor(c) + " at " + std::to_string(x) + ", " +
                                               std::to_string(y) + " is not in the colour table");
                    }
                    // Tested before the new entry is added, so the index fits a BYTE even at 256
                    // colours.
                    if (palette.size() == capacity) {
                        return Status::failure("the picture has more than " + std::to_string(capacity) +
                                               " colours, too many for " + std::to_string(bpp) + " bits per pixel");
                    }
                    it = index.emplace(c, BYTE(palette.size())).first;
                    palette.push_back(c);
                }
                indices.push_back(it->second);
            }
        }
    }

    const std::size_t stride = std::size_t(((std::int64_t(w) * bpp + 31) / 32) * 4);
    const std::size_t imageSize = stride * std::size_t(h);
    const std::size_t offset = 14 + 40 + palette.size() * 4;
    std::string out;
    out.reserve(offset + imageSize);
    out += "BM";
    put32(out, std::uint32_t(offset + imageSize));
    put32(out, 0);
    put32(out, std::uint32_t(offset));
    put32(out, 40);
    put32(out, std::uint32_t(w));
    // A negative height is how the format marks top-down rows.
    put32(out, std::uint32_t(options.topDown ? -h : h));
    put16(out, 1);
    put16(out, std::uint32_t(bpp));
    put32(out, kBiRgb);
    put32(out, std::uint32_t(imageSize));
    put32(out, 3780);  // 96 dots per inch
    put32(out, 3780);
    // The table is written at its real length, which may be below the depth's capacity, so the
    // count must be given; 0 would mean a full table.
    put32(out, std::uint32_t(palette.size()));
    put32(out, 0);
    // COLORREF keeps red in its low byte but the file wants blue first, so the two change places.
    for (COLORREF c : palette) put32(out, (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c));

    std::string row(stride, '\0');
    for (int fileRow = 0; fileRow < h; ++fileRow) {
        const int y = options.topDown ? fileRow : h - 1 - fileRow;
        // The 1- and 4-bit cases combine pixels into bytes with OR, so bits from the previous row
        // must be cleared.
        std::fill(row.begin(), row.end(), '\0');
        for (int x = 0; x < w; ++x) {
            if (bpp <= 8) {
                // The indices were gathered from the top row down, so they are addressed by raster
                // row and not by file row.
                const BYTE i = indices[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                if (bpp == 8) row[std::size_t(x)] = char(i);
                else if (bpp == 4) row[std::size_t(x / 2)] = char(BYTE(row[std::size_t(x / 2)]) | (x % 2 ? i : i << 4));
                else row[std::size_t(x / 8)] = char(BYTE(row[std::size_t(x / 8)]) | (i << (7 - x % 8)));
                continue;
            }
            BYTE r, g, b, a;
            straight(raster.row(y)[x], r, g, b, a);
            char* p = row.data() + std::size_t(x) * std::size_t(bpp / 8);
            p[0] = char(b), p[1] = char(g), p[2] = char(r);
            if (bpp == 32) p[3] = char(a);
        }
        out += row;
    }
    return out;
}

os::Status saveBmp(const Raster& raster, const std::string& path, const BmpWriteOptions& options) {
    auto bytes = encodeBmp(raster, options);
    // Returning here leaves an existing file at `path` untouched when the picture cannot be
    // encoded.
    if (!bytes) return Status::failure(path + ": " + bytes.message());
    return os::writeFileAtomic(path, *bytes);
}

}  // namespace vrk::win
