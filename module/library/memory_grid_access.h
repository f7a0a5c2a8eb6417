/*
 * Implements the grid interface over plain vectors, so a table can be shown in a grid and taken
 * back without a control window. The row and column counts have to be set first, because text
 * writes reach only cells that exist and never enlarge the storage. Single-cell reads and writes
 * share one lookup that turns header and cell addresses into vector elements, while whole-row
 * calls index the cells directly. The public fields keep side effects, such as repaint switches
 * and auto-fits, for the caller to inspect afterwards.
 */
#pragma once
// A grid held in memory, for the tests and benchmarks of the values table: cells, headers, the
// check-box columns and the boolean properties, with the grid wrapper's index rules (counts
// from 1, the header addressed as kGridHeader or 0, writes that stop at the counts). A detached
// grid refuses everything, as the wrapper does before its control window exists.
#include <map>
#include <utility>
#include <vector>

#include "module/library/prof_grid_access.h"

class Vrk_MemoryGridAccess : public Vrk_ProfGridAccess {
public:
    // While this is false the stored cells survive, so setting it back to true shows the same
    // content again.
    bool attached = true;
    // Column numbers from 1 in call order; a column set twice is listed twice.
    std::vector<int> checkColumns;
    int autoFits = 0;
    // Every switch of the repaint property, in order.
    std::vector<bool> repaintLog;

    int getRowCount() const override { return attached ? static_cast<int>(cells_.size()) : -1; }
    int getColCount() const override { return attached ? cols_ : -1; }

    bool setRowCount(int n) override {
        if (!attached || n < 0)
            return false;
        // New rows take the current column count, so all rows stay cols_ wide whichever count is
        // set first. Growing from 2 to 4 rows with 3 columns adds two rows of three empty cells
        // and keeps the first two.
        cells_.resize(n, std::vector<Vrk_String>(cols_));
        rowHeaders_.resize(n);
        return true;
    }
    bool setColCount(int n, bool /*copyLast*/) override {
        if (!attached || n < 0)
            return false;
        cols_ = n;
        for (auto& row : cells_)
            row.resize(n);
        colHeaders_.resize(n);
        // A check column equal to the new count survives: shrinking to 2 keeps column 2 and drops
        // column 3.
        std::erase_if(checkColumns, [n](int c) { return c > n; });
        return true;
    }

    bool getCellText(int col, int row, int /*kind*/, Vrk_String& text) const override {
        text.setEmpty();
        const Vrk_String* cell = at(col, row);
        if (!cell)
            return false;
        text = *cell;
        return true;
    }
    bool setCellText(int col, int row, const Vrk_String& text) {
        Vrk_String* cell = at(col, row);
        return cell && (*cell = text, true);
    }

    bool getRow(int row, Vrk_StringArray& texts) const override {
        if (!validRow(row))
            return false;
        texts = toArray(cells_[row - 1]);
        return true;
    }
    bool setRow(int row, const Vrk_StringArray& texts, bool /*asValues*/) override {
        if (!validRow(row))
            return false;
        // Cells beyond the given texts keep what they held, so a caller who wants them blank must
        // clear the row first.
        for (int c = 0; c < cols_ && c < texts.length(); ++c)
            cells_[row - 1][c] = texts[c];
        return true;
    }

    bool getColumnHeaders(Vrk_StringArray& texts) const override {
        return attached && (texts = toArray(colHeaders_), true);
    }
    bool setColumnHeaders(const Vrk_StringArray& texts) override { return fill(colHeaders_, texts); }
    bool setRowHeaders(const Vrk_StringArray& texts) override { return fill(rowHeaders_, texts); }

    bool setCheckColumn(int col, bool /*framed*/, bool /*wideHeader*/) override {
        if (!attached || col < 1 || col > cols_)
            return false;
        checkColumns.push_back(col);
        return true;
    }
    bool autoFitAll() override { return attached && (++autoFits, true); }

    bool setBoolProperty(int property, bool value) override {
        if (!attached)
            return false;
        if (property == kRepaintProperty)
            repaintLog.push_back(value);
        bools_[property] = value;
        return true;
    }
    bool getBoolProperty(int property) const {
        auto it = bools_.find(property);
        // Repainting is on until someone switches it off.
        return attached && (it != bools_.end() ? it->second : property == kRepaintProperty);
    }

    Vrk_String rowHeader(int row) const { return validRow(row) ? rowHeaders_[row - 1] : Vrk_String(); }

private:
    static bool isHeader(int index) { return index == kGridHeader || index == 0; }
    bool validRow(int row) const { return attached && row >= 1 && row <= static_cast<int>(cells_.size()); }
    bool validCol(int col) const { return attached && col >= 1 && col <= cols_; }

    const Vrk_String* at(int col, int row) const {
        // The corner, where both indices address a header, fails all three tests and yields null,
        // because a header index is never a valid row or column.
        if (isHeader(col) && validRow(row))
            return &rowHeaders_[row - 1];
        if (isHeader(row) && validCol(col))
            return &colHeaders_[col - 1];
        if (validRow(row) && validCol(col))
            return &cells_[row - 1][col - 1];
        return nullptr;
    }
    // Casting const away is well defined here, since this overload runs only on a non-const
    // object.
    Vrk_String* at(int col, int row) { return const_cast<Vrk_String*>(std::as_const(*this).at(col, row)); }
    // Copies only the overlap: surplus texts are dropped, missing ones leave the old headers, and
    // the result is true even when nothing fitted.
    bool fill(std::vector<Vrk_String>& target, const Vrk_StringArray& texts) const {
        if (!attached)
            return false;
        for (std::size_t i = 0; i < target.size() && static_cast<int>(i) < texts.length(); ++i)
            target[i] = texts[static_cast<int>(i)];
        return true;
    }
    static Vrk_StringArray toArray(const std::vector<Vrk_String>& values) {
        Vrk_StringArray out;
        for (const Vrk_String& v : values)
            out.append(v);
        return out;
    }

    int cols_ = 0;
    std::vector<std::vector<Vrk_String>> cells_;
    std::vector<Vrk_String> rowHeaders_, colHeaders_;
    std::map<int, bool> bools_;
};
