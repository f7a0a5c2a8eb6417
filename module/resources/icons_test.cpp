// The module's icons (module/resources/icons/<number>.ico) are drawn here, 16 by 16 in the
// classic flat look. VORKAN_REGENERATE=1 writes them into the source tree, together with a sheet
// of all icons enlarged (module_icons.png in the working folder) for a person to look at; without
// it the tests check that what the module ships is what is drawn.
// Icons 206, 212 and 239 are drawn elsewhere and only checked here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "module/designer/testing/designer_samples.h"  // encodeIcon, the module's .ico writer
#include "module/resources/module_resources.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/png.h"

const vrk::os::EmbeddedFile* vorkan_ui_resources(std::size_t* count);

namespace {

using vrk::win::Raster;

constexpr int kSize = 16;

// ---------------------------------------------------------------- drawing helpers

// The sixteen-colour look, plus a few softer fills; all fully opaque.
std::uint32_t colour(char c) {
    switch (c) {
    case 'k': return 0xFF000000u;  // outline
    case 'w': return 0xFFFFFFFFu;
    case 'l': return 0xFFC0C0C0u;  // light grey
    case 'g': return 0xFF808080u;  // grey
    case 'y': return 0xFFFFD850u;  // folder front, sun
    case 'd': return 0xFFC89B1Eu;  // folder back
    case 'b': return 0xFF1E50C8u;  // blue
    case 'B': return 0xFF14286Eu;  // navy
    case 'c': return 0xFF9CD2F5u;  // light blue: glass, sky, selection
    case 'r': return 0xFFD22828u;  // red
    case 'G': return 0xFF28A03Cu;  // green
    case 'H': return 0xFF146E1Eu;  // dark green
    case 'n': return 0xFFA0642Du;  // brown: clipboard, handle
    default: return 0;             // '.' and anything else: transparent
    }
}

struct Canvas {
    Raster r{kSize, kSize, 0u};

    void px(int x, int y, char c) { r.setPixel(x, y, colour(c)); }
    // Rectangles are inclusive of both corners.
    void fill(int x0, int y0, int x1, int y1, char c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) px(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, char c) {
        for (int x = x0; x <= x1; ++x) px(x, y0, c), px(x, y1, c);
        for (int y = y0; y <= y1; ++y) px(x0, y, c), px(x1, y, c);
    }
    void box(int x0, int y0, int x1, int y1, char inside) {
        fill(x0, y0, x1, y1, inside);
        frame(x0, y0, x1, y1, 'k');
    }
    void line(int x0, int y0, int x1, int y1, char c) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            px(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Fills the pixels whose centres lie inside the convex polygon (corners given clockwise or
    // anticlockwise, in pixel-centre coordinates).
    void polygon(std::initializer_list<std::pair<double, double>> corners, char c) {
        const std::vector<std::pair<double, double>> p(corners);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int sign = 0;
                bool inside = true;
                for (std::size_t i = 0; i < p.size() && inside; ++i) {
                    const auto [ax, ay] = p[i];
                    const auto [bx, by] = p[(i + 1) % p.size()];
                    const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
                    const int s = cross > 1e-9 ? 1 : cross < -1e-9 ? -1 : 0;
                    if (s != 0 && sign != 0 && s != sign) inside = false;
                    if (s != 0) sign = s;
                }
                if (inside) px(x, y, c);
            }
    }
    // A picture given as rows of colour letters, '.' left as it is, placed at (x, y).
    void map(int x, int y, std::initializer_list<std::string_view> rows) {
        int dy = 0;
        for (std::string_view row : rows) {
            for (std::size_t dx = 0; dx < row.size(); ++dx)
                if (row[dx] != '.') px(x + int(dx), y + dy, row[dx]);
            ++dy;
        }
    }
};

// A sheet of paper with lines of text.
void page(Canvas& c, int x0, int y0, int x1, int y1) {
    c.box(x0, y0, x1, y1, 'w');
    for (int y = y0 + 2; y <= y1 - 2; y += 2) c.line(x0 + 2, y, x1 - 2, y, 'g');
}

// A small table of four rows with the second row active; the row operations draw their sign
// over its right part.
void table(Canvas& c) {
    c.box(0, 1, 10, 13, 'w');
    c.fill(1, 5, 9, 7, 'c');
    for (int y = 4; y <= 10; y += 3) c.line(0, y, 10, y, 'g');
    c.line(4, 2, 4, 12, 'g');
    c.frame(0, 1, 10, 13, 'k');
}

// A magnifying glass: a round light-blue lens in a black ring with a glint, and a handle.
void magnifier(Canvas& c) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 5.5, y - 5.5);
            if (d < 3.7) c.px(x, y, 'c');
            else if (d < 5.2) c.px(x, y, 'k');
        }
    c.px(4, 3, 'w'), c.px(3, 4, 'w'), c.px(3, 5, 'w'), c.px(5, 3, 'w');
    for (int i = 0; i < 5; ++i) {
        c.px(10 + i, 11 + i, 'n'), c.px(11 + i, 11 + i, 'n'), c.px(11 + i, 10 + i, 'n');
    }
    c.px(9, 9, 'k'), c.px(10, 10, 'k');
}

