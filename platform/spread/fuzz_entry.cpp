#include "platform/spread/fuzz_entry.h"

#include <string>
#include <string_view>

#include "platform/os/fuzz_support.h"
#include "platform/os/utf.h"
#include "platform/spread/csv.h"
#include "platform/spread/sheet_file.h"

namespace vrk::spread::fuzz {
namespace {

using os::fuzz::require;

// Loads `bytes`; whatever loads must survive saving and loading again.
void loadAndCheck(std::string_view bytes) {
    Sheet sheet;
    if (!loadSheetFromBytes(bytes, sheet).ok()) return;
    // Whatever loads must save, load again and save the same bytes.
    std::string saved = saveSheetToBytes(sheet);
    Sheet again;
    require(loadSheetFromBytes(saved, again).ok());
    require(saveSheetToBytes(again) == saved);
    // And stay usable: recalculate, change the shape, read every cell.
    again.recalcAll();
    again.insertRows(1, 2);
    again.deleteCols(1);
    again.forEachCell([&](const Sheet::CellView& c) { (void)again.text(c.col, c.row); });
}

}  // namespace

int fileInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    loadAndCheck(bytes);
    // Once more with the checksum made right, so that mutations reach the sections.
    if (bytes.size() >= 12) {
        std::uint32_t crc = detail::crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
        loadAndCheck(bytes);
    }
    return 0;
}

int formulaInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the reference style and the change of shape tried below.
    RefStyle style = static_cast<RefStyle>(data[0] % 3);
    std::int32_t at = 1 + data[1] % 8, count = static_cast<std::int8_t>(data[1]) / 16;
    std::u16string text = os::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));

    Sheet sheet;
    sheet.setColCount(20);
    sheet.setRowCount(20);
    // Fixed time and random numbers: an input must do the same every time it is replayed.
    sheet.setClock([] { return 45000.5; });
    sheet.setRandomSeed(1);
    sheet.setNumber(1, 1, 3);
    sheet.setText(2, 1, u"text");
    sheet.setFormula(1, 2, u"A1*2");
    sheet.setFormula(2, 2, u"1/0");
    sheet.setNumber(3, 3, -0.5);
    sheet.setRefStyle(style);
    if (!sheet.setFormula(5, 5, text)) return 0;

    // Both printed forms read back as the same formula.
    for (RefStyle shown : {RefStyle::A1, RefStyle::R1C1}) {
        sheet.setRefStyle(shown);
        std::u16string printed = sheet.text(5, 5, TextKind::Formula);
        if (printed.size() > 8000) continue;  // longer than a formula may be typed
        Sheet other;
        other.setRefStyle(shown);
        require(other.setFormula(5, 5, printed));
        require(other.text(5, 5, TextKind::Formula) == printed);
    }
    (void)sheet.text(5, 5);
    if (count != 0) {
        if (count > 0) sheet.insertRows(at, count), sheet.insertCols(at, count);
        else sheet.deleteRows(at, -count), sheet.deleteCols(at, -count);
    }
    sheet.copyBlock({1, 1, 6, 6}, 7, 7);
    sheet.recalcAll();
    sheet.forEachCell([&](const Sheet::CellView& c) { (void)sheet.text(c.col, c.row, TextKind::Formula); });
    return 0;
}

int csvInput(const std::uint8_t* data, std::size_t size) {
    Sheet sheet;
    if (!readCsv(os::fuzz::bytes(data, size), sheet).ok()) return 0;
    const std::string written = writeCsv(sheet);
    // Every value reads back as it was, but one that begins with "=", which reads as a formula,
    // as the format has it.
    bool formulaLike = false;
    sheet.forEachCell([&](const Sheet::CellView& c) {
        formulaLike = formulaLike || sheet.text(c.col, c.row, TextKind::Value).starts_with(u"=");
    });
    Sheet again;
    if (!readCsv(written, again).ok()) {
        require(formulaLike);
        return 0;
    }
    if (formulaLike) return 0;
    auto sameIn = [](const Sheet& from, const Sheet& in) {
        from.forEachCell([&](const Sheet::CellView& c) {
            if (c.col >= 1 && c.row >= 1)
                require(in.text(c.col, c.row, TextKind::Value) == from.text(c.col, c.row, TextKind::Value));
        });
    };
    sameIn(sheet, again);
    sameIn(again, sheet);
    return 0;
}

}  // namespace vrk::spread::fuzz
