#include "core/files/table_file.h"

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

using vrk::files::reportFileError;

// Format: UTF-8 text, one row per line, the cells of a row separated by a tab. Cells are escaped
// as core/files/text_format.h describes, so tabs, line breaks and backslashes inside a cell
// survive. A row without cells is an empty line; a row of one empty cell is written "\e" to
// tell it apart. Lines end in LF when written; CRLF reads the same, and a UTF-8 byte-order mark
// at the start is skipped.
bool readFile(const Vrk_String& path, Vrk_String& baseName, Vrk_Array<Vrk_StringArray>& rows) {
    auto where = vrk::files::toLinuxPath(path.view());
    if (!where) {
        reportFileError(path, 0, where.message());
        return false;
    }
    if (!vrk::os::exists(*where))
        return false;  // nothing to report: the caller knows which files it expects
    auto data = vrk::os::readFile(*where);
    if (!data) {
        reportFileError(path, 0, data.message());
        return false;
    }
    Vrk_Array<Vrk_StringArray> out;
    std::u16string cell;
    int lineNo = 0;
    for (std::string_view line : vrk::files::splitLines(*data)) {
        ++lineNo;
        if (!vrk::os::isValidUtf8(line)) {
            reportFileError(path, lineNo, "the text is not valid UTF-8");
            return false;
        }
        Vrk_StringArray row;
        if (!line.empty()) {
            std::size_t start = 0;
            for (;;) {
                std::size_t tab = line.find('\t', start);
                std::string_view field = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
                const char* error = nullptr;
                if (!vrk::files::unescape(field, cell, {}, error)) {
                    reportFileError(path, lineNo, error);
                    return false;
                }
                row.append(Vrk_String(std::move(cell)));
                if (tab == std::string_view::npos)
                    break;
                start = tab + 1;
            }
        }
        out.append(std::move(row));
    }
    rows = std::move(out);
    baseName = getFileName(path, false);
    return true;
}

bool writeFile(const Vrk_String& path, const Vrk_Array<Vrk_StringArray>& rows) {
    std::string data;
    for (const Vrk_StringArray& row : rows) {
        if (row.length() == 1 && row[0].isEmpty())
            data += "\\e";
        for (int i = 0; i < row.length(); ++i) {
            if (i > 0)
                data += '\t';
            vrk::files::appendEscaped(data, row[i].view());
        }
        data += '\n';
    }
    // A first cell that begins with a byte-order mark keeps it behind one more, which the
    // reader skips.
    if (data.starts_with("\xEF\xBB\xBF"))
        data.insert(0, "\xEF\xBB\xBF");
    return vrk::files::saveFile(path, data);
}