// An oblique cube: front square, top and right side; `faces` lists which to fill ('f', 't',
// 'r'). The view buttons highlight the side the view looks at.
void cube(Canvas& c, std::string_view faces) {
    const auto filled = [&](char face) { return faces.find(face) != std::string_view::npos; };
    c.polygon({{1, 5}, {10, 5}, {10, 14}, {1, 14}}, filled('f') ? 'b' : 'w');
    c.polygon({{1, 5}, {5, 1}, {14, 1}, {10, 5}}, filled('t') ? 'c' : 'w');
    c.polygon({{10, 5}, {14, 1}, {14, 10}, {10, 14}}, filled('r') ? 'B' : 'w');
    c.frame(1, 5, 10, 14, 'k');
    c.line(1, 5, 5, 1, 'k'), c.line(5, 1, 14, 1, 'k'), c.line(14, 1, 10, 5, 'k');
    c.line(14, 1, 14, 10, 'k'), c.line(14, 10, 10, 14, 'k');
}

// A blue arrow over the table's right part pointing up or down.
void rowArrow(Canvas& c, bool up) {
    Canvas a;
    a.map(9, 3, {
        "...kk...",
        "..kbbk..",
        ".kbbbbk.",
        "kbbbbbbk",
        "kkkbbkkk",
        "..kbbk..",
        "..kbbk..",
        "..kbbk..",
        "..kbbk..",
        "..kkkk..",
    });
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (std::uint32_t p = a.r.pixel(x, up ? y : kSize - 1 - y)) c.r.setPixel(x, y, p);
}

// A funnel with a triangle beside it, pointing down (show the filter) or up (hide it).
void funnel(Canvas& c, bool pointDown) {
    c.map(0, 1, {
        "kkkkkkkkkkkk",
        "kwwwwwwwwwck",
        ".kcccccccck.",
        "..kcccccck..",
        "...kcccck...",
        "....kcck....",
        "....kcck....",
        "....kcck....",
        "....kcck....",
        "....kcck....",
        "....kcck....",
        ".....kck....",
        "......kk....",
    });
    const std::initializer_list<std::string_view> down = {
        "kkkkkkk",
        "kbbbbbk",
        ".kbbbk.",
        "..kbk..",
        "...k...",
    };
    const std::initializer_list<std::string_view> up = {
        "...k...",
        "..kbk..",
        ".kbbbk.",
        "kbbbbbk",
        "kkkkkkk",
    };
    c.map(9, 9, pointDown ? down : up);
}

// ---------------------------------------------------------------- the icons

Raster designerWindow() {  // 148
    Canvas c;
    c.map(0, 0, {
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbbbbbwbbk.",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwwk.",
        ".kwkkwwwwwwkkwk.",
        ".kwkkcccccckkwk.",
        ".kwwccccccccwwk.",
        ".kwwccccccccwwk.",
        ".kwkkcccccckkwk.",
        ".kwkkwwwwwwkkwk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
    });
    return c.r;
}

Raster pickInDrawing() {  // 217
    Canvas c;
    // A steel section, selected (dotted frame), and the pointer picking it.
    for (int i = 0; i <= 8; i += 2) c.px(i, 0, 'k'), c.px(i, 8, 'k'), c.px(0, i, 'k'), c.px(8, i, 'k');
    c.fill(2, 2, 6, 2, 'b'), c.fill(2, 6, 6, 6, 'b'), c.fill(4, 3, 4, 5, 'b');
    c.map(8, 5, {
        "k.......",
        "kk......",
        "kwk.....",
        "kwwk....",
        "kwwwk...",
        "kwwwwk..",
        "kwwwwwk.",
        "kwwwkkkk",
        "kwwk....",
        "kwk.....",
        "kk......",
    });
    return c.r;
}

