#pragma once
// The sample layouts of the library as the generator writes them, the flex-button icon as it is
// drawn, and the icon file writer. For tests, the generator and benchmarks; not part of the
// module.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/snapshot.h"

namespace vrk::ui::testing {

// ---------------------------------------------------------------- icon 239

// A padlock, 16 by 16: shackle, body and keyhole on a transparent ground. The flex button shows
// it pushed in (fixed) or standing out (flexible).
inline win::Raster drawFlexIcon() {
    static const char* const rows[16] = {
        "................",
        "......####......",
        ".....#....#.....",
        "....#.####.#....",
        "....#.#..#.#....",
        "....#.#..#.#....",
        "....#.#..#.#....",
        "..############..",
        "..#oooooooooo#..",
        "..#oooo##oooo#..",
        "..#ooo####ooo#..",
        "..#oooo##oooo#..",
        "..#oooo##oooo#..",
        "..#oooooooooo#..",
        "..############..",
        "................",
    };
    win::Raster r(16, 16, 0u);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = rows[y][x];
            if (c == '#')
                r.setPixel(x, y, 0xFF5A4632u);  // dark bronze outline
            else if (c == 'o')
                r.setPixel(x, y, 0xFFE8B830u);  // brass body
        }
    // The keyhole is cut out of the body in the outline colour; the shackle's inside is open.
    return r;
}

// An .ico file with one 32-bit image of `picture` (straight alpha, an AND mask for old readers).
inline std::string encodeIcon(const win::Raster& picture) {
    const int w = picture.width(), h = picture.height();
    const int maskStride = ((w + 31) / 32) * 4;
    const std::uint32_t dibSize = 40 + std::uint32_t(w * h * 4 + maskStride * h);
    std::string out;
    auto u16 = [&](unsigned v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(0), u16(1), u16(1);                                    // icon file, one image
    out += char(w & 0xFF), out += char(h & 0xFF), out += '\0', out += '\0';
    u16(1), u16(32), u32(dibSize), u32(6 + 16);                // planes, depth, size, offset
    u32(40), u32(std::uint32_t(w)), u32(std::uint32_t(h * 2)); // picture and mask heights
    u16(1), u16(32), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            const unsigned a = p >> 24;
            auto straight = [&](unsigned c) { return a == 0 ? 0u : std::min(255u, c * 255u / a); };
            out += char(straight(p & 0xFF)), out += char(straight((p >> 8) & 0xFF));
            out += char(straight((p >> 16) & 0xFF)), out += char(a);
        }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(std::size_t(maskStride), '\0');
        for (int x = 0; x < w; ++x)
            if ((picture.pixel(x, y) >> 24) == 0)
                row[std::size_t(x / 8)] |= char(0x80 >> (x % 8));
        out += row;
    }
    return out;
}

// ---------------------------------------------------------------- sample layouts

// One control of a sample: what it is, and the label drawn above it on the picture.
struct SampleEntry {
    Vrk_ControlType type;
    const char16_t* label;
    const char16_t* contents;
    const char16_t* extra = u"";
};

// A layout: a sketch of the connection on the left inside a frame (a type-1 control), a
// heading (a type-0 control) and the entries in columns on the right, each under its label.
struct SampleLayout {
    std::string name;  // below the layout root, "\\" between folders
    int width = 0, height = 0, sketchWidth = 240;
    const char16_t* heading = u"";
    const char16_t* frameCaption = u"";
    std::function<void(CDC&)> sketch;
    std::vector<SampleEntry> entries;

    static constexpr int kRowHeight = 38, kColumnWidth = 135, kControlWidth = 120, kTop = 30;

    int rowsPerColumn() const { return (height - kTop) / kRowHeight; }
    // Where entry `i` lies: its label's top left, and the control's rectangle.
    RECT controlRect(int i) const {
        const int column = i / rowsPerColumn(), row = i % rowsPerColumn();
        const int x = sketchWidth + 10 + column * kColumnWidth, y = kTop + row * kRowHeight + 14;
        const Vrk_ControlType type = entries[std::size_t(i)].type;
        if (type == ctFlexButton)  // an icon button
            return RECT{x, y, x + 28, y + 22};
        return RECT{x, y, x + kControlWidth, y + (type == ctCellCheck ? 18 : 20)};
    }

