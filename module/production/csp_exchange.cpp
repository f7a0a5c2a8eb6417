/*
 * Moves one project's rows between its table and a text file in the project's folder, and between
 * the table and a grid. exchangeFile() proposes a path, lets the person change it if asked to,
 * settles the ending and then reads or writes. showProject() and storeProject() are the grid's
 * side. The file functions see only the table, so edits in a grid must go through storeProject()
 * before they can reach a file.
 */
#include "module/production/csp_exchange.h"

#include <algorithm>
#include <string>

#include "core/files/files.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/common_dialogs.h"

namespace vrk::ui::csp {

namespace {

// Decimal numbers as digit strings without leading zeros, so that a stock number longer than
// any integer type still counts.
std::u16string leadingNumber(const Vrk_String& text) {
    // "0012a" gives "12"; "000" and text without leading digits give an empty string, which stands
    // for zero.
    std::u16string digits;
    for (char16_t c : text.view()) {
        if (c < u'0' || c > u'9')
            break;
        if (!digits.empty() || c != u'0')
            digits.push_back(c);
    }
    return digits;
}

// Comparing lengths first is right only without leading zeros: "9" is less than "10" because it is
// shorter, though it sorts after it as text.
bool numberLess(const std::u16string& a, const std::u16string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Carries from the right: "199" becomes "200". If every digit was a 9, or there was none, a 1 goes
// in front: "99" gives "100" and the empty zero gives "1".
std::u16string plusOne(std::u16string n) {
    for (auto i = n.size(); i-- > 0;) {
        if (n[i] != u'9') {
            ++n[i];
            return n;
        }
        n[i] = u'0';
    }
    return u"1" + n;
}

}  // namespace

Vrk_String projectFolder(const Vrk_String& name) {
    // The closing backslash is needed, since file names and patterns are appended directly.
    return gSettings.libDir() + u"Cutting Stock\\" + name + u"\\";
}

bool newestFile(const Vrk_String& folder, const Vrk_String& extension, Vrk_String& path, std::time_t& time) {
    Vrk_StringArray found;
    ObjectExportFindFiles(folder, Vrk_String(u"*.") + extension, found);
    std::time_t best = 0;
    bool any = false;
    for (const Vrk_String& candidate : found) {
        std::time_t t = 0;
        // Files whose time cannot be read are passed over, and of equal times the first found
        // wins. Without a usable file, path and time keep what the caller had in them.
        if (ObjectExportGetFileTime(candidate, t) && t > best) {
            best = t;
            path = candidate;
            any = true;
        }
    }
    if (any)
        time = best;
    return any;
}

Vrk_String nextStockFileName(const Vrk_String& folder, const Vrk_String& extension) {
    // The name's length is worked out below with a dot and three characters, so no other extension
    // will do.
    if (extension.length() != 3)
        return {};
    Vrk_StringArray found;
    ObjectExportFindFiles(folder, Vrk_String(u"Stock*.") + extension, found);
    const int start = (folder + u"Stock").length();
    std::u16string largest;
    for (const Vrk_String& p : found) {
        // For "Stock12.csv" this leaves 11 - 5 - 4 = 2 characters after the folder, "12", and the
        // next name is Stock13. "Stock.csv" leaves 0 and is skipped. Gaps are not filled: after 1
        // and 7 comes 8.
        const int count = p.length() - start - 4;
        if (count <= 0)
            continue;
        const std::u16string n = leadingNumber(p.getSubStringAt(start, count));
        if (numberLess(largest, n))
            largest = n;
    }
    return folder + u"Stock" + Vrk_String(plusOne(largest)) + u"." + extension;
}

// Puts the whole path in lower case so that "Report.CSV" is recognised and does not get a second
// ending; "report.txt" becomes "report.txt.csv". The extension must be three lower-case characters
// for the comparison to match.
Vrk_String exchangePath(const Vrk_String& chosen, const Vrk_String& extension) {
    Vrk_String path = chosen.toLower();
    const Vrk_String ending = Vrk_String(u".") + extension;
    if (!(path.right(4) == ending))
        path.append(ending);
    return path;
}

bool readTableFile(const Vrk_String& path, DlgCSP2Table& table, int project) {
    Vrk_StringArray lines;
    // A failed read returns before the table is touched, so the project keeps its rows.
    if (!ObjectExportReadFile(path, lines))
        return false;
    // A carriage return without its line feed is a damaged line end, not text: kept, it would
    // make the table impossible to write again.
    for (Vrk_String& line : lines)
        line.replaceSubString(u"\r", u"");
    table.storeProject(project, arrToArrArr(lines, kCellSeparator));
    return true;
}

bool writeTableFile(const Vrk_String& path, const DlgCSP2Table& table, int project) {
    return ObjectExportWriteFile(path, arrArrToArr(table.projectRows(project), kCellSeparator));
}

void showProject(Vrk_Spread& grid, const DlgCSP2Table& table, int project) {
    constexpr int kRepaint = 8;  // off while the rows go in
    grid.SetBool(kRepaint, false);
    grid.setRowCount(0);
    // The grid only grows: with 4 columns, 5 headers and a longest row of 7 cells it gets 7, and
    // it never has fewer than 3.
    int columns = std::max({3, grid.getColCount(), table.headers.length()});
    const int first = project < 0 ? -1 : table.firstRow(project);
    int end = first;
    // Relies on a project's rows standing together in the table: it stops at the first row of
    // another project.
    while (end >= 0 && end < table.rows.length() && table.rowProject[end] == project)
        columns = std::max(columns, table.rows[end++].length());
    if (columns > grid.getColCount())
        grid.setColCount(columns, false);
    grid.setColumnHeaders(table.headers);
    // All rows at once: inserting them one by one moves every row below each time, which a
    // project of many thousand rows cannot afford. Rows shown by code are no person's change.
    const bool changed = grid.GetBool(SSB_CHANGEMADE);
    if (first >= 0)
        grid.setRowCount(end - first);
    for (int i = first, n = 1; i >= 0 && i < end; ++i, ++n)
        grid.setRow(n, table.rows[i], false);
    // Filling the grid may set the change mark, so its earlier state is put back.
    grid.SetBool(SSB_CHANGEMADE, changed);
    grid.SetBool(kRepaint, true);
}

void storeProject(Vrk_Spread& grid, DlgCSP2Table& table, int project) {
    // A cell still being edited holds what the person typed last.
    grid.SetEditMode(false);
    Vrk_Array<Vrk_StringArray> rows;
    grid.getAllRows(rows);
    table.storeProject(project, rows);
}

FileResult exchangeFile(DlgCSP2Data& data, const FileRequest& request, CWnd* parent, Vrk_String* usedPath) {
    if (request.projectIndex < 0 || request.projectIndex >= data.projectCount() || request.extension.length() != 3 ||
        request.table < 0 || request.table >= DlgCSP2Data::kTables)
        return FileResult::NotRun;
    const Vrk_String folder = projectFolder(data.projectNames[request.projectIndex]);
    ObjectExportCreateDirectory(folder);

    Vrk_String chosen;
    if (request.open) {
        std::time_t time = 0;
        // Without a file to propose, the dialog starts with a pattern in its name field.
        if (!newestFile(folder, request.extension, chosen, time))
            chosen = folder + u"*." + request.extension;
    } else {
        chosen = nextStockFileName(folder, request.extension);
    }
    if (request.showDialog) {
        DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        if (request.open)
            flags |= OFN_FILEMUSTEXIST;
        const Vrk_String filter = request.filter + u"|*." + request.extension + u"||";
        CFileDialog dialog(request.open ? TRUE : FALSE, request.extension.view(), chosen.view(), flags, filter.view(),
                           parent);
        // The dialog keeps only a pointer to the title; request outlives DoModal(), so it stays
        // valid.
        dialog.m_ofn.lpstrTitle = request.title.view();
        if (dialog.DoModal() != IDOK)
            return FileResult::Cancelled;
        chosen = Vrk_String(dialog.GetPathName());
    }
    // Done after the dialog because the person may have typed another ending. The caller learns
    // this path even if the transfer fails, but not after a cancel.
    const Vrk_String path = exchangePath(chosen, request.extension);
    if (usedPath)
        *usedPath = path;
    // The request counts projects by position, while the tables mark their rows with the project's
    // id.
    const int project = data.projectIds[request.projectIndex];
    DlgCSP2Table& table = data.tables[request.table];
    const bool done = request.open ? readTableFile(path, table, project) : writeTableFile(path, table, project);
    return done ? FileResult::Done : FileResult::Failed;
}

}  // namespace vrk::ui::csp
