#pragma once
// The few grid operations a values table needs to move itself into and out of a grid. The
// module's grid wrapper (Vrk_Spread) implements them with its operations of the same names (the
// counts and the boolean property as the settings' grid access names them, so one override serves
// both); the tests and benchmarks use an in-memory grid.
//
// Columns and rows count from 1; the header row and column are addressed as kGridHeader.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

class Vrk_ProfGridAccess {
public:
    static constexpr int kGridHeader = -32767;

    // Kinds of getCellText.
    enum TextKind { kDisplayText = 0, kFormula = 1, kTag = 2, kValue = 3 };
    // Numbered boolean properties the table switches.
    enum BoolProperty { kRepaintProperty = 8, kChangesMadeProperty = 30 };

    virtual ~Vrk_ProfGridAccess() = default;

    // -1 when the grid has no control window.
    virtual int getRowCount() const = 0;
    virtual int getColCount() const = 0;
    virtual bool setRowCount(int n) = 0;
    virtual bool setColCount(int n, bool copyLast) = 0;

    // Reads one cell into `text` (empty on failure).
    virtual bool getCellText(int col, int row, int kind, Vrk_String& text) const = 0;
    // The values of columns 1 to the column count.
    virtual bool getRow(int row, Vrk_StringArray& texts) const = 0;
    // Columns 1, 2, ... of `row`, as values or as display text; stops at the column count.
    virtual bool setRow(int row, const Vrk_StringArray& texts, bool asValues) = 0;

    virtual bool getColumnHeaders(Vrk_StringArray& texts) const = 0;
    virtual bool setColumnHeaders(const Vrk_StringArray& texts) = 0;
    virtual bool setRowHeaders(const Vrk_StringArray& texts) = 0;

    // Check boxes in rows 1 to the row count of `col`.
    virtual bool setCheckColumn(int col, bool framed, bool wideHeader) = 0;
    virtual bool autoFitAll() = 0;
    // The grid control's numbered boolean properties.
    virtual bool setBoolProperty(int property, bool on) = 0;
};
