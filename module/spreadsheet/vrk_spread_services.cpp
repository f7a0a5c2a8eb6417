// The grid's services beyond its contents: fitting the columns to the window,
// the selection, searching and replacing text, and Tab out of the grid.
#include <cstdlib>

#include "module/spreadsheet/vrk_spread.h"
#include "platform/os/utf.h"
#include "platform/spread/cell_style.h"
#include "platform/win/api.h"

// ---------------------------------------------------------------- fitting to the window

bool Vrk_Spread::setResizeRule(int rule, int first, int second) {
    if (!isAttached() || rule < 0 || rule > 4) return false;
    resizeRule_ = rule;
    ruleFirst_ = first;
    ruleSecond_ = second;
    return true;
}

bool Vrk_Spread::setColumnWidthRule(int rule, const AcArray<int>& columns, const AcArray<int>& widths) {
    if (!isAttached() || rule < 0 || rule > 5) return false;
    resizeRule_ = rule;
    ruleColumns_.assign(columns.begin(), columns.end());
    ruleWidths_.assign(widths.begin(), widths.end());
    return true;
}

bool Vrk_Spread::relayout() {
    if (!isAttached()) return false;
    switch (resizeRule_) {
    case 1: return fitColumnsEqually(true, -1);
    case 2: return autoFitColumns(false) && autoFitRows();
    case 3: return fitColumnsByShare(ruleFirst_, ruleSecond_);
    case 4: return fitColumnsAroundFixed(ruleFirst_, ruleSecond_);
    case 5: {
        AcArray<int> columns, widths;
        for (int col : ruleColumns_) columns.append(col);
        for (int width : ruleWidths_) widths.append(width);
        return fitColumnsByList(columns, widths);
    }
    default: return true;
    }
}

int Vrk_Spread::clientWidth() const {
    CRect client;
    GetClientRect(&client);
    return client.Width();
}

bool Vrk_Spread::fitColumnsEqually(bool firstFixed, int width) {
    const int columns = isAttached() ? getColCount() : 0;
    if (columns < 1) return false;
    const int total = clientWidth();
    const int shares = columns + (rowHeadersShown() ? 1 : 0);
    const int equal = total / shares;
    // A single share has nothing to give the others, so it is fitted like the unfixed case.
    if (width <= 0 || equal < width || shares < 2) return setColumnWidths(0, columns, equal);
    const int fixed = firstFixed ? 1 : columns;
    const int rest = (total - width) / (shares - 1);
    for (int col = 0; col <= columns; ++col) setWidth(col, col == fixed ? width : rest);
    return true;
}

bool Vrk_Spread::fitColumnsByShare(int k, int percent) {
    const int columns = isAttached() ? getColCount() : 0;
    if (columns < 1 || k == 0) return false;
    // More share columns than there are columns: all of them share.
    const int count = std::min(std::abs(k), columns);
    const int total = clientWidth();
    const int share = total * percent / 100 / count;
    const int first = k > 0 ? 1 : columns - count + 1;
    const int others = columns + (rowHeadersShown() ? 1 : 0) - count;
    for (int col = 0; col <= columns; ++col) {
        if (col >= first && col < first + count) setWidth(col, share);
        else if (others > 0) setWidth(col, (total - share * count) / others);
    }
    return true;
}

bool Vrk_Spread::fitColumnsAroundFixed(int col, int width) {
    const int columns = isAttached() ? getColCount() : 0;
    if (col == kHeader) col = 0;
    if (columns < 1 || col < 0 || col > columns) return false;
    const bool header = rowHeadersShown();
    // A hidden header column takes no share of the width, even when it is the fixed one.
    const bool fixedShown = col > 0 || header;
    const int others = columns + (header ? 1 : 0) - (fixedShown ? 1 : 0);
    const int rest = others > 0 ? (clientWidth() - (fixedShown ? width : 0)) / others : 0;
    for (int c = 0; c <= columns; ++c) {
        if (c == col) setWidth(c, width);
        else if (c > 0 || header) setWidth(c, rest);
    }
    return true;
}