    win::Raster drawPicture() const {
        win::Raster raster(width, height, 0xFFFFFFFFu);
        CDC dc(raster);
        dc.SelectObject(win::dialogFont(u"MS Shell Dlg", 8));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        if (sketch)
            sketch(dc);
        for (int i = 0; i < int(entries.size()); ++i) {
            const RECT r = controlRect(i);
            if (entries[std::size_t(i)].label[0])
                dc.TextOut(r.left, r.top - 14, entries[std::size_t(i)].label);
        }
        // Onto the 216 colours of a 6-level cube, so that the picture is stored with 8 bits;
        // pure white stays pure white, the colour that the dialog face replaces.
        for (int y = 0; y < raster.height(); ++y)
            for (std::uint32_t& p : std::span(raster.row(y), std::size_t(raster.width()))) {
                auto level = [&](int shift) { return ((((p >> shift) & 0xFFu) + 25u) / 51u * 51u) << shift; };
                p = 0xFF000000u | level(16) | level(8) | level(0);
            }
        return raster;
    }

    std::vector<Vrk_DesignerControl> controls(const Vrk_DlgDesignerData& on) const {
        std::vector<Vrk_DesignerControl> out;
        auto add = [&](Vrk_ControlType type, RECT r, const char16_t* contents, const char16_t* extra) {
            Vrk_DesignerControl c;
            c.type = type;
            on.setTopLeftX(c, r.left);
            on.setTopLeftY(c, r.top);
            on.setBottomRightX(c, r.right);
            on.setBottomRightY(c, r.bottom);
            c.contents = contents;
            c.setSplitExtComboList(extra);
            out.push_back(c);
        };
        add(ctFrame, RECT{6, 4, sketchWidth - 4, height - 6}, frameCaption, u"");
        add(ctText, RECT{sketchWidth + 10, 8, width - 10, 24}, heading, u"");
        for (int i = 0; i < int(entries.size()); ++i) {
            const SampleEntry& e = entries[std::size_t(i)];
            add(e.type, controlRect(i), e.contents, e.extra);
        }
        return out;
    }

    // Writes the layout and its picture (8 bits) below the layout root; the layout file's path,
    // empty when either could not be written.
    Vrk_String write() const {
        Vrk_DlgDesignerData layout;
        layout.firstResId = Vrk_DlgDesignerData::kFirstResId;
        layout.lastResId = Vrk_DlgDesignerData::kLastResId;
        const win::Raster picture = drawPicture();
        layout.pictureWidth = picture.width();
        layout.pictureHeight = picture.height();
        for (Vrk_DesignerControl c : controls(layout))
            layout.append(c);
        const Vrk_String file = getDesignerRootFolder() + Vrk_String(name.c_str()) + u".txt";
        if (!layout.writeToFile(file))
            return {};
        const auto bmp = files::toLinuxPath(changeExtension(file, u"bmp").view());
        if (!bmp || !win::saveBmp(picture, *bmp, {.bitsPerPixel = 8, .palette = {}, .topDown = false}).ok())
            return {};
        return file;
    }
};