Raster view3d() {  // 218, view direction 3
    Canvas c;
    cube(c, "ftr");
    return c.r;
}
Raster viewFront() {  // 220, view direction 0
    Canvas c;
    cube(c, "f");
    return c.r;
}
Raster viewTop() {  // 221, view direction 2
    Canvas c;
    cube(c, "t");
    return c.r;
}
Raster viewSide() {  // 222, view direction 1
    Canvas c;
    cube(c, "r");
    return c.r;
}

Raster copyIcon() {  // 223
    Canvas c;
    page(c, 1, 0, 9, 11);
    page(c, 6, 4, 14, 15);
    return c.r;
}

Raster pasteIcon() {  // 224
    Canvas c;
    c.box(1, 2, 11, 15, 'n');
    c.box(4, 0, 8, 3, 'l');
    page(c, 6, 6, 14, 15);
    return c.r;
}

Raster insertCopiedRow() {  // 225
    Canvas c;
    table(c);
    c.map(8, 7, {
        "..kkkk..",
        "..kGGk..",
        "kkkGGkkk",
        "kGGGGGGk",
        "kGGGGGGk",
        "kkkGGkkk",
        "..kGGk..",
        "..kkkk..",
    });
    return c.r;
}

Raster deleteRow() {  // 226
    Canvas c;
    table(c);
    c.map(8, 8, {
        "kk....kk",
        "krk..krk",
        ".krkkrk.",
        "..krrk..",
        "..krrk..",
        ".krkkrk.",
        "krk..krk",
        "kk....kk",
    });
    return c.r;
}

Raster rowUp() {  // 227
    Canvas c;
    table(c);
    rowArrow(c, true);
    return c.r;
}
Raster rowDown() {  // 228
    Canvas c;
    table(c);
    rowArrow(c, false);
    return c.r;
}

Raster choosePicture() {  // 231
    Canvas c;
    c.box(0, 1, 15, 14, 'c');
    c.frame(1, 2, 14, 13, 'w');
    c.map(10, 3, {".yy.", "yyyy", "yyyy", ".yy."});
    c.polygon({{2, 12}, {6.5, 6}, {11, 12}}, 'H');
    c.polygon({{7, 12}, {10.5, 8}, {13, 11}, {13, 12}}, 'G');
    return c.r;
}

Raster openFile() {  // 232
    Canvas c;
    c.map(0, 0, {
        "................",
        "................",
        ".kkkk...........",
        "kddddk..........",
        "kdddddkkkkkkk...",
        "kddddddddddddk..",
        "kddddddddddddk..",
        "kdddkkkkkkkkkkkk",
        "kddkyyyyyyyyyyyk",
        "kddkyyyyyyyyyyk.",
        "kdkyyyyyyyyyyyk.",
        "kdkyyyyyyyyyyk..",
        "kkyyyyyyyyyyyk..",
        "kkkkkkkkkkkkkk..",
    });
    return c.r;
}

Raster saveAs() {  // 233
    Canvas c;
    c.map(0, 0, {
        "................",
        "kkkkkkkkkkkkkk..",
        "kbkwwwwwwwwwkbk.",
        "kbkwwwwwwwwwkbbk",
        "kbkwgggggggwkbbk",
        "kbkwwwwwwwwwkbbk",
        "kbkwgggggggwkbbk",
        "kbkwwwwwwwwwkbbk",
        "kbbkkkkkkkkkbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbklllllllkbbk",
        "kbbbklkkllllkbbk",
        "kbbbklkkllllkbbk",
        "kbbbklkkllllkbbk",
        "kkkkkkkkkkkkkkkk",
    });
    return c.r;
}

Raster zoomIn() {  // 234
    Canvas c;
    magnifier(c);
    c.fill(3, 5, 8, 6, 'k');
    c.fill(5, 3, 6, 8, 'k');
    return c.r;
}

