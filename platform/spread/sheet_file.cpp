/*
 * Turns a Sheet into one checksummed string of bytes and back, and joins both to path resolution
 * and file access. Saving fills separate buffers first, because styles get their numbers while
 * cells and column styles are written, yet the style table has to stand before both in the file.
 * Loading checks the signature and the checksum, then reads the sections in file order into a new
 * Sheet, each one building on those before it: the size bounds the cells, the style table resolves
 * their style numbers. The caller's sheet is touched by a single swap at the very end, so an early
 * return leaves it as it was.
 */
#include "platform/spread/sheet_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/os/utf.h"
#include "platform/spread/byte_io.h"

namespace vrk::spread {
namespace {

constexpr std::string_view kMagic = "VRKSHEET";
// Version 2 adds the styles of whole columns (section CSTY); a sheet without them is still
// written as version 1, which older readers take.
constexpr std::uint32_t kVersion = 2;
// Bits of the flags byte of a cell. Each one announces a field that follows, so writer and reader
// must agree on the order as well: text, then result or exact number, then tag, then note.
constexpr std::uint8_t kHasFormula = 1, kHasTag = 2, kHasNote = 4, kHasNumber = 8;

}  // namespace

// Slicing by eight: eight table look-ups per eight bytes instead of one per byte.
std::uint32_t detail::crc32(std::string_view data) {
    // Built on the first call and kept; initialisation of a function's static is thread-safe in
    // C++.
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The entry is what eight single-bit steps make of one byte. Byte 128 is shifted down
            // to 1 in seven steps, and the eighth gives 0xEDB88320.
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Row k holds the effect of a byte that has k more bytes after it. It looks up the first
        // table by an arbitrary byte, so that table has to be complete before this loop starts.
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t n = data.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The running value is 32 bits wide and so meets only the first four bytes. They are put
        // together by shifts, which gives the same result on either byte order and needs no
        // aligned data.
        std::uint32_t lo = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        // The first byte of the eight still has seven behind it and takes table 7; the last has
        // none and takes table 0.
        c = tables[7][lo & 0xFF] ^ tables[6][(lo >> 8) & 0xFF] ^ tables[5][(lo >> 16) & 0xFF] ^ tables[4][lo >> 24] ^
            tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^ tables[0][p[7]];
    }
    // The up to seven bytes left over go one at a time through the plain table, and the result is
    // the same as if all had gone that way.
    for (; n > 0; --n, ++p) c = tables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// Takes exactly four characters from `tag`, which is why the closing section is spelled with a
// dot.
void section(detail::ByteWriter& out, const char* tag, detail::ByteWriter& body) {
    out.bytes(std::string_view(tag, 4));
    out.u32(static_cast<std::uint32_t>(body.size()));
    out.bytes(body.data());
}

os::Status bad(const std::string& what) { return os::Status::failure("not a readable sheet file: " + what); }

}  // namespace

