#pragma once
// The pieces that the core's text files share: escaping of fields, exact numbers, line
// splitting and the command-line report of a malformed line.
//
// Escapes: "\\\\" backslash, "\\t" tab, "\\n" line feed, "\\r" carriage return, "\\0" the null
// character, "\\e" nothing (marks an empty field where emptiness would be ambiguous), "\\uXXXX"
// a UTF-16 code unit that has no UTF-8 form (an unpaired surrogate), and a backslash before any
// character of a format's own separator set stands for that character.
#include <string>
#include <string_view>
#include <vector>

#include "core/strings/vrk_string.h"

namespace vrk::files {

void appendEscaped(std::string& out, std::u16string_view text, std::string_view separators = {});
// Decodes `field` (valid UTF-8) into `out`; on a bad escape returns false and sets `error`.
bool unescape(std::string_view field, std::u16string& out, std::string_view separators,
              const char*& error);

// Shortest text that reads back as exactly the same double (infinities "inf"/"-inf", "nan").
std::string formatDouble(double value);
// The whole of `text` must be the number.
bool parseDouble(std::string_view text, double& value);
bool parseInt(std::string_view text, int& value);

// Lines of a file: LF or CRLF ends a line, a last line without end counts, a UTF-8 byte-order
// mark at the start is skipped. An empty file has no lines.
std::vector<std::string_view> splitLines(std::string_view data);

// "*Error* File "<path>", line <n>: <what>" on the command line; line 0 names only the file.
void reportFileError(const Vrk_String& path, int line, std::string_view what);

// Saves `data` at the home-platform `path` atomically; a failure is reported and gives false.
bool saveFile(const Vrk_String& path, std::string_view data);

}  // namespace vrk::files