// Width: a double arrow between two bars; height is the same picture turned.
Canvas widthPicture() {
    Canvas c;
    c.map(0, 0, {
        "................",
        "................",
        "................",
        ".k............k.",
        ".k............k.",
        ".k...b....b...k.",
        ".k..bb....bb..k.",
        ".k.bbbbbbbbbb.k.",
        ".k.bbbbbbbbbb.k.",
        ".k..bb....bb..k.",
        ".k...b....b...k.",
        ".k............k.",
        ".k............k.",
    });
    return c;
}
Raster setWidth() {  // 235
    return widthPicture().r;
}
Raster setHeight() {  // 236
    const Raster w = widthPicture().r;
    Raster h(kSize, kSize, 0u);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) h.setPixel(x, y, w.pixel(y, x));
    return h;
}

Raster clashCheck() {  // 237
    Canvas c;
    // Two parts overlapping, the overlap in red.
    c.fill(1, 1, 10, 10, 'c');
    c.fill(5, 5, 14, 14, 'l');
    c.fill(5, 5, 10, 10, 'r');
    c.frame(1, 1, 10, 10, 'k');
    c.frame(5, 5, 14, 14, 'k');
    return c.r;
}

Raster find() {  // 238
    Canvas c;
    magnifier(c);
    return c.r;
}

Raster showFilter() {  // 240
    Canvas c;
    funnel(c, true);
    return c.r;
}
Raster hideFilter() {  // 241
    Canvas c;
    funnel(c, false);
    return c.r;
}

// ---------------------------------------------------------------- the table

struct IconUse {
    UINT number;
    const char* role;
    Raster (*draw)();  // nullptr: drawn elsewhere
};

const std::vector<IconUse>& moduleIcons() {
    static const std::vector<IconUse> icons = {
        {148, "dialog designer window", designerWindow},
        {206, "delete", nullptr},
        {212, "add, insert a row", nullptr},
        {217, "select other macros or a profile in the drawing", pickInDrawing},
        {218, "view direction 3 (the default view)", view3d},
        {220, "view direction 0", viewFront},
        {221, "view direction 2", viewTop},
        {222, "view direction 1", viewSide},
        {223, "copy", copyIcon},
        {224, "paste", pasteIcon},
        {225, "insert a row below, copied from the active row", insertCopiedRow},
        {226, "delete the active row", deleteRow},
        {227, "move the active row up", rowUp},
        {228, "move the active row down", rowDown},
        {231, "choose the picture", choosePicture},
        {232, "open", openFile},
        {233, "save as", saveAs},
        {234, "zoom in", zoomIn},
        {235, "set the width of the selection", setWidth},
        {236, "set the height of the selection", setHeight},
        {237, "clash checking on or off", clashCheck},
        {238, "find or replace", find},
        {239, "flex or fix", nullptr},
        {240, "show the filter", showFilter},
        {241, "hide the filter", hideFilter},
    };
    return icons;
}

std::string iconPath(UINT number) {
    return std::string(VORKAN_SOURCE_DIR) + "/module/resources/icons/" + std::to_string(number) + ".ico";
}

Raster decode16(std::string_view bytes) {
    auto raster = vrk::win::decodeIco(bytes, kSize, kSize);
    return raster ? *raster : Raster();
}

// What the module ships: the embedded icon of that number, decoded; empty when missing.
Raster shipped(UINT number) {
    const vrk::win::ResourceData* data =
        vrk::ui::moduleResourceTable().data(vrk::win::ResourceType::Icon, number);
    return data ? decode16({reinterpret_cast<const char*>(data->data), data->size}) : Raster();
}

bool anyOpaque(const Raster& r) {
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (r.pixel(x, y) >> 24) return true;
    return false;
}

// All icons at their size and four times enlarged, each on a button face with its number.
Raster sheet(const std::vector<std::pair<UINT, Raster>>& icons) {
    constexpr int kCell = 96, kColumns = 7, kZoom = 4;
    const int rows = int(icons.size() + kColumns - 1) / kColumns;
    Raster out(kColumns * kCell, rows * kCell, 0xFFFFFFFFu);
    CDC dc(out);
    dc.SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int x0 = int(i % kColumns) * kCell, y0 = int(i / kColumns) * kCell;
        dc.FillSolidRect(x0 + 4, y0 + 4, kCell - 8, kCell - 8, RGB(212, 208, 200));
        const Raster& icon = icons[i].second;
        auto put = [&](int px, int py, int zoom) {
            for (int y = 0; y < icon.height() * zoom; ++y)
                for (int x = 0; x < icon.width() * zoom; ++x)
                    if (std::uint32_t p = icon.pixel(x / zoom, y / zoom); p >> 24) out.setPixel(px + x, py + y, p);
        };
        put(x0 + 8, y0 + 8, kZoom);
        put(x0 + 8 + 64 + 6, y0 + 8, 1);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(x0 + 8, y0 + 8 + 64 + 4, vrk::os::utf8ToUtf16(std::to_string(icons[i].first)));
    }
    return out;
}