std::string saveSheetToBytes(const Sheet& sheet) {
    detail::ByteWriter out;
    out.bytes(kMagic);
    const std::vector<std::pair<std::int32_t, std::uint32_t>> columnStyles = sheet.colStyles();
    out.u32(columnStyles.empty() ? 1 : kVersion);

    detail::ByteWriter info;
    info.i32(sheet.colCount());
    info.i32(sheet.rowCount());
    info.i32(static_cast<std::int32_t>(sheet.refStyle()));
    info.u8(sheet.autoRecalc());
    section(out, "INFO", info);

    // Cells in row-major order; styles numbered in order of first use in that order, so that
    // the same sheet always gives the same bytes.
    // A sheet filled row by row is visited in that order already and written as it is
    // visited; any other is sorted first, as (position, index) pairs over views of its cells.
    auto positionOf = [](const Sheet::CellView& c) { return (std::uint64_t(std::uint32_t(c.row)) << 32) | std::uint32_t(c.col); };
    // First pass: counts the cells, since the count stands before them in the section, and finds
    // out whether they already come in strictly rising order.
    std::size_t cells = 0;
    bool inOrder = true;
    std::uint64_t last = 0;
    sheet.forEachCell([&](const Sheet::CellView& c) {
        // The first cell has no predecessor. Without that exception a sheet starting with the
        // corner cell, position 0, would fail the test against the initial 0.
        inOrder = inOrder && (cells == 0 || positionOf(c) > last);
        last = positionOf(c);
        ++cells;
    });

    // The written form of each style, indexed by its number in the file. Slot 0 is taken by the
    // default style up front, whether or not a cell uses it.
    std::vector<std::string> styleKeys{[] {
        detail::ByteWriter w;
        detail::writeStyle(w, CellStyle{});
        return std::move(w.data());
    }()};
    // Found by their bytes, so two numbers of the sheet whose styles are written alike share one
    // number in the file.
    std::unordered_map<std::string, std::uint32_t> styleIds{{styleKeys[0], 0}};
    std::unordered_map<std::uint32_t, std::uint32_t> fileStyle;  // the sheet's number -> the file's
    auto lastStyle = fileStyle.end();
    auto fileStyleOf = [&](std::uint32_t id, const CellStyle& style) {
        auto known = fileStyle.find(id);
        if (known != fileStyle.end()) return known;
        detail::ByteWriter sw;
        detail::writeStyle(sw, style);
        // The number offered is the next free index: with three styles known, 0 to 2, a new one
        // gets 3 and is then pushed to index 3. If the bytes are known already, emplace keeps the
        // older number.
        auto [it, fresh] = styleIds.emplace(sw.data(), static_cast<std::uint32_t>(styleKeys.size()));
        if (fresh) styleKeys.push_back(std::move(sw.data()));
        return fileStyle.emplace(id, it->second).first;
    };
    detail::ByteWriter body;
    body.reserve(cells * 32);  // about what a number or a short formula takes
    body.u32(static_cast<std::uint32_t>(cells));
    // `live`: the view is the one of its call, whose text is still there.
    auto writeCell = [&](const Sheet::CellView& c, bool live) {
        // Neighbours mostly share a style: the last one found is tried first.
        auto known = lastStyle != fileStyle.end() && lastStyle->first == c.styleId ? lastStyle : fileStyleOf(c.styleId, c.style);
        // Must be refreshed on each cell: an insertion into fileStyle can rehash it and invalidate
        // older iterators, and the one just returned is the one still good.
        lastStyle = known;
        body.i32(c.col);
        body.i32(c.row);
        body.u32(known->second);
        std::uint8_t flags = (c.formula ? kHasFormula : 0) | (c.tag.empty() ? 0 : kHasTag) | (c.note.empty() ? 0 : kHasNote);
        // A number keeps its exact value beside its text (which may show it shorter), and the
        // reader takes it as it is instead of reading the text again.
        bool exact = !c.formula && c.value.kind == ValueKind::Number;
        if (exact) flags |= kHasNumber;
        body.u8(flags);
        if (c.formula) {
            // Written in A1 form whatever style the sheet shows, because the loader compiles it as
            // A1 at this same position.
            body.text(printFormula(*c.formula, c.col, c.row, RefStyle::A1));
            detail::writeValue(body, c.value);
        } else {
            // Only the text is fetched again for a kept view. Formula, style, tag and note are
            // still read through it, so they have to outlive the call that handed it out.
            if (live) body.text(c.text);
            else body.text(sheet.text(c.col, c.row, TextKind::Value));
            if (exact) body.f64(c.value.number);
        }
        if (flags & kHasTag) body.text(c.tag);
        if (flags & kHasNote) body.text(c.note);
    };
    if (inOrder) {
        sheet.forEachCell([&](const Sheet::CellView& c) { writeCell(c, true); });
    } else {
        std::vector<Sheet::CellView> views;
        views.reserve(cells);
        sheet.forEachCell([&](const Sheet::CellView& c) { views.push_back(c); });
        std::vector<std::pair<std::uint64_t, std::uint32_t>> order(views.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = {positionOf(views[i]), i};
        // Pairs compare by position first, with the row in the upper half: column 3 of row 1 is
        // 0x100000003 and sorts before column 0 of row 2, 0x200000000.
        std::sort(order.begin(), order.end());
        for (auto [position, i] : order) writeCell(views[i], false);
    }

    // Filled after the cells, to keep their numbering by first use, and before the style table is
    // written, since a column may bring in a style that no cell has. Such a style would otherwise
    // be missing from the table and the reader would refuse its number.
    detail::ByteWriter colStyles;
    colStyles.u32(static_cast<std::uint32_t>(columnStyles.size()));
    for (auto [col, id] : columnStyles) {
        colStyles.i32(col);
        colStyles.u32(fileStyleOf(id, sheet.styleById(id))->second);
    }

    detail::ByteWriter styles;
    styles.u32(static_cast<std::uint32_t>(styleKeys.size()));
    // No lengths between the styles: the reader finds where one ends by reading it.
    for (const std::string& s : styleKeys) styles.bytes(s);
    section(out, "STYL", styles);

    detail::ByteWriter sizes;
    // Widths first, then heights; the reader's `axis` counts in the same order.
    for (const auto* m : {&sheet.colWidths(), &sheet.rowHeights()}) {
        sizes.u32(static_cast<std::uint32_t>(m->size()));
        for (const auto& [i, v] : *m) {
            sizes.i32(i);
            sizes.f64(v);
        }
    }
    section(out, "SIZE", sizes);
    // Before the cells: a cell is kept by what sets it apart from its column.
    if (!columnStyles.empty()) section(out, "CSTY", colStyles);

    std::vector<Span> all = sheet.spans();
    // A span takes four i32, 16 bytes. The rest needs 32 of the 64: three section headers of 8,
    // the span count and the checksum of 4 each.
    out.reserve(out.size() + body.size() + 16 * all.size() + 64);  // the last sections too
    section(out, "CELL", body);

    detail::ByteWriter spans;
    spans.u32(static_cast<std::uint32_t>(all.size()));
    for (const Span& s : all) {
        spans.i32(s.col);
        spans.i32(s.row);
        spans.i32(s.cols);
        spans.i32(s.rows);
    }
    section(out, "SPAN", spans);

    detail::ByteWriter end;
    section(out, "END.", end);
    // Covers everything so far, from the signature to the header of the closing section.
    out.u32(detail::crc32(out.data()));
    return std::move(out.data());
}

os::Status loadSheetFromBytes(std::string_view data, Sheet& sheet) {
    // Sixteen bytes at least: signature 8, version 4, checksum 4. This keeps the cuts below within
    // the data.
    if (data.size() < kMagic.size() + 8 || data.substr(0, kMagic.size()) != kMagic) return bad("no sheet file signature");
    std::string_view body = data.substr(0, data.size() - 4);
    detail::ByteReader tail(data.substr(data.size() - 4));
    if (detail::crc32(body) != tail.u32()) return bad("the file is damaged or incomplete (checksum)");
    detail::ByteReader r(body.substr(kMagic.size()));
    std::uint32_t version = r.u32();
    if (version == 0 || version > kVersion) return bad("made by a newer version (" + std::to_string(version) + ")");

    Sheet fresh;
    // Stays off while cells are restored; the setting from the file waits in `autoRecalc` until
    // all is read.
    fresh.setAutoRecalc(false);
    bool info = false, ended = false, autoRecalc = true, cellsRead = false;
    // Without a style table, number 0 is still usable and any higher one is refused.
    std::vector<std::uint32_t> styles{0};  // file style number -> the sheet's
    while (!ended) {
        if (r.remaining() < 8) return bad("the file ends before its last section");
        std::string tag(r.bytes(4));
        std::uint32_t len = r.u32();
        if (len > r.remaining()) return bad("section " + tag + " is cut off");
        // `r` passes the whole section here, however much a branch reads from `s`. That is what
        // skips an unknown tag, and it keeps a branch from reading into the next section.
        detail::ByteReader s(r.bytes(len));
        if (tag == "END.") {
            ended = true;
        } else if (tag == "INFO") {
            std::int32_t cols = s.i32(), rows = s.i32(), style = s.i32();
            std::uint8_t autoCalc = s.u8();
            // Order matters: the reads are checked before their values reach the setters, and the
            // style is held to 0 to 2 before it is cast below.
            if (!s.ok() || !fresh.setColCount(cols) || !fresh.setRowCount(rows) || style < 0 || style > 2 || autoCalc > 1)
                return bad("impossible sheet size or settings");
            fresh.setRefStyle(static_cast<RefStyle>(style));
            autoRecalc = autoCalc != 0;
            info = true;
        } else if (!info) {
            // Standing ahead of the other branches, this refuses even an unknown tag before INFO.
            // A file with only the closing section gets past it and is caught after the loop.
            return bad("section " + tag + " comes before the sheet's size");
        } else if (tag == "STYL") {
            std::uint32_t n = s.u32();
            if (n > s.remaining()) return bad("too many styles");
            // Drops the preset entry too, so after a table of zero styles every style number is
            // out of range.
            styles.clear();
            for (std::uint32_t i = 0; i < n; ++i) {
                CellStyle st;
                if (!detail::readStyle(s, st)) return bad("a cell style is not valid");
                styles.push_back(fresh.styleId(st));
            }
        } else if (tag == "SIZE") {
            for (int axis = 0; axis < 2; ++axis) {
                std::uint32_t n = s.u32();
                // An entry is an i32 and an f64, 12 bytes; a count that the section cannot hold is
                // refused before the loop.
                if (n > s.remaining() / 12) return bad("too many sizes");
                for (std::uint32_t i = 0; i < n; ++i) {
                    std::int32_t at = s.i32();
                    double v = s.f64();
                    bool ok = axis == 0 ? fresh.setColWidth(at, v) : fresh.setRowHeight(at, v);
                    if (!s.ok() || !ok) return bad("a column width or row height is not valid");
                }
            }
        } else if (tag == "CSTY" && version >= 2) {
            if (cellsRead) return bad("column styles come after the cells");
            std::uint32_t n = s.u32();
            if (n > s.remaining() / 8) return bad("too many column styles");
            for (std::uint32_t i = 0; i < n; ++i) {
                std::int32_t col = s.i32();
                std::uint32_t style = s.u32();
                if (!s.ok() || style >= styles.size() || !fresh.restoreColStyle(col, styles[style]))
                    return bad("a column style is not valid");
            }
        } else if (tag == "CELL") {
            cellsRead = true;
            std::uint32_t n = s.u32();
            // The smallest cell takes 17 bytes: column, row, style and text length of 4 each, and
            // the flags. With 40 bytes left, at most two cells are accepted, which also bounds the
            // reservation below.
            if (n > s.remaining() / 17) return bad("too many cells");
            fresh.reserveCells(n);
            for (std::uint32_t i = 0; i < n; ++i) {
                std::int32_t col = s.i32(), row = s.i32();
                std::uint32_t style = s.u32();
                std::uint8_t flags = s.u8();
                std::u16string text = s.text();
                Value value;
                FormulaPtr formula;
                if (!s.ok()) return bad("a cell is cut off");
                // An unknown bit could mean a field this reader would not step over, so it is not
                // ignored. Formula and exact number exclude each other, as a formula brings its
                // own result.
                if (flags & ~(kHasFormula | kHasTag | kHasNote | kHasNumber) || (flags & kHasFormula && flags & kHasNumber))
                    return bad("a cell has unknown flags");
                if (col < 0 || row < 0 || !fresh.isCell(col, row) || style >= styles.size())
                    return bad("cell (" + std::to_string(col) + ", " + std::to_string(row) + ") lies outside the sheet");
                if (flags & kHasFormula) {
                    CompileResult c = fresh.compile(text, col, row, RefStyle::A1);
                    if (!c.formula || !detail::readValue(s, value))
                        return bad("the formula of cell (" + std::to_string(col) + ", " + std::to_string(row) + ") is not valid");
                    formula = std::move(c.formula);
                    // It held the source of the formula, which is not the cell's text.
                    text.clear();
                } else if (flags & kHasNumber) {
                    double num = s.f64();
                    if (!std::isfinite(num)) return bad("a number is not valid");
                    value = Value::makeNumber(num);
                } else {
                    // With neither flag the text alone decides: empty gives an empty value, what
                    // parseNumber accepts a number, all else text.
                    double num;
                    if (text.empty()) value = Value{};
                    else if (parseNumber(text, num)) value = Value::makeNumber(num);
                    else value = Value::makeText(text);
                }
                std::u16string tagText = (flags & kHasTag) ? s.text() : std::u16string();
                std::u16string noteText = (flags & kHasNote) ? s.text() : std::u16string();
                if (!s.ok()) return bad("a cell is cut off");
                fresh.restoreCell(col, row, text, value, std::move(formula), styles[style], tagText, noteText);
            }
        } else if (tag == "SPAN") {
            std::uint32_t n = s.u32();
            if (n > s.remaining() / 16) return bad("too many spans");
            for (std::uint32_t i = 0; i < n; ++i) {
                std::int32_t c = s.i32(), rw = s.i32(), cs = s.i32(), rs = s.i32();
                if (!s.ok() || !fresh.addSpan(c, rw, cs, rs)) return bad("a span is not valid");
            }
        }
        // Sections of later versions are skipped; known ones must be read to their end.
        bool known = tag == "INFO" || tag == "STYL" || tag == "SIZE" || tag == "CELL" || tag == "SPAN" || tag == "END." ||
                     (tag == "CSTY" && version >= 2);
        if (!s.ok() || (known && !s.atEnd())) return bad("section " + tag + " is not valid");
    }
    // `r` was made without the checksum, so the closing section has to end right where that
    // begins.
    if (!r.atEnd()) return bad("there is data after the last section");
    if (!info) return bad("the sheet's size is missing");
    fresh.setAutoRecalc(autoRecalc);  // nothing is pending: the saved results stand
    sheet.swapContents(fresh);
    return {};
}

os::Status saveSheet(const Sheet& sheet, std::u16string_view path) {
    os::Result<std::string> where = os::resolveHomePath(path);
    if (!where) return where.status();
    // The bytes are complete in memory before the file system is asked to write.
    return os::writeFileAtomic(where.value(), saveSheetToBytes(sheet));
}

os::Status loadSheet(Sheet& sheet, std::u16string_view path) {
    os::Result<std::string> where = os::resolveHomePath(path);
    if (!where) return where.status();
    os::Result<std::string> data = os::readFile(where.value());
    if (!data) return data.status();
    os::Status s = loadSheetFromBytes(data.value(), sheet);
    // Names the resolved path, which can differ from the one the caller passed.
    if (!s) return os::Status::failure(where.value() + ": " + s.message());
    return s;
}

}  // namespace vrk::spread