namespace sketch {

inline void line(CDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

inline void withPen(CDC& dc, COLORREF color, int width, const std::function<void()>& draw) {
    CPen pen(PS_SOLID, width, color);
    const HPEN old = dc.SelectObject(&pen);
    draw();
    dc.SelectObject(old);
}

// A dimension between two points on a horizontal or vertical line, with ticks and its label.
inline void dimension(CDC& dc, int x1, int y1, int x2, int y2, const char16_t* label) {
    withPen(dc, RGB(0, 0, 160), 1, [&] {
        line(dc, x1, y1, x2, y2);
        const bool horizontal = y1 == y2;
        for (const POINT p : {POINT{x1, y1}, POINT{x2, y2}}) {
            if (horizontal)
                line(dc, p.x, p.y - 5, p.x, p.y + 6);
            else
                line(dc, p.x - 5, p.y, p.x + 6, p.y);
            line(dc, p.x - 3, p.y + 3, p.x + 4, p.y - 4);  // the oblique stroke of a steel drawing
        }
    });
    dc.SetTextColor(RGB(0, 0, 160));
    if (y1 == y2)
        dc.TextOut((x1 + x2) / 2 - 4, y1 - 16, label);
    else
        dc.TextOut(x1 + 6, (y1 + y2) / 2 - 7, label);
    dc.SetTextColor(RGB(0, 0, 0));
}

inline void hatch(CDC& dc, RECT r) {
    withPen(dc, RGB(128, 128, 128), 1, [&] {
        for (int x = r.left - (r.bottom - r.top); x < r.right; x += 6) {
            const int x1 = std::max<int>(x, r.left), y1 = r.bottom - (x1 - x);
            const int x2 = std::min<int>(x + (r.bottom - r.top), r.right), y2 = r.bottom - (x2 - x);
            line(dc, x1, y1, x2, y2);
        }
    });
}

inline void outline(CDC& dc, RECT r) {
    withPen(dc, RGB(0, 0, 0), 2, [&] {
        line(dc, r.left, r.top, r.right, r.top);
        line(dc, r.right, r.top, r.right, r.bottom);
        line(dc, r.right, r.bottom, r.left, r.bottom);
        line(dc, r.left, r.bottom, r.left, r.top);
    });
}

inline void bolt(CDC& dc, int x1, int x2, int y) {
    withPen(dc, RGB(0, 0, 0), 1, [&] {
        dc.FillSolidRect(x1 - 4, y - 6, 4, 12, RGB(60, 60, 60));
        dc.FillSolidRect(x2, y - 5, 4, 10, RGB(60, 60, 60));
        line(dc, x1, y, x2, y);
        withPen(dc, RGB(200, 0, 0), 1, [&] { line(dc, x1 - 10, y, x2 + 10, y); });
    });
}

}  // namespace sketch

// Beam to column flange: end plate welded to the beam end, bolted to the column.
inline SampleLayout endPlateSample() {
    SampleLayout s;
    s.name = "End plate";
    s.width = 530;
    s.height = 300;
    s.heading = u"End plate connection";
    s.frameCaption = u"Side view";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        hatch(dc, RECT{40, 24, 56, 284});
        outline(dc, RECT{40, 24, 56, 284});
        outline(dc, RECT{56, 60, 68, 240});
        withPen(dc, RGB(0, 0, 0), 2, [&] {
            for (int y : {84, 94, 206, 216}) line(dc, 68, y, 200, y);
            line(dc, 200, 78, 206, 150);  // the break line of the beam
            line(dc, 206, 150, 196, 222);
        });
        for (int y : {74, 110, 190, 226}) bolt(dc, 40, 68, y);
        dimension(dc, 20, 60, 20, 240, u"h");
        dimension(dc, 56, 264, 68, 264, u"t");
        dimension(dc, 90, 74, 90, 110, u"p");
    };
    s.entries = {
        {ctCellEdit, u"Plate height h", u"PlateH"},
        {ctCellEdit, u"Plate thickness t", u"PlateT"},
        {ctCellCombo, u"Steel grade", u"Grade"},
        {ctCellCheck, u"", u"Weld all round", u"WeldAll"},
        {ctBoltCount1, u"Bolt rows", u"Bolts"},
        {ctBoltValue2, u"Bolt diameter", u"Bolts"},
        {ctBoltButton, u"Bolt details", u"Bolts"},
        {ctArrayEntry, u"Pitch p", u"Pitches", u"1"},
        {ctArrayButton, u"All pitches", u"Pitches"},
        {ctFlexButton, u"Keep plate size", u"PlateH", u"Plate;;;"},
        {ctCellButton, u"Top of plate", u"Pick...", u"PickTop;;;;"},
    };
    return s;
}

