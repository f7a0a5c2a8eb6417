/*
 * Checks the bitmap codec and the bitmap handles built on it. Pictures are encoded and decoded
 * again, handmade files cover the compressed forms that the encoder does not write, and damaged
 * files must be refused with a fitting reason or decoded within bounds. The last tests go through
 * files, the resource finder and a device context. The finder is shared by the whole process, so
 * the test that replaces it has to put it back.
 */
#include "platform/win/gdi/bmp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/os/utf.h"
#include "platform/win/gdi/dc.h"
#include "testing/temp_dir.h"

namespace vrk::win {
namespace {

BmpWriteOptions depth(int bpp, bool topDown = false) {
    BmpWriteOptions o;
    o.bitsPerPixel = bpp;
    o.topDown = topDown;
    return o;
}

BmpWriteOptions withPalette(int bpp, std::vector<COLORREF> palette) {
    BmpWriteOptions o = depth(bpp);
    o.palette = std::move(palette);
    return o;
}

// A small picture with distinct colours in every corner, so a flipped or shifted decode shows.
Raster sample(int w, int h, int colours) {
    const std::vector<COLORREF>& pal = standardPalette16();
    Raster r(w, h);
    for (int y = 0; y < h; ++y) {
        // `colours` may be at most 16, the size of the palette. With 13 by 7 pixels and 16 colours
        // the corners get entries 0 and 12 at the top, 2 and 14 at the bottom.
        for (int x = 0; x < w; ++x) r.setPixel(x, y, argbOf(pal[std::size_t((x + 3 * y) % colours)]));
    }
    return r;
}

TEST(Bmp, RoundTripKeepsPixelsAndDepth) {
    struct Case {
        int bpp;
        int colours;
        bool topDown;
    };
    // The case with 5 colours at 4 bits writes a colour table shorter than the depth allows, so
    // decoding has to honour the stored count.
    for (Case c : {Case{1, 2, false}, Case{4, 16, false}, Case{4, 5, true}, Case{8, 16, false}, Case{24, 16, false},
                   Case{24, 16, true}, Case{32, 16, false}}) {
        SCOPED_TRACE(::testing::Message() << c.bpp << " bits, top-down " << c.topDown);
        // Odd widths exercise the row padding of every depth.
        const Raster picture = sample(13, 7, c.colours);
        auto bytes = encodeBmp(picture, depth(c.bpp, c.topDown));
        ASSERT_TRUE(bytes) << bytes.message();
        auto back = decodeBmp(*bytes);
        ASSERT_TRUE(back) << back.message();
        EXPECT_EQ(back->bitsPerPixel, c.bpp);
        // Compares the size and the whole pixel words, so a wrong alpha fails as well as a wrong
        // colour.
        EXPECT_EQ(back->raster, picture);
    }
}

// The file holds straight colours, so this passes only if undoing and redoing the
// premultiplication cancel out. For the half transparent pixel, 0x40 is written as 128 and read
// back as 0x40.
TEST(Bmp, ThirtyTwoBitsKeepAlpha) {
    Raster picture(3, 2, 0xFF102030u);
    picture.setPixel(1, 0, 0x80402010u);  // half transparent, premultiplied
    picture.setPixel(2, 1, 0);            // fully transparent
    auto bytes = encodeBmp(picture, depth(32));
    ASSERT_TRUE(bytes);
    auto back = decodeBmp(*bytes);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(back->raster.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(back->raster.pixel(1, 0), 0x80402010u);
    EXPECT_EQ(back->raster.pixel(2, 1), 0u);
}

TEST(Bmp, WritingWithAGivenPaletteKeepsItsOrder) {
    // Uses only the first three palette entries, so the comparison below shows that unused entries
    // are written too and that none is moved.
    const Raster picture = sample(13, 13, 3);
    auto bytes = encodeBmp(picture, withPalette(4, standardPalette16()));
    ASSERT_TRUE(bytes);
    auto back = decodeBmp(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->palette, standardPalette16());
    EXPECT_EQ(back->raster, picture);
}

TEST(Bmp, WritingRefusesWhatDoesNotFit) {
    const Raster many = sample(5, 5, 16);
    EXPECT_FALSE(encodeBmp(many, depth(1)));  // 16 colours in 1 bit
    // A colour outside the standard palette, so the message must name it, with red first.
    Raster odd(2, 2, argbOf(RGB(1, 2, 3)));
    auto missing = encodeBmp(odd, withPalette(4, standardPalette16()));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find("#010203"), std::string::npos) << missing.message();
    EXPECT_FALSE(encodeBmp(odd, depth(16)));
    // An empty raster is refused at a depth that is otherwise fine.
    EXPECT_FALSE(encodeBmp(Raster(), depth(24)));
}

// A bitmap file around handmade pixel bytes: 40-byte header, the given palette.
std::string bmpFile(int w, int h, int bpp, std::uint32_t compression, const std::vector<COLORREF>& palette,
                    const std::string& pixels) {
    // Appends the low n bytes of v, lowest first.
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    std::string f = "BM";
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    le(f, offset + std::uint32_t(pixels.size()), 4);
    le(f, 0, 4);
    le(f, offset, 4);
    le(f, 40, 4);
    le(f, std::uint32_t(w), 4);
    le(f, std::uint32_t(h), 4);
    le(f, 1, 2);
    le(f, std::uint32_t(bpp), 2);
    le(f, compression, 4);
    // The pixel size is filled in, so the decoder limits compressed data to exactly these bytes.
    le(f, std::uint32_t(pixels.size()), 4);
    le(f, 0, 4);
    le(f, 0, 4);
    le(f, std::uint32_t(palette.size()), 4);
    le(f, 0, 4);
    for (COLORREF c : palette) le(f, (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c), 4);
    return f + pixels;
}

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(char(b));
    return s;
}

// The position in this table is the digit that indexRows prints, so the colours must differ from
// one another.
const std::vector<COLORREF> kFour = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// The rows of a decoded picture as palette indices into kFour, top row first.
std::vector<std::string> indexRows(const Raster& r) {
    std::vector<std::string> rows;
    for (int y = 0; y < r.height(); ++y) {
        std::string row;
        for (int x = 0; x < r.width(); ++x) {
            const auto it = std::find(kFour.begin(), kFour.end(), r.colorAt(x, y));
            // A colour outside the table shows as a question mark, so a wrong colour appears in
            // the failure text instead of being taken for an index.
            row.push_back(it == kFour.end() ? '?' : char('0' + (it - kFour.begin())));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Bmp, Rle8RunsAbsoluteRunsDeltaAndEndOfLine) {
    // Bottom line first: a run of three 1s then an absolute run 2 3 2 (padded); next line a delta
    // of two pixels right and one line up, landing in the top line, then a run of two 3s.
    const std::string pixels = bytes({3, 1, 0, 3, 2, 3, 2, 0, 0, 0,   // line 0 (bottom) and end of line
                                      0, 2, 2, 1, 2, 3,                // delta (2, 1) then run
                                      0, 1});                          // end of bitmap
    auto image = decodeBmp(bmpFile(6, 3, 8, 1, kFour, pixels));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(indexRows(image->raster), (std::vector<std::string>{"003300", "000000", "111232"}));
}

TEST(Bmp, Rle4AlternatesNibbles) {
    // Run of five pixels alternating 1 and 2; absolute run of three nibbles 3 0 3, padded to a
    // word; end of bitmap leaves the top line in colour 0.
    const std::string pixels = bytes({5, 0x12, 0, 3, 0x30, 0x30, 0, 0, 0, 1});
    // The three nibbles fill two bytes, already an even number, so the next pair directly after
    // them is the end of line.
    auto image = decodeBmp(bmpFile(8, 2, 4, 2, kFour, pixels));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(indexRows(image->raster), (std::vector<std::string>{"00000000", "12121303"}));
}

TEST(Bmp, RunsBeyondTheWidthAreCutNotWrittenOutside) {
    // The first run is cut at 4 pixels. The delta then moves the line to 255, past the height of
    // 2, which ends decoding: the last two pairs are not read and the top row stays in colour 0.
    const std::string pixels = bytes({255, 1, 0, 2, 255, 255, 255, 1, 0, 1});
    auto image = decodeBmp(bmpFile(4, 2, 8, 1, kFour, pixels));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(indexRows(image->raster), (std::vector<std::string>{"0000", "1111"}));
}

// Overwrites four bytes in place; they must lie inside the string.
void setLe32(std::string& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

TEST(Bmp, LyingAndTruncatedFilesAreRefused) {
    // The cases below patch this file by byte offset: 10 is the pixel start, 14 the header size,
    // 18 the width, 22 the height, 28 the depth, 30 the compression and 46 the colour count.
    const std::string good = *encodeBmp(sample(13, 7, 16), depth(4));
    ASSERT_TRUE(decodeBmp(good));
    struct Case {
        const char* what;
        std::string file;
        const char* message;  // a part of the reason given
    };
    auto with = [&](std::size_t at, std::uint32_t v, std::size_t at2 = 0, std::uint32_t v2 = 0) {
        std::string f = good;
        setLe32(f, at, v);
        // The second patch is skipped when its offset is 0.
        if (at2) setLe32(f, at2, v2);
        return f;
    };
    std::string eightBit = *encodeBmp(sample(13, 7, 16), depth(8));
    // A table of 256 entries would end at byte 1078, while the file has 230 bytes: 54 of headers,
    // 64 of colours and 112 of pixels.
    setLe32(eightBit, 46, 256);  // says 256 colours, holds 16
    std::string topDownRle = bmpFile(4, 2, 8, 1, kFour, bytes({4, 1, 0, 1}));
    // Turns the height of 2 into -2, which marks the rows as top-down.
    setLe32(topDownRle, 22, std::uint32_t(-2));
    // The checks run in a fixed order, so a case has to pass the earlier ones to reach its own.
    // Pixel offset 20, for example, lies behind the file header but before the end of the colour
    // table.
    const std::vector<Case> cases = {
        {"empty", "", "shorter"},
        {"no signature", "XY" + good.substr(2), "signature"},
        {"header cut", good.substr(0, 30), "truncated"},
        {"pixels cut", good.substr(0, good.size() - 1), "truncated"},
        {"offset past the end", with(10, 100000), "truncated"},
        {"offset inside the headers", with(10, 20), "inside the headers"},
        {"header size unknown", with(14, 41), "header size"},
        {"header size past the end", with(14, 0x7FFFFFFF), "truncated"},
        {"width zero", with(18, 0), "width"},
        {"width negative", with(18, 0xFFFFFFF0u), "width"},
        {"height zero", with(22, 0), "height"},
        {"height most negative", with(22, 0x80000000u), "larger"},
        {"dimensions overflow", with(18, 0x7FFFFFFF), "larger"},
        {"huge but fits per side", with(18, 30000, 22, 30000), "larger"},
        {"vast compressed picture from a few bytes", bmpFile(20000, 20000, 8, 1, kFour, bytes({0, 1})), "larger"},
        {"bits per pixel", with(28, 0x00000007), "bits per pixel"},
        {"compression unknown", with(30, 9), "compression"},
        {"palette count too large", with(46, 17), "colour table"},
        {"palette count past the end", eightBit, "truncated inside the colour table"},
        {"rle without end", bmpFile(4, 2, 8, 1, kFour, bytes({4, 1, 0, 0})), "end-of-bitmap"},
        {"rle absolute run cut", bmpFile(4, 2, 8, 1, kFour, bytes({0, 4, 1, 2})), "end-of-bitmap"},
        {"rle delta cut", bmpFile(4, 2, 8, 1, kFour, bytes({0, 2, 1})), "end-of-bitmap"},
        {"rle top-down", topDownRle, "top-down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = decodeBmp(c.file);
        ASSERT_FALSE(image);
        // Tests the reason and not just the refusal, so a case that is turned away by some other
        // check fails here.
        EXPECT_NE(image.message().find(c.message), std::string::npos) << image.message();
    }
}

// Thousands of damaged variants of good files (bytes changed, headers overwritten, cut short):
// each is decoded or refused, never read or written out of bounds (the sanitizers watch).
TEST(Bmp, DamagedFilesAreDecodedOrRefusedNeverCrash) {
    // The encoder supplies the plain depths, one of them top-down; the last two are handmade
    // because it writes no compressed files.
    const std::vector<std::string> seeds = {
        *encodeBmp(sample(13, 7, 2), depth(1)), *encodeBmp(sample(13, 7, 16), depth(4)),
        *encodeBmp(sample(9, 5, 16), depth(8, true)), *encodeBmp(sample(7, 3, 16), depth(24)),
        *encodeBmp(sample(5, 4, 16), depth(32)),
        bmpFile(6, 3, 8, 1, kFour, bytes({3, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1})),
        bmpFile(8, 2, 4, 2, kFour, bytes({5, 0x12, 0, 3, 0x30, 0x30, 0, 0, 0, 1}))};
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20261218);
    int decoded = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string file = seeds[std::size_t(round) % seeds.size()];
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // Mostly the headers, where the lies that matter live.
            const std::size_t at = random() % 3 ? random() % std::min<std::size_t>(file.size(), 70) : random() % file.size();
            // Half of the changes are random bytes; the rest are 0xFF or 0x00, which push size
            // fields to their extremes.
            file[at] = char(random() % 2 ? random() : (random() % 2 ? 0xFF : 0x00));
        }
        // About one file in five is also cut to a shorter length, possibly to nothing.
        if (random() % 5 == 0) file.resize(random() % file.size());
        auto image = decodeBmp(file);
        if (!image) continue;
        ++decoded;
        EXPECT_TRUE(Raster::fits(image->raster.width(), image->raster.height()));
    }
    EXPECT_GT(decoded, 0);  // the mutations leave some files readable, so both paths ran
}

TEST(Bmp, LoadsIntoHandlesFromMemoryAndFiles) {
    vrk::testing::TempDir dir;
    const Raster picture = sample(5, 4, 16);
    const std::string path = (dir / "p.bmp").string();
    ASSERT_TRUE(saveBmp(picture, path, depth(8)));

    auto fromFile = loadBitmapFile(path);
    ASSERT_TRUE(fromFile) << fromFile.message();
    ASSERT_NE(bitmapRaster(*fromFile), nullptr);
    EXPECT_EQ(*bitmapRaster(*fromFile), picture);
    BITMAP info;
    EXPECT_EQ(GetObject(*fromFile, int(sizeof info), &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 4);
    EXPECT_TRUE(DeleteObject(*fromFile));
    EXPECT_EQ(bitmapRaster(*fromFile), nullptr);  // a stale handle names nothing
    EXPECT_FALSE(DeleteObject(*fromFile));

    // Paths as the module gives them go through the core's resolver (here: Linux paths as they are).
    auto resized = loadBitmapHomePath(os::utf8ToUtf16(path), 10, 8);
    ASSERT_TRUE(resized) << resized.message();
    EXPECT_EQ(bitmapRaster(*resized)->width(), 10);
    // Doubling 5 by 4 to 10 by 8 maps the last pixel, 9, 7, back to 4, 3, so the far corner must
    // keep its colour.
    EXPECT_EQ(bitmapRaster(*resized)->colorAt(9, 7), picture.colorAt(4, 3));
    DeleteObject(*resized);
    EXPECT_FALSE(loadBitmapHomePath(u"relative\\p.bmp"));

    auto missing = loadBitmapFile((dir / "none.bmp").string());
    EXPECT_FALSE(missing);
    // Has the signature but is shorter than the 14-byte file header.
    auto bad = loadBitmapData("BM");
    ASSERT_FALSE(bad);
}

TEST(Bmp, BitmapResourcesComeThroughTheFinder) {
    const std::string file = *encodeBmp(sample(3, 3, 2), depth(1));
    // A copy, taken before the finder is replaced, so that it can be installed again at the end.
    // The temporary finder refers to the local `file` and must not outlive this test.
    const ImageResourceFinder chain = imageResourceFinder();
    setImageResourceFinder([&](ImageKind kind, UINT id) -> std::optional<std::string_view> {
        if (kind == ImageKind::Bitmap && id == 42) return std::string_view(file);
        return std::nullopt;
    });
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(42));
    EXPECT_EQ(bitmap.GetBitmapDimension(), (SIZE{3, 3}));
    EXPECT_FALSE(bitmap.LoadBitmap(43));
    // The second load fails after a first one succeeded; the object must then hold no handle
    // instead of keeping the old picture.
    EXPECT_EQ(bitmap.m_hObject, HBITMAP_NULL);
    setImageResourceFinder(chain);
}

TEST(Bmp, SelectedBitmapsCannotBeDeleted) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    {
        // The inner scope ends the device context, and with it the selection, before the bitmap is
        // deleted successfully below.
        CDC dc;
        dc.SelectObject(&bitmap);
        EXPECT_FALSE(DeleteObject(bitmap.m_hObject));
    }
    EXPECT_TRUE(bitmap.DeleteObject());
}

}  // namespace
}  // namespace vrk::win