bool Vrk_Spread::fitColumnsByList(const AcArray<int>& columns, const AcArray<int>& widths) {
    const int count = isAttached() ? getColCount() : 0;
    if (count < 1) return false;
    const bool header = rowHeadersShown();
    std::vector<int> fixed(std::size_t(count) + 1, -1);  // per column from 0, -1 when not listed
    const int listed = std::min(columns.length(), widths.length());
    for (int i = 0; i < listed; ++i) {
        const int col = columns[i] == kHeader ? 0 : columns[i];
        if (col >= 0 && col <= count) fixed[std::size_t(col)] = widths[i];
    }
    // Only the columns that take a share of the width count, each once.
    int shares = count + (header ? 1 : 0), taken = 0;
    for (int col = header ? 0 : 1; col <= count; ++col)
        if (fixed[std::size_t(col)] >= 0) --shares, taken += fixed[std::size_t(col)];
    const int rest = shares > 0 ? (clientWidth() - taken) / shares : 0;
    for (int col = 0; col <= count; ++col) {
        if (fixed[std::size_t(col)] >= 0) setWidth(col, fixed[std::size_t(col)]);
        else if (shares > 0 && (col > 0 || header)) setWidth(col, rest);
    }
    return true;
}

bool Vrk_Spread::setColumnWidths(int first, int last, int pixels) {
    const int columns = isAttached() ? getColCount() : -1;
    if (first == kHeader) first = 0;
    if (last == kHeader) last = 0;
    if (columns < 0 || first < 0 || last > columns || first > last) return false;
    for (int col = first; col <= last; ++col) setWidth(col, pixels);
    return true;
}

// ---------------------------------------------------------------- selection

bool Vrk_Spread::getActiveCell(int& col, int& row) {
    if (!isAttached()) return false;
    long c = 0, r = 0;
    if (!GetActiveCell(&c, &r) || c < 1 || r < 1) {
        if (!SetActiveCell(1, 1)) return false;
        c = r = 1;
    }
    col = int(c);
    row = int(r);
    return true;
}

bool Vrk_Spread::getSelection(int& col1, int& row1, int& col2, int& row2) {
    if (!isAttached()) return false;
    long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (GetSelectBlock(&c1, &r1, &c2, &r2)) {
        col1 = int(c1), row1 = int(r1), col2 = int(c2), row2 = int(r2);
        return true;
    }
    if (!getActiveCell(col1, row1)) return false;
    col2 = col1;
    row2 = row1;
    return true;
}

int Vrk_Spread::activeColumn() {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    return getSelection(c1, r1, c2, r2) ? c1 : 0;
}

int Vrk_Spread::activeRow() {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    return getSelection(c1, r1, c2, r2) ? r1 : 0;
}

bool Vrk_Spread::selectBlock(int col1, int row1, int col2, int row2) {
    return isAttached() && isColumn(col1) && isColumn(col2) && isRow(row1) && isRow(row2) &&
           SSSetSelectBlock(h(), col1, row1, col2, row2);
}

bool Vrk_Spread::selectRow(int row) { return isBodyRow(row) && selectBlock(0, row, getColCount(), row); }

bool Vrk_Spread::getEditSelection(int& start, int& end) const {
    return isAttached() && SSGetEditMode(h()) && SSGetEditSel(h(), &start, &end);
}

// ---------------------------------------------------------------- Tab out of the grid

bool Vrk_Spread::edgeCell(bool first, int& col, int& row) const {
    const int cols = getColCount(), rows = getRowCount();
    const int step = first ? 1 : -1;
    for (int r = first ? 1 : rows; r >= 1 && r <= rows; r += step) {
        for (int c = first ? 1 : cols; c >= 1 && c <= cols; c += step) {
            long anchorCol = c, anchorRow = r;
            // A cell under a span is entered through the span's anchor.
            if (SSGetCellSpan(h(), c, r, &anchorCol, &anchorRow, nullptr, nullptr) != SS_SPAN_YES)
                anchorCol = c, anchorRow = r;
            // The cells the control's own Tab passes over: locked, static text and pictures.
            const int code = SSGetCellTypeCode(h(), anchorCol, anchorRow);
            if (SSGetLock(h(), anchorCol, anchorRow) || code == int(vrk::spread::TypeCode::Static) ||
                code == int(vrk::spread::TypeCode::Picture))
                continue;
            col = int(anchorCol);
            row = int(anchorRow);
            return true;
        }
    }
    return false;
}

