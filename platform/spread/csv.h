#pragma once
#include <string>
#include <string_view>

#include "platform/os/fs.h"
#include "platform/spread/sheet.h"

// Comma-separated text in and out of a sheet (UTF-8, quotes doubled inside quoted fields,
// CRLF or LF line ends, an optional byte-order mark). A field that begins with "=" is a
// formula in A1 form; everything else is a value.
namespace vrk::spread {

// The sheet gets rows 1.. and columns 1.. of the text, sized to fit, and is recalculated.
// On bad input (an open quote, text after a closing quote, a bad formula) the status names the
// row and column, and the sheet stays as it was.
os::Status readCsv(std::string_view utf8, Sheet& sheet);
// The values of rows 1 to the last used row and columns 1 to the last used column.
std::string writeCsv(const Sheet& sheet);

}  // namespace vrk::spread
