#pragma once
#include <string>
#include <string_view>

#include "platform/os/fs.h"
#include "platform/spread/sheet.h"

// The control's own file format (".sss" in the module's callers), all contents of a sheet.
//
//   magic    8 bytes  "VRKSHEET"
//   version  u32      1; a newer version is refused, older ones are read
//   sections          each: tag (4 ASCII bytes), u32 length, that many bytes
//     "INFO"  i32 columns, i32 rows, i32 reference style, u8 automatic recalculation
//     "STYL"  u32 count, styles (type and its parameters, font, colours, border, lock);
//             cells name them by index, index 0 being the default style
//     "SIZE"  u32 n, n x (i32 column, f64 width units); u32 m, m x (i32 row, f64 height units)
//     "CELL"  u32 count, cells: i32 column, i32 row, u32 style, u8 flags (1 formula, 2 tag,
//             4 note, 8 exact number), then the text as set and, flagged 8, the number it
//             stands for when the text shows it shorter; or the formula in A1 form and its last
//             result; then the tag and the note when flagged
//     "SPAN"  u32 count, count x (i32 column, i32 row, i32 columns, i32 rows)
//     "END."  empty; the last section
//   crc      u32      CRC-32 (IEEE) of every byte before it
// Integers are little-endian, texts are u32 length and UTF-16LE code units, doubles IEEE 754.
// Sections of unknown tags are skipped, so a later version may add some. Header cells and
// the corner cell (0, 0) are cells like the others: the corner cell's tag travels with the file.
namespace vrk::spread {

std::string saveSheetToBytes(const Sheet& sheet);
// The sheet gets the file's contents only when all of it reads well; otherwise it stays as it
// was and the status says what is wrong. Custom functions and the text measurer stay.
os::Status loadSheetFromBytes(std::string_view data, Sheet& sheet);

// Paths in the home platform's form ("D:\\out\\bill.sss") or absolute Linux paths; saving
// writes a temporary file beside the target and renames it into place.
os::Status saveSheet(const Sheet& sheet, std::u16string_view path);
os::Status loadSheet(Sheet& sheet, std::u16string_view path);

namespace detail {
// The CRC-32 that ends a file, over the bytes before it.
std::uint32_t crc32(std::string_view data);
}  // namespace detail

}  // namespace vrk::spread