bool Vrk_Spread::handleTabKey(UINT key, Vrk_TabMsgHandle& result) {
    result = tmNotHandled;
    if (key != VK_TAB || !isAttached() || !IsWindowVisible()) return false;
    // Only the grid that has the focus answers for it; our control's class name tells a grid.
    const CWnd* focus = CWnd::GetFocus();
    if (focus != this || focus->GetClassName() != vrk::spread::kGridClassName) return false;
    int col = 0, row = 0;
    if (!getActiveCell(col, row)) return false;
    const bool backward = GetKeyState(VK_SHIFT) < 0;
    int edgeCol = 0, edgeRow = 0;
    const bool atEdge = edgeCell(backward, edgeCol, edgeRow) && edgeCol == col && edgeRow == row;
    result = !atEdge ? tmHandled : backward ? tmBeforeFirst : tmPastLast;
    return true;
}

bool Vrk_Spread::activateEdgeCell(bool first) {
    int col = 0, row = 0;
    return isAttached() && edgeCell(first, col, row) && SetActiveCell(col, row);
}

bool Vrk_Spread::focusEdgeCell(bool first) {
    int col = 0, row = 0;
    if (!isAttached() || !IsWindowVisible() || !edgeCell(first, col, row)) return false;
    SetFocus();
    return SetActiveCell(col, row);
}

// ---------------------------------------------------------------- search and replace

namespace {

// Compares cell values with a text ignoring case. The text is folded once and every value into
// the same buffer, so that a search through many cells does not allocate for each.
class CellMatcher {
public:
    CellMatcher(const Vrk_String& text, bool partial) : partial_(partial) { fold(text.view(), needle_); }

    // The first column from `fromCol` on of `row` whose value matches; 0 when none does.
    int findInRow(const vrk::spread::Sheet& sheet, int row, int fromCol) {
        for (int col = std::max(fromCol, 1); col <= sheet.colCount(); ++col) {
            fold(sheet.text(col, row, vrk::spread::TextKind::Value), value_);
            if (partial_ ? value_.find(needle_) != std::u16string::npos : value_ == needle_) return col;
        }
        return 0;
    }

private:
    static void fold(std::u16string_view text, std::u16string& out) {
        out.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i];
            const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                              text[i + 1] < 0xE000;
            if (!pair) {
                // Folding keeps a code point of the first plane inside it.
                out.push_back(char16_t(vrk::text::foldCase(unit)));
                continue;
            }
            const char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
            vrk::os::appendUtf16(out, vrk::text::foldCase(code));
        }
    }

    bool partial_;
    std::u16string needle_, value_;
};

}  // namespace

bool Vrk_Spread::findInRow(const Vrk_String& text, bool partial, int row, int fromCol, int& foundCol) const {
    if (!isAttached() || text.isEmpty() || row < 0 || row > getRowCount()) return false;
    const int col = CellMatcher(text, partial).findInRow(sheet(), row, fromCol);
    if (col > 0) foundCol = col;
    return col > 0;
}

bool Vrk_Spread::findFrom(const Vrk_String& text, bool partial, int col, int row, int& foundCol,
                          int& foundRow) const {
    if (!isAttached() || text.isEmpty()) return false;
    CellMatcher matcher(text, partial);
    for (int r = std::max(row, 1); r <= getRowCount(); ++r, col = 1) {
        if (const int c = matcher.findInRow(sheet(), r, col); c > 0) {
            foundCol = c;
            foundRow = r;
            return true;
        }
    }
    return false;
}