// ---------------------------------------------------------------- tests

// Every icon number the dialogs load is embedded in the module as a 16 by 16 picture.
TEST(ModuleIcons, EveryIconTheModuleUsesIsShipped) {
    for (const IconUse& use : moduleIcons()) {
        SCOPED_TRACE(std::to_string(use.number) + " (" + use.role + ")");
        const Raster r = shipped(use.number);
        ASSERT_FALSE(r.empty()) << "missing or undecodable: " << iconPath(use.number);
        EXPECT_EQ(r.width(), kSize);
        EXPECT_EQ(r.height(), kSize);
        EXPECT_TRUE(anyOpaque(r)) << "the icon is blank";
    }
}

// Every .ico file embedded in the module decodes, at the default size too, and is one the
// dialogs use (a file under another number would be dead weight or a typo).
TEST(ModuleIcons, EveryShippedIconFileDecodes) {
    std::set<UINT> used;
    for (const IconUse& use : moduleIcons()) used.insert(use.number);
    std::size_t count = 0, icons = 0;
    const vrk::os::EmbeddedFile* files = vorkan_ui_resources(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = files[i].name;
        if (name.rfind("icons/", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++icons;
        const std::string_view bytes(reinterpret_cast<const char*>(files[i].data), files[i].size);
        for (int want : {0, kSize}) {
            auto r = vrk::win::decodeIco(bytes, want, want);
            ASSERT_TRUE(r) << r.message();
            EXPECT_EQ(r->width(), kSize);
            EXPECT_EQ(r->height(), kSize);
        }
        // "icons/<number>.ico"
        UINT number = 0;
        const char* first = name.data() + 6;
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(first, last, number);
        EXPECT_TRUE(error == std::errc() && end != first && std::string_view(end, last) == ".ico")
            << "not named <number>.ico";
        EXPECT_TRUE(used.count(number)) << "no dialog uses this icon";
    }
    EXPECT_EQ(icons, moduleIcons().size());
}

// No two roles share a picture: a person tells the buttons apart by their icons.
TEST(ModuleIcons, EveryRoleHasItsOwnPicture) {
    const auto& icons = moduleIcons();
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            if (Raster a = shipped(icons[i].number); !a.empty()) {  // a missing one fails above
                EXPECT_NE(a, shipped(icons[j].number))
                    << icons[i].number << " and " << icons[j].number << " look the same";
            }
}

// The files are what is drawn here; VORKAN_REGENERATE=1 writes them and the sheet.
TEST(ModuleIcons, FilesMatchTheDrawing) {
    const char* flag = std::getenv("VORKAN_REGENERATE");
    const bool regenerate = flag && std::string(flag) == "1";
    std::vector<std::pair<UINT, Raster>> all;
    for (const IconUse& use : moduleIcons()) {
        SCOPED_TRACE(use.number);
        if (!use.draw) {
            auto bytes = vrk::os::readFile(iconPath(use.number));
            ASSERT_TRUE(bytes) << bytes.message();
            all.emplace_back(use.number, decode16(*bytes));
            continue;
        }
        const Raster drawn = use.draw();
        ASSERT_EQ(drawn.width(), kSize);
        if (regenerate) {
            ASSERT_TRUE(vrk::os::writeFileAtomic(iconPath(use.number), vrk::ui::testing::encodeIcon(drawn)).ok());
        }
        auto bytes = vrk::os::readFile(iconPath(use.number));
        ASSERT_TRUE(bytes) << bytes.message();
        EXPECT_EQ(decode16(*bytes), drawn) << "stale file: run with VORKAN_REGENERATE=1";
        all.emplace_back(use.number, drawn);
    }
    if (regenerate) {
        auto png = vrk::win::encodePng(sheet(all));
        ASSERT_TRUE(png) << png.message();
        ASSERT_TRUE(vrk::os::writeFileAtomic("module_icons.png", *png).ok());
    }
}

}  // namespace
