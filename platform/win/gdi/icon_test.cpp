/*
 * Builds small .ico files in memory and checks what the icon decoder makes of them. iconImage
 * writes one DIB with its mask, and icoFile puts the directory in front of a list of such images.
 * The tests then check size choice, masking, alpha, refusal of broken files and behaviour on
 * randomly damaged ones. Tests that create icon handles destroy them, because the icon table is
 * shared by the whole process.
 */
#include "platform/win/gdi/icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/win/gdi/bmp.h"

namespace vrk::win {
namespace {

// Appends the low n bytes of v, lowest first: 0x1234 with n = 2 gives 0x34, 0x12.
void le(std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// One icon image: a DIB of twice the height, colours then the 1-bit mask, bottom-up.
// `colour(x, y)` gives the pixel (straight ARGB for 32 bits, a palette index otherwise).
template <class Colour, class Masked>
std::string iconImage(int size, int bpp, const std::vector<COLORREF>& palette, Colour colour, Masked masked) {
    std::string d;
    le(d, 40, 4);
    le(d, std::uint32_t(size), 4);
    le(d, std::uint32_t(2 * size), 4);
    le(d, 1, 2);
    le(d, std::uint32_t(bpp), 2);
    for (int i = 0; i < 4; ++i) le(d, 0, 4);
    le(d, std::uint32_t(palette.size()), 4);  // colours used
    le(d, 0, 4);
    // The file wants blue first, while COLORREF has red in its low byte, so the two are swapped:
    // RGB(255, 0, 0) becomes the bytes 00 00 FF 00.
    for (COLORREF c : palette) le(d, (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c), 4);
    // Rows are padded to whole groups of 4 bytes: 16 pixels of 4 bits take 8 bytes.
    const int stride = (size * bpp + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        std::string row(std::size_t(stride), '\0');
        for (int x = 0; x < size; ++x) {
            const std::uint32_t v = colour(x, y);
            // At 4 bits two pixels share a byte, the even x in the high half.
            if (bpp == 32) std::memcpy(&row[std::size_t(4 * x)], &v, 4);
            else if (bpp == 8) row[std::size_t(x)] = char(v);
            else row[std::size_t(x / 2)] = char(BYTE(row[std::size_t(x / 2)]) | (x % 2 ? v : v << 4));
        }
        d += row;
    }
    const int maskStride = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        std::string row(std::size_t(maskStride), '\0');
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
            if (masked(x, y)) row[std::size_t(x / 8)] = char(BYTE(row[std::size_t(x / 8)]) | (0x80 >> (x % 8)));
        }
        d += row;
    }
    return d;
}

// Each image is a pair of its side length and its bytes; `depths` runs parallel and must be at
// least as long.
std::string icoFile(const std::vector<std::pair<int, std::string>>& images, const std::vector<int>& depths) {
    std::string f;
    le(f, 0, 2);
    le(f, 1, 2);
    le(f, std::uint32_t(images.size()), 2);
    // The first image starts right after the directory, at byte 38 when there are two.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        f.push_back(char(images[i].first));
        f.push_back(char(images[i].first));
        f.push_back(0);
        f.push_back(0);
        le(f, 1, 2);
        le(f, std::uint32_t(depths[i]), 2);
        le(f, std::uint32_t(images[i].second.size()), 4);
        le(f, offset, 4);
        offset += std::uint32_t(images[i].second.size());
    }
    for (const auto& image : images) f += image.second;
    return f;
}

TEST(Ico, PicksTheWantedSizeAndAppliesTheMask) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 0)};
    auto corner = [](int x, int y) { return x == 0 && y == 0; };
    // The small image is all red and the large one red only in its left half, so the pixels show
    // which was decoded.
    const std::string small = iconImage(16, 4, palette, [](int, int) { return 1u; }, corner);
    const std::string large = iconImage(32, 8, palette, [](int x, int) { return x < 16 ? 1u : 0u; }, corner);
    const std::string file = icoFile({{16, small}, {32, large}}, {4, 8});

    auto standard = decodeIco(file);  // 32 by 32 by default
    ASSERT_TRUE(standard) << standard.message();
    EXPECT_EQ(standard->width(), 32);
    EXPECT_EQ(standard->pixel(0, 0), 0u);  // masked
    EXPECT_EQ(standard->pixel(1, 0), argbOf(RGB(255, 0, 0)));
    // Palette black must come out opaque, distinct from the 0 of a masked pixel.
    EXPECT_EQ(standard->pixel(20, 5), argbOf(RGB(0, 0, 0)));

    auto sixteen = decodeIco(file, 16, 16);
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->width(), 16);
    EXPECT_EQ(sixteen->pixel(15, 15), argbOf(RGB(255, 0, 0)));
}