bool Vrk_Spread::selectTextInCell(const Vrk_String& text, int col, int row, int from) {
    if (!isAttached() || text.isEmpty() || !isBodyCol(col) || !isBodyRow(row)) return false;
    // A formula's editor shows the formula, not the value the text was found in; a locked cell,
    // a check box or a fixed list has no editor at all.
    if (GetFormulaLen(col, row) > 0 || !takesText(col, row)) return false;
    const int at = Vrk_String(GetValue(col, row)).find(text, std::max(from, 0), false);
    if (at < 0) return false;
    SetFocus();
    // The cell first: starting the editor edits the active cell.
    long activeCol = 0, activeRow = 0;
    if (!GetActiveCell(&activeCol, &activeRow) || activeCol != col || activeRow != row) SetActiveCell(col, row);
    if (!SSGetEditMode(h())) SetEditMode(true);
    return SetEditSel(at, at + text.length());
}

bool Vrk_Spread::replaceInCell(int col, int row, const Vrk_String& find, const Vrk_String& replacement) {
    if (!isAttached() || find.isEmpty() || !isBodyCol(col) || !isBodyRow(row)) return false;
    // Writing a formula's value back as text would lose the formula. Only what a person could
    // type is replaced: a locked cell, a check box ("1" or "0") or a fixed list stays as it is.
    if (GetFormulaLen(col, row) > 0 || !takesText(col, row)) return false;
    const Vrk_String value(GetValue(col, row));
    Vrk_String result;
    int from = 0;
    for (int at; (at = value.find(find, from, false)) >= 0; from = at + find.length())
        result += value.getSubStringAt(from, at - from) + replacement;
    if (from == 0) return false;
    result += value.getSubStringAt(from);
    return personSetText(col, row, result.view());
}

bool Vrk_Spread::findNext(const Vrk_String& text, bool fromStart) {
    if (!isAttached() || text.isEmpty()) return false;
    int col = 1, row = 1;
    if (!fromStart) {
        if (!getActiveCell(col, row)) return false;
        int start = 0, end = 0;
        if (getEditSelection(start, end)) {
            if (selectTextInCell(text, col, row, end)) return true;
            ++col;
        }
    }
    // A hit in a cell that cannot be edited (locked, static, a formula) is passed over.
    for (int foundCol = 0, foundRow = 0; findFrom(text, true, col, row, foundCol, foundRow);
         col = foundCol + 1, row = foundRow)
        if (selectTextInCell(text, foundCol, foundRow, 0)) return true;
    return false;
}

int Vrk_Spread::replaceAll(const Vrk_String& find, const Vrk_String& replacement) {
    if (!isAttached() || find.isEmpty()) return 0;
    // A cell being edited would write its old text back over the replacement when it closes.
    SetEditMode(false);
    int changed = 0;
    for (int col = 1, row = 1; findFrom(find, true, col, row, col, row); ++col)
        if (replaceInCell(col, row, find, replacement)) ++changed;
    if (changed > 0) {
        markChanged();
        tellReplaced(changed);
    }
    return changed;
}

void Vrk_Spread::tellReplaced(int cells) {
    if (CWnd* parent = GetParent()) parent->SendMessage(kReplacedMessage, WPARAM(controlId_), LPARAM(cells));
}

bool Vrk_Spread::replaceNext(const Vrk_String& find, const Vrk_String& replacement) {
    int start = 0, end = 0, col = 0, row = 0;
    if (!findNext(find) || !getEditSelection(start, end) || !getActiveCell(col, row)) return false;
    // What the person typed into the editor counts before the occurrence is replaced in it.
    SetEditMode(false);
    const Vrk_String value(GetValue(col, row));
    start = std::clamp(start, 0, value.length());
    end = std::clamp(end, start, value.length());
    const Vrk_String result = value.left(start) + replacement + value.getSubStringAt(end);
    // A number cell refuses a replacement that is no number, as it refuses one typed: the
    // occurrence then stays selected, so that the next search goes on behind it.
    if (!personSetText(col, row, result.view())) {
        SetEditMode(true);
        SetEditSel(start, end);
        return true;
    }
    markChanged();
    // The dialog applies the change before the editor opens again, so that showing its answer
    // does not close the editor.
    tellReplaced(1);
    if (!isAttached()) return false;
    SetFocus();
    SetEditMode(true);
    const int replacedEnd = start + replacement.length();
    return SetEditSel(std::min(start + 1, replacedEnd), replacedEnd);
}
