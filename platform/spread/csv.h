#pragma once
#include <string>
#include <string_view>

#include "platform/os/fs.h"
#include "platform/spread/sheet.h"

// Comma-separated text in and out of a sheet (quotes doubled inside quoted fields, CRLF or LF
// line ends). It is written as UTF-8; it is read as UTF-8 when it is valid UTF-8 or begins with a
// byte-order mark, and otherwise as Windows-1252, as files from the home platform are. A field
// that begins with "=" is a formula in A1 form; everything else is a value.
namespace vrk::spread {

// The sheet gets rows 1.. and columns 1.. of the text, sized to fit, and is recalculated.
// On bad input (an open quote, text after a closing quote, a bad formula) the status names the
// row and column, and the sheet stays as it was.
os::Status readCsv(std::string_view text, Sheet& sheet);
// The values of rows 1 to the last used row and columns 1 to the last used column.
std::string writeCsv(const Sheet& sheet);

}  // namespace vrk::spread