TEST(Ico, ThirtyTwoBitImagesUseTheirAlpha) {
    // The mask is left clear, so the transparent right half can come only from the alpha.
    const std::string image = iconImage(
        16, 32, {}, [](int x, int) { return x < 8 ? 0xFF00FF00u : 0x00000000u; }, [](int, int) { return false; });
    auto icon = loadIconData(icoFile({{16, image}}, {32}), 16, 16);
    ASSERT_TRUE(icon) << icon.message();
    EXPECT_EQ(iconRaster(*icon)->pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(iconRaster(*icon)->pixel(9, 0), 0u);
    DestroyIcon(*icon);
}

TEST(Ico, BrokenFilesAreRefused) {
    const std::string image = iconImage(16, 4, {RGB(0, 0, 0)}, [](int, int) { return 0u; }, [](int, int) { return false; });
    std::string good = icoFile({{16, image}}, {4});
    // The intact file must decode, so that the refusals below are due to the damage.
    ASSERT_TRUE(decodeIco(good));
    std::string pastEnd = good;
    // Byte 18 is the low byte of the offset, which goes from 22 to 127; with 236 bytes of image
    // the end is 363, past the file's 258.
    pastEnd[18] = char(0x7F);  // image offset far outside
    // In order: no header, a cut directory, the bad offset, an image cut short by 4 bytes, and a
    // first word of 1 instead of 0.
    const std::string cases[] = {"", good.substr(0, 10), pastEnd, good.substr(0, good.size() - 4),
                                 std::string("\1\0\1\0\1\0", 6) + good.substr(6)};
    for (const auto& c : cases) EXPECT_FALSE(decodeIco(c));
}

TEST(Ico, DamagedFilesAreDecodedOrRefusedNeverCrash) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 0)};
    const std::string seed = icoFile(
        {{16, iconImage(16, 4, palette, [](int x, int) { return x % 2u; }, [](int x, int y) { return x == y; })},
         {32, iconImage(32, 32, {}, [](int x, int) { return x < 8 ? 0xFF00FF00u : 0u; }, [](int, int) { return false; })}},
        {4, 32});
    // The fixed seed makes every run damage the files in the same way.
    std::mt19937 random(1218);
    for (int round = 0; round < 2000; ++round) {
        std::string file = seed;
        for (int k = 0; k < 1 + int(random() % 4); ++k) {
            // Half the picks fall in the first 80 bytes, which hold the 38 bytes of header and
            // directory and the first image's 40-byte DIB header, where damage reaches sizes and
            // offsets.
            const std::size_t at = random() % 2 ? random() % 80 : random() % file.size();
            file[at] = char(random());
        }
        if (random() % 5 == 0) file.resize(random() % file.size());
        auto icon = decodeIco(file, random() % 2 ? 16 : 32);
        // Refusal is as good as success here; only a decoded raster has something to check.
        if (icon) {
            EXPECT_TRUE(Raster::fits(icon->width(), icon->height()));
        }
    }
}

TEST(Ico, IconFromABitmapAndItsTransparentColour) {
    // Two pixels, the left in the key colour and the right not, go through a BMP encoding first.
    Raster picture(2, 1, argbOf(RGB(255, 0, 255)));
    picture.setPixel(1, 0, argbOf(RGB(1, 2, 3)));
    auto icon = loadIconFromBmp(*encodeBmp(picture), RGB(255, 0, 255));
    ASSERT_TRUE(icon);
    EXPECT_EQ(iconRaster(*icon)->pixel(0, 0), 0u);
    EXPECT_EQ(iconRaster(*icon)->colorAt(1, 0), RGB(1, 2, 3));
    DestroyIcon(*icon);
}

}  // namespace
}  // namespace vrk::win
