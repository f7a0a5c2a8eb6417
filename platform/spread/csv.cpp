/*
 * Reads CSV text into a sheet and writes a sheet's values out as CSV. Reading detects the
 * encoding, scans once to measure and find syntax errors, then scans again to enter the fields
 * into a separate sheet. Only when every field has been accepted is that sheet swapped with the
 * caller's, so a failed read leaves the caller's contents as they were. Writing covers the
 * rectangle from cell (1, 1) to the last used row and column and quotes what the reader would
 * otherwise split or lose.
 */
#include "platform/spread/csv.h"

#include <algorithm>
#include <vector>

#include "platform/os/utf.h"

namespace vrk::spread {
namespace {

std::string where(std::size_t row, std::size_t col) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

}  // namespace

os::Status readCsv(std::string_view text, Sheet& sheet) {
    // The separators and quotes are ASCII in both encodings, so fields split before decoding.
    const os::TextEncoding encoding = os::detectEncoding(text);
    if (encoding == os::TextEncoding::DamagedUtf8)
        return os::Status::failure("CSV: the text after the UTF-8 byte-order mark is not valid UTF-8");
    // Read twice: once for the sheet's size and errors, once to fill it, so that no copy of
    // all the fields is held beside the cells.
    std::size_t row = 1, col = 1, i = 0;
    std::string cur;
    // Calls `field` for each non-empty field, with its bytes in `cur` and its position in `row`
    // and `col`. Both passes use this one parser, so they see the same fields.
    auto scan = [&](auto&& field) -> os::Status {
        row = 1, col = 1, i = 0;
        cur.clear();
        auto finish = [&] {
            // Empty fields make no cell: "a,,b" fills columns 1 and 3 only.
            if (!cur.empty()) field();
            cur.clear();
        };
        while (i < text.size()) {
            // Checked before the next character is read, so a final line break after the last
            // allowed row is no error.
            if (row > std::size_t(kRowLimit) || col > std::size_t(kColLimit))
                return os::Status::failure("CSV " + where(row, col) + ": the sheet cannot hold that many cells");
            char ch = text[i];
            // A quote opens a quoted field only at the field's start; in 5" it is an ordinary
            // character.
            if (ch == '"' && cur.empty()) {
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return os::Status::failure("CSV " + where(row, col) + ": the quote opened here is never closed");
                    if (text[i] == '"') {
                        // A doubled quote stands for one, so "a""b" reads as a"b.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            cur.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    cur.push_back(text[i++]);
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                    return os::Status::failure("CSV " + where(row, col) + ": text after the closing quote");
                // The content stays in `cur` until the separator or the end of the text finishes
                // the field.
                continue;
            }
            if (ch == ',') {
                finish();
                ++col;
                ++i;
            } else if (ch == '\r' || ch == '\n') {
                finish();
                // CR LF counts as one line break, as do a lone CR and a lone LF.
                if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                ++row;
                col = 1;
            } else {
                // The plain run up to the next separator at once.
                std::size_t end = i;
                while (end < text.size() && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
                cur.append(text.substr(i, end - i));
                i = end;
            }
        }
        // The last field may end without a line break.
        finish();
        return {};
    };
    std::int32_t maxCol = 0, maxRow = 0;
    std::size_t fields = 0, formulas = 0;
    os::Status sized = scan([&] {
        maxCol = std::max(maxCol, std::int32_t(col));
        maxRow = std::max(maxRow, std::int32_t(row));
        ++fields;
        formulas += cur.size() > 1 && cur[0] == '=';
    });
    if (!sized) return sized;

    Sheet fresh;
    // Formulas may refer to cells further on in the text, so calculation waits for recalcAll.
    fresh.setAutoRecalc(false);
    fresh.setColCount(maxCol);
    fresh.setRowCount(maxRow);
    fresh.reserveCells(fields, formulas);
    std::u16string error;
    os::Status bad;
    (void)scan([&] {
        // The callback cannot stop the scan, so fields after the first refused one are passed over
        // and that first error is reported.
        if (!bad.ok()) return;
        if (!fresh.enter(std::int32_t(col), std::int32_t(row), os::decodeText(cur, encoding), &error))
            bad = os::Status::failure("CSV " + where(row, col) + ": " + os::utf16ToUtf8(error));
    });
    if (!bad) return bad;
    fresh.recalcAll();
    fresh.setAutoRecalc(sheet.autoRecalc());
    fresh.setRefStyle(sheet.refStyle());
    sheet.swapContents(fresh);
    return {};
}

std::string writeCsv(const Sheet& sheet) {
    std::int32_t lastCol = 0, lastRow = 0;
    sheet.forEachCell([&](const Sheet::CellView& c) {
        // Headers and cells with neither value nor formula do not widen the output.
        if (c.col < 1 || c.row < 1 || (c.value.kind == ValueKind::Empty && !c.formula)) return;
        lastCol = std::max(lastCol, c.col);
        lastRow = std::max(lastRow, c.row);
    });
    std::string out, quoted;
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        for (std::int32_t c = 1; c <= lastCol; ++c) {
            if (c > 1) out.push_back(',');
            // The text goes straight into `out` and is inspected there. `v` points into that
            // buffer, so the quoted form is built separately before `out` is cut back.
            const std::size_t start = out.size();
            sheet.appendValueText(c, r, out);
            const std::string_view v = std::string_view(out).substr(start);
            // A leading U+FEFF would read back as a byte-order mark and vanish; quoted, it stays.
            if (v.find_first_of(",\"\r\n") == std::string_view::npos && !v.starts_with("\xEF\xBB\xBF")) continue;
            quoted.assign(1, '"');
            for (char ch : v) {
                if (ch == '"') quoted.push_back('"');
                quoted.push_back(ch);
            }
            quoted.push_back('"');
            out.resize(start);
            out += quoted;
        }
        out += "\n";
    }
    // A first value that begins with a byte-order mark keeps it behind one more, which the
    // reader skips.
    if (out.starts_with("\xEF\xBB\xBF")) out.insert(0, "\xEF\xBB\xBF");
    return out;
}

}  // namespace vrk::spread