// Column foot: base plate with anchors in grout on the foundation. Every control type is here.
inline SampleLayout basePlateSample() {
    SampleLayout s;
    s.name = "Base plate";
    s.width = 660;
    s.height = 420;
    s.heading = u"Base plate with anchors";
    s.frameCaption = u"Elevation";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        outline(dc, RECT{84, 40, 156, 280});
        withPen(dc, RGB(0, 0, 0), 1, [&] {
            line(dc, 92, 40, 92, 280);
            line(dc, 148, 40, 148, 280);
        });
        outline(dc, RECT{30, 280, 210, 292});
        hatch(dc, RECT{30, 293, 210, 303});
        withPen(dc, RGB(0, 0, 0), 2, [&] { line(dc, 12, 304, 228, 304); });
        withPen(dc, RGB(0, 0, 0), 2, [&] {
            for (int x : {50, 190}) line(dc, x, 270, x, 370);
        });
        for (int x : {50, 190}) dc.FillSolidRect(x - 6, 272, 12, 8, RGB(60, 60, 60));
        dimension(dc, 30, 390, 210, 390, u"b");
        dimension(dc, 216, 280, 216, 292, u"t");
        dimension(dc, 50, 330, 190, 330, u"e");
    };
    s.entries = {
        {ctCellEdit, u"Plate thickness t", u"PlateT"},
        {ctCellCombo, u"Steel grade", u"Grade"},
        {ctBoltCount1, u"Anchors across", u"Anchors"},
        {ctBoltCount2, u"Anchors along", u"Anchors"},
        {ctPatternButton, u"Anchor pattern", u"Anchors"},
        {ctBoltValue1, u"Anchor set", u"Anchors"},
        {ctBoltValue2, u"Anchor diameter", u"Anchors"},
        {ctBoltValue3, u"Anchor length", u"Anchors"},
        {ctBoltValue4, u"Hole diameter", u"Anchors"},
        {ctBoltValue5, u"Washer", u"Anchors"},
        {ctBoltButton, u"Anchor details", u"Anchors"},
        {ctProfileCombo, u"Plate section", u"Plate"},
        {ctProfileButton, u"Choose section", u"Plate"},
        {ctOffsetCombo, u"Plate offset", u"Plate"},
        {ctRotationCombo, u"Plate rotation", u"Plate"},
        {ctProfileAdvButton, u"Plate details", u"Plate"},
        {ctArrayValue1, u"Grout holes", u"Grout"},
        {ctArrayValue2, u"Grout hole diameter", u"Grout"},
        {ctArrayValue3, u"Grout hole spacing", u"Grout"},
        {ctArrayValue4, u"Grout edge distance", u"Grout"},
        {ctArrayValue5, u"Grout depth", u"Grout"},
        {ctArrayEntry, u"First grout hole", u"Grout", u"1"},
        {ctArrayButton, u"All grout holes", u"Grout"},
        {ctCellButton, u"Foundation top", u"Pick...", u"FoundTop;;;;"},
        {ctCellButton2, u"Shear key", u"Shear key...", u"ShearKey;;;;"},
        {ctDrawingCombo, u"Detail drawing", u"", u"Details\\Base plates\\"},
        {ctCutCombo, u"Column end cut", u"Notch"},
        {ctCellCheck, u"", u"Weld all round", u"WeldAll"},
        {ctFlexButton, u"Keep plate size", u"PlateT", u"Plate;;;"},
    };
    return s;
}

// A bolt group of its own, in a subfolder: counts, bolt values and the spacing arrays.
inline SampleLayout boltGroupSample() {
    SampleLayout s;
    s.name = "Bolts\\Bolt group";
    s.width = 530;
    s.height = 300;
    s.heading = u"Bolt group";
    s.frameCaption = u"Front view";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        outline(dc, RECT{40, 40, 200, 260});
        withPen(dc, RGB(0, 0, 0), 1, [&] {
            for (int x : {80, 160})
                for (int y : {80, 130, 180, 230}) {
                    dc.Ellipse(x - 8, y - 8, x + 9, y + 9);
                    withPen(dc, RGB(200, 0, 0), 1, [&] {
                        line(dc, x - 12, y, x + 13, y);
                        line(dc, x, y - 12, x, y + 13);
                    });
                }
        });
        dimension(dc, 80, 24, 160, 24, u"g");
        dimension(dc, 216, 80, 216, 130, u"p1");
        dimension(dc, 216, 130, 216, 180, u"p2");
    };
    s.entries = {
        {ctBoltCount1, u"Columns", u"Group"},
        {ctBoltCount2, u"Rows", u"Group"},
        {ctBoltValue1, u"Bolt set", u"Group"},
        {ctBoltValue2, u"Diameter", u"Group"},
        {ctPatternButton, u"Pattern", u"Group"},
        {ctArrayValue1, u"Gauge g", u"Gauges"},
        {ctArrayEntry, u"Pitch p1", u"Pitches", u"1"},
        {ctArrayEntry, u"Pitch p2", u"Pitches", u"2"},
        {ctArrayButton, u"All pitches", u"Pitches"},
        {ctCellEdit, u"Edge distance", u"Edge"},
    };
    return s;
}

inline const std::vector<SampleLayout>& sampleLayouts() {
    static const std::vector<SampleLayout> all = {endPlateSample(), basePlateSample(), boltGroupSample()};
    return all;
}

}  // namespace vrk::ui::testing
